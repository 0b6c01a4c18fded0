// The mode switch of the share functions of a cost sheet owed by several participants.
#include "feecalc32/exports.h"
#include "feecalc32/shares/participant_sheet.h"
#include "feecalc32/shares/share_totals.h"

using namespace kvi;

KVI_EXPORT int KaViKorKostenBlattNeu(CKVI_Window* mask, int, const char* argString) {
  Args args(argString);
  long modus = args.Long(0);
  try {
    switch (modus) {
      case 18:
        return TeilnehmerSummen(mask, args);
      case 30:
        return InstanzAnteileBerechnen(mask, args);
      case 32:
        return TeilnehmerBlatt(mask, args);
      case 33:
        return PostenAnteileAnhaengen(mask, args);
      case 34:
        return PostenAnteilEntfernen(mask, args);
      default:
        return kDone;
    }
  } catch (...) {
    // Removing a share record reports with 1000, every other mode with -1000.
    return Report(mask, kMsgNoMemory, nullptr, modus == 34 ? kFailed : kFailedNegative);
  }
}
