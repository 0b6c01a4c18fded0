// KaViKosKostenBlattNeu: participant shares of a KostO sheet. Item 0 is the sub-function; any
// other number does nothing and returns 0.
#include "common/modes.h"

#include "costcalc32/exports.h"
#include "costcalc32/shares/shares.h"

using namespace kvi;
using namespace kvi::kosto_anteile;

KVI_EXPORT int KaViKosKostenBlattNeu(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<CallHandler<Aufruf>> kModes[] = {
      // shares/instance_shares.cpp
      {18, Summen, {Nahme::Nichts, "^F5-12 ^F18-19 F13-14 F17"}, kFailedNegative},
      // shares/instance_shares.cpp
      {30, InstanzAufteilen, {Nahme::Nichts, "L2 F5 F9-11 ^L2 ^F5 ^F9-11"}, kFailedNegative},
      // shares/participant_sheet.cpp
      {32, TeilnehmerBlatt, {Nahme::Nichts, "L3 ^L3"}, kFailedNegative},
      // shares/participant_sheet.cpp
      {33,
       PostenAufteilen,
       {Nahme::Einmal, "^F4-5", "gewählter Kostenposten -> Block der Kostenpostentabelle"},
       kFailedNegative},
      // shares/instance_shares.cpp
      {34, BlockEntfernen, {Nahme::Nichts, "F3-4"}, kFailed},
  };
  return RunMode(mask, args, kModes);
}
