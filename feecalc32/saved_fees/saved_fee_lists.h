// Saved fee lists (KaViKorGespeicherteGebuehren): a prepared set of fees for a kind of
// proceeding is copied into the selection list of the entry mask as compact rows
// (feecalc32/catalogue/fee_code_rows.h), which the fee entry takes over; and a choice is checked
// before the host enters it: BRAGO rate fees and flat fees are not mixed within one instance of
// the cost sheet or within the choice, and no fee is chosen twice or stands in the instance
// already.
//
// A saved line (150 characters) holds at 41 the value of a rate fee or the amount of a flat fee
// (15 characters), at 74 a text shown in the compact row (15), at 89 the BRAGO code (5), at 94
// the rate (8; 0 for a flat fee), at 102 the flat amount (10), at 120 the StBGebV value of a fee
// without amount (8), at 130 the RVG code (6) and at 136 the character behind it.
#pragma once

#include "common/mask_function.h"

namespace kvi {

int KompakteZeilenFuellen(CKVI_Window* mask, const Args& args);       // mode 0
int AuswahlGegenInstanzPruefen(CKVI_Window* mask, const Args& args);  // mode 2
int AuswahlInSichPruefen(CKVI_Window* mask, const Args& args);        // mode 3

}  // namespace kvi
