// KaViKorUSTG19: before invoices are posted at 19 per cent VAT, the host asks which accounts of
// the 19 per cent features are still missing in the chart of accounts (MAND4), shows them to the
// user and shows a fixed note. Item 0 is the mode (modes.cpp); every mode returns 0.
#pragma once

#include "common/mask_function.h"

namespace kvi::ust19 {

int KontenPruefen(CKVI_Window* mask, const Args& args);  // 0: the missing accounts
int KontenZeigen(CKVI_Window* mask, const Args& args);   // 1: the missing accounts shown
int Hinweis(CKVI_Window* mask, const Args& args);        // 4: the note text

}  // namespace kvi::ust19
