// KaViKosKostenBlattNeu: participant shares of a KostO sheet. Item 0 is the sub-function; any
// other number does nothing and returns 0.
#include "common/modes.h"

#include "costcalc32/exports.h"
#include "costcalc32/shares/shares.h"

using namespace kvi;
using namespace kvi::kosto_anteile;

KVI_EXPORT int KaViKosKostenBlattNeu(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<CallHandler<Aufruf>> kModes[] = {
      {18, Summen, kUnerklaert, kFailedNegative},            // shares/instance_shares.cpp
      {30, InstanzAufteilen, kUnerklaert, kFailedNegative},  // shares/instance_shares.cpp
      {32, TeilnehmerBlatt, kUnerklaert, kFailedNegative},   // shares/participant_sheet.cpp
      {33, PostenAufteilen, kUnerklaert, kFailedNegative},   // shares/participant_sheet.cpp
      {34, BlockEntfernen, kUnerklaert, kFailed},            // shares/instance_shares.cpp
  };
  return RunMode(mask, args, kModes);
}
