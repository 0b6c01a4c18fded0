// KaViKosVorfeld: a record of the office database looked up into a field of a notary mask.
// Item 0 is the sub-function; numbers without one do nothing and return 0.
#include "common/modes.h"

#include "costcalc32/exports.h"
#include "costcalc32/record_lookup/record_lookup.h"

using namespace kvi;
using namespace kvi::vorfeld;

KVI_EXPORT int KaViKosVorfeld(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      // record_lookup/record_lookup.cpp
      {0,
       FeldDesSchluessels,
       {Nahme::Nichts, "F7", "", Ausnahme::MeldetUndGibtNull,
        "meldet einen fehlenden Satz und gibt 0"},
       kFailed},
      // record_lookup/record_lookup.cpp
      {1, SchluesselFrei, {Nahme::Nichts, "F5"}, kFailed},
      // record_lookup/record_lookup.cpp
      {3, FeldDesErstenSatzes, {Nahme::Nichts, "F5"}, kFailed},
  };
  return RunMode(mask, args, kModes);
}
