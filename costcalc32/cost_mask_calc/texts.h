// Texts of the notary's cost masks (KaViKosBerechnung): the salutation of a letter with the
// name put in, and the check that the user's templates hold the placeholders they need.
#pragma once

#include "common/mask_function.h"

namespace kvi::kostenmaske {

// The general salutation, which takes no name.
inline constexpr const char* kAllgemeineAnrede = "Sehr geehrte Damen und Herren,";

// Sub-functions of KaViKosBerechnung (cost_mask_calc/modes.cpp).
int Anrede(CKVI_Window* mask, const Args& args);              // 15
int PlatzhalterPruefen(CKVI_Window* mask, const Args& args);  // 21

}  // namespace kvi::kostenmaske
