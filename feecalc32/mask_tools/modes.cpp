// KaViKorLaufendeNummerUpdate: the end of a running file number's reservation. Item 0 is the
// mode: 0 commits, 2 hands the control the mask state, every other number abandons. A failure
// the handler did not report returns 0 without calling the control.
#include "common/modes.h"

#include "feecalc32/exports.h"
#include "feecalc32/mask_tools/running_number.h"

using namespace kvi;

KVI_EXPORT int KaViKorLaufendeNummerUpdate(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      // mask_tools/running_number.cpp
      {0, LaufendeNummerBestaetigen, {Nahme::Nichts, "F1"}, kDone},
      // mask_tools/running_number.cpp
      {2, LaufendeNummerUebergeben, {Nahme::Nichts, "F1"}, kDone},
      // mask_tools/running_number.cpp
      {kAnyOtherMode, LaufendeNummerAufgeben, {Nahme::Nichts, "F1"}, kDone},
  };
  return RunMode(mask, args, kModes);
}
