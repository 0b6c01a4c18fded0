// KaViKosKostenBlattNeu: participant shares of a KostO sheet. Item 0 is the sub-function; any
// other number does nothing and returns 0.
#include "common/modes.h"

#include "costcalc32/exports.h"
#include "costcalc32/shares/shares.h"

using namespace kvi;
using namespace kvi::kosto_anteile;

KVI_EXPORT int KaViKosKostenBlattNeu(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<CallHandler<Aufruf>> kModes[] = {
      {18, Summen, kFailedNegative},          {30, InstanzAufteilen, kFailedNegative},
      {32, TeilnehmerBlatt, kFailedNegative}, {33, PostenAufteilen, kFailedNegative},
      {34, BlockEntfernen, kFailed},
  };
  return RunMode(mask, args, kModes);
}
