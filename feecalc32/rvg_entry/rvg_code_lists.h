// The code lists of the RVG fee numbers and the carrying over of fee numbers into the next
// catalogue version (KaViKorRVG modes 2, 25, 26, 27, 37). Each fee number can carry a list of up
// to 50 other fee numbers (those that may be credited against it), kept per catalogue version
// in AGEBRVG .. AGEBRVG5; such a list is shown in a list control, stored from it, or used to
// filter it. When a new catalogue version comes into force the office's own fee numbers are
// copied into it: a list of codes loses those a second list already holds, and the catalogue
// records of the listed codes are copied from version 1 into 2, 2 into 3 and 3 into 4.
#pragma once

#include "common/mask_function.h"

namespace kvi {

int KuerzelListeBearbeiten(CKVI_Window* mask, const Args& args);    // mode 2
int VorhandeneCodesEntfernen(CKVI_Window* mask, const Args& args);  // mode 25
int CodesInFassung2(CKVI_Window* mask, const Args& args);           // mode 26
int CodesInFassung3(CKVI_Window* mask, const Args& args);           // mode 27
int CodesInFassung4(CKVI_Window* mask, const Args& args);           // mode 37

}  // namespace kvi
