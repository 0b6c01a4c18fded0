// The office's book currency as the dunning side reads it: 1 for books in EUR, 2 for books in
// DM, over the office core's KVI_GetCurrency (whose null-buffer form answers whether the office
// keeps its books in EUR). Every function of the library asks here.
#pragma once

namespace kvi::zv {

constexpr int kBuecherEuro = 1;
constexpr int kBuecherDM = 2;

int Buchwaehrung();

}  // namespace kvi::zv
