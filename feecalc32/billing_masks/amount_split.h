// An amount divided among the participants of a matter by their shares (KaViKorBerechnung):
// the whole amount cent-exact over the participant list, and one participant's part of it.
// A share is numerator / denominator; a denominator of 100 marks a numerator in hundredths of a
// percent (5000 over 100 is 50 %). A share with the denominator 0 gives the part 0.
#pragma once

#include "common/mask_function.h"
#include "sheetcore/sheet_line/share_line.h"

namespace kvi::abrechnung {

// One participant's part is `TeilBetrag` (sheetcore/sheet_line/share_line.h).

// Modes of KaViKorBerechnung (billing_masks/modes.cpp).
int BetragAufteilen(CKVI_Window* mask, const Args& args);
int TeilDesBeteiligten(CKVI_Window* mask, const Args& args);

}  // namespace kvi::abrechnung
