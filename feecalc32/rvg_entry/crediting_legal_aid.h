// Crediting and legal aid in the RVG fee entry (KaViKorRVG modes 18, 22, 33, 34): a cost sheet
// made for legal aid turned into one at the regular fees less what legal aid paid, the
// difference fee that belongs to a part of a value, the fee of an earlier instance that may be
// credited against a new one, and the maximum crediting amounts of matters of social law in the
// cost parameters.
#pragma once

#include "common/mask_function.h"

namespace kvi {

int PkhInRegelgebuehrenRvg(CKVI_Window* mask, const Args& args);   // mode 18
int DifferenzGebuehrSuchen(CKVI_Window* mask, const Args& args);   // mode 22
int AnrechnungSuchen(CKVI_Window* mask, const Args& args);         // mode 33
int HoechstAnrechnungSetzen(CKVI_Window* mask, const Args& args);  // mode 34

}  // namespace kvi
