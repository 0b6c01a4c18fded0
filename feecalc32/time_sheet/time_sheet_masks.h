// What the modes of KaViKorTimeSheet share about the masks that call them.
#pragma once

namespace kvi::zeitblatt {

constexpr int kE = 0;                 // the calling mask
constexpr int kRechnungsNummer = 10;  // an invoice number in the fields of the masks

}  // namespace kvi::zeitblatt
