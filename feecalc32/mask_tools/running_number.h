// The running file number that the mask's running-number control (CKVI_Lfd) holds reserved while
// a file is entered: committed, abandoned, or handed the mask state (KaViKorLaufendeNummerUpdate).
#pragma once

#include "common/mask_function.h"

namespace kvi {

// Modes of KaViKorLaufendeNummerUpdate (mask_tools/modes.cpp).
int LaufendeNummerBestaetigen(CKVI_Window* mask, const Args& args);  // 0
int LaufendeNummerUebergeben(CKVI_Window* mask, const Args& args);   // 2
int LaufendeNummerAufgeben(CKVI_Window* mask, const Args& args);     // any other

}  // namespace kvi
