// KaViKorKostenBlattNeu: the shares of a cost sheet owed by several participants. Item 0 is the
// mode.
#include "common/modes.h"

#include "feecalc32/exports.h"
#include "feecalc32/shares/participant_sheet.h"
#include "feecalc32/shares/share_totals.h"

using namespace kvi;

KVI_EXPORT int KaViKorKostenBlattNeu(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      // shares/share_totals.cpp
      {18, TeilnehmerSummen, {Nahme::Nichts, "^F6-15 F16-17 F20 ^F21-22"}, kFailedNegative},
      // shares/share_totals.cpp
      {30,
       InstanzAnteileBerechnen,
       {Nahme::Nichts, "L2 ^L2 F5-6 F11-15 ^F5-6 ^F11-15"},
       kFailedNegative},
      // shares/participant_sheet.cpp
      {32, TeilnehmerBlatt, {Nahme::Nichts, "L2 L3 ^L2 ^L3"}, kFailedNegative},
      // shares/participant_sheet.cpp
      {33,
       PostenAnteileAnhaengen,
       {Nahme::Einmal, "^F4-5", "Zahlung -> Anteilssatz"},
       kFailedNegative},
      // Removing a share record fails with 1000.
      // shares/participant_sheet.cpp
      {34, PostenAnteilEntfernen, {Nahme::Nichts, "F3-4"}, kFailed},
  };
  return RunMode(mask, args, kModes);
}
