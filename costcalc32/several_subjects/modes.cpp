// KaViKosKostenBlatt44: several subjects in one deed. Item 0 is the sub-function; any other number
// does nothing. Always 0: a lack of memory is reported and the sheet stays as it was.
#include "common/modes.h"

#include "costcalc32/exports.h"
#include "costcalc32/several_subjects/several_subjects.h"

using namespace kvi;
using namespace kvi::mehrere_gegenstaende;

KVI_EXPORT int KaViKosKostenBlatt44(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<CallHandler<Aufruf>> kModes[] = {
      // several_subjects/several_subjects.cpp
      {1, Paragraph44I, {Nahme::Eingabe, "^L1"}, kDone},
      // several_subjects/several_subjects.cpp
      {2, Paragraph44II, {Nahme::Eingabe, "^L1"}, kDone},
      // several_subjects/several_subjects.cpp
      {3, Paragraph94Hoechster, {Nahme::Eingabe, "^L1"}, kDone},
      // several_subjects/several_subjects.cpp
      {4, Paragraph94Summe, {Nahme::Eingabe, "^L1"}, kDone},
  };
  return RunMode(mask, args, kModes);
}
