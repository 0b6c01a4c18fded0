// The office's book currency as the dunning side reads it: 1 for books in EUR, 2 for books in
// DM, over the office core's KVI_GetCurrency (whose null-buffer form answers whether the office
// keeps its books in EUR). Every function of the library asks here.
#pragma once

namespace kvi::zv {

constexpr int kBuecherEuro = 1;
constexpr int kBuecherDM = 2;

int Buchwaehrung();

// A DM amount in EUR, as the forms in EUR show DM amounts of an office with books in DM: multiplied
// by the official rate and brought to cents by printing it with two decimals and reading it back.
double EuroAusDm(double dm);

}  // namespace kvi::zv
