// The courts of a dunning application: the competent dunning court, the dunning-court data of a
// court and the ordinary court of a postal code, found through the suite's court look-up
// libraries (KaViZvMahnGerichtsOrteLesen), and the postal code and place of claims of catalogue
// 17, 19, 20 and 90 from their claim supplements (KaViPLZ_1920_FUNC).
#pragma once

#include "common/mask_function.h"

namespace kvi::zv::gericht {

int Mahngericht(CKVI_Window* mask, const Args& args);          // mode 1
int Mahngerichtsdaten(CKVI_Window* mask, const Args& args);    // mode 2
int OrdentlichesGericht(CKVI_Window* mask, const Args& args);  // mode 3

int ForderungsPostleitzahl(CKVI_Window* mask, const Args& args);  // KaViPLZ_1920_FUNC

}  // namespace kvi::zv::gericht
