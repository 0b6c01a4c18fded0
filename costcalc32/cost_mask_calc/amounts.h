// The arithmetic of the notary's cost masks (KaViKosBerechnung): amounts scaled in DM and EUR,
// whole cents, running totals, an amount as text, differences and percentages, net and VAT of a
// gross amount. The counters, the negation, the raising to a minimum, the rounding up, today's
// date, the templates that need a currency and the caption of the cost mask are those the
// lawyer's billing masks offer too (sheetcore/mask_helpers/mask_calculations.h).
#pragma once

#include "common/mask_function.h"

namespace kvi::kostenmaske {

// Sub-functions of KaViKosBerechnung (cost_mask_calc/modes.cpp).
int BetragSkalieren(CKVI_Window* mask, const Args& args);  // 1
int CentUmrechnen(CKVI_Window* mask, const Args& args);    // 2
int LaufendeSumme(CKVI_Window* mask, const Args& args);    // 5
int BetragAlsText(CKVI_Window* mask, const Args& args);    // 8
int Differenz(CKVI_Window* mask, const Args& args);        // 19
int ProzentVon(CKVI_Window* mask, const Args& args);       // 20
int NettoUndMwst(CKVI_Window* mask, const Args& args);     // 25
int NettoNachAbzug(CKVI_Window* mask, const Args& args);   // 28

}  // namespace kvi::kostenmaske
