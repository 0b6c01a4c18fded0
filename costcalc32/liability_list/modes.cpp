// KaViKosHaftung: the liability list of a deed's participants. Item 0 is the sub-function; any
// other number does nothing and returns 0.
#include "common/modes.h"

#include "costcalc32/exports.h"
#include "costcalc32/liability_list/liability_list.h"

using namespace kvi;
using namespace kvi::haftung;

KVI_EXPORT int KaViKosHaftung(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<CallHandler<Aufruf>> kModes[] = {
      // liability_list/liability_list.cpp
      {0,
       ErsterBeteiligter,
       {Nahme::Einmal, "F25", "Haftungsliste -> Tabelle des Schreibens"},
       kFailed},
      // liability_list/liability_list.cpp
      {1, Anteile, {Nahme::Einmal, "F31", "Haftungsliste -> Tabelle des Schreibens"}, kFailed},
  };
  return RunMode(mask, args, kModes);
}
