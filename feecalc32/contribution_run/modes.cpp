// KaViKorTorbel_Pfad: the folder of a run of the association's contribution run and the name of
// its selection file. Item 0 is the mode; other modes do nothing and return 0.
#include "common/modes.h"

#include "feecalc32/contribution_run/run_folder.h"
#include "feecalc32/exports.h"

using namespace kvi;
using namespace kvi::torbel;

KVI_EXPORT int KaViKorTorbel_Pfad(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      // contribution_run/run_folder.cpp
      {0, LaufOrdner, {Nahme::Nichts, "F3"}, kFailed},
      // contribution_run/run_folder.cpp
      {1, AuswahlDatei, {Nahme::Nichts, "F3"}, kFailed},
  };
  return RunMode(mask, args, kModes);
}
