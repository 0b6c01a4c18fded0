// The run mask of the association's contribution run: the folder of a run, named after its
// month, the name of its selection file, and the question whether a run started before is to be
// started again (KaViKorTorbel_Pfad, KaViKorMessage_Torbel).
#pragma once

#include "common/mask_function.h"

namespace kvi::torbel {

int LaufOrdner(CKVI_Window* mask, const Args& args);
int AuswahlDatei(CKVI_Window* mask, const Args& args);

}  // namespace kvi::torbel
