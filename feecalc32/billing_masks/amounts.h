// The arithmetic modes of KaViKorBerechnung: amounts scaled by integer factors in DM and EUR,
// whole cents, running totals with reversals, counters, comparisons at the cent, net and VAT
// from gross, and the roundings of the billing masks.
#pragma once

#include "common/mask_function.h"

namespace kvi::abrechnung {

// Modes of KaViKorBerechnung (billing_masks/modes.cpp); the counters, the negation, the rounding
// up and the raising to a minimum are those of sheetcore/mask_helpers/mask_calculations.h.
int BetragSkalieren(CKVI_Window* mask, const Args& args);
int CentUmrechnen(CKVI_Window* mask, const Args& args);
int LaufendeSumme(CKVI_Window* mask, const Args& args);
int BetraegeVergleichen(CKVI_Window* mask, const Args& args);
int BeideNullWarnen(CKVI_Window* mask, const Args& args);
int BetragAlsText(CKVI_Window* mask, const Args& args);
int KleinstBetragNullen(CKVI_Window* mask, const Args& args);
int BetraegeVerrechnen(CKVI_Window* mask, const Args& args);
int NettoUndMwst(CKVI_Window* mask, const Args& args);
int DmInEuro(CKVI_Window* mask, const Args& args);
int GanzRunden(CKVI_Window* mask, const Args& args);

}  // namespace kvi::abrechnung
