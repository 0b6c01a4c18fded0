// The warnings of the cost-sheet and credit-note masks (KaViKorListenFuellen): fee quotas of
// private prosecution that disagree with their parameters, a cost sheet made for another
// representation or proceeding, and the number of credit notes to be made. The boxes are
// system-modal with an OK button under the caption "Systemmeldung"; the answer is not used. The
// warning on reduced copies, which the notary's cost masks show too, is in
// sheetcore/mask_helpers/mask_field_texts.h.
#pragma once

#include <string>

#include "common/mask_function.h"

namespace kvi::abrechnung {

// The text of the warning of mode 21: `art` 0 criminal matters, 1 fine proceedings, 2 and
// above family matters; `erstellt` and `gewuenscht` the kinds of the stored and the wanted
// sheet, `bussgeld` the representation in a fine proceeding (kind 0 only).
std::string AndereVertretungText(long art, const std::string& erstellt,
                                 const std::string& gewuenscht, const std::string& bussgeld);

// Modes of KaViKorListenFuellen (billing_masks/modes.cpp).
int PrivatklageQuoten(CKVI_Window* mask, const Args& args);
int AndereVertretung(CKVI_Window* mask, const Args& args);
int GutschriftenAnzahl(CKVI_Window* mask, const Args& args);

}  // namespace kvi::abrechnung
