// An amount distributed over the participants of the cost mask by their shares
// (KaViKosBerechnung sub-function 18), cent-exact when the shares come to 100 percent.
#pragma once

#include "common/mask_function.h"

namespace kvi::kostenmaske {

int BetragVerteilen(CKVI_Window* mask, const Args& args);  // 18

}  // namespace kvi::kostenmaske
