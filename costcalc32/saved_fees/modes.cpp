// KaViKosGespeicherteGebuehren: the display list of the stored notary fees and the checks of a
// choice of them. Item 0 is the sub-function; any other number does nothing and returns 0. A
// check that refuses returns 1000, a reported lack of memory -1000.
#include "common/modes.h"

#include "costcalc32/exports.h"
#include "costcalc32/saved_fees/stored_fees.h"

using namespace kvi;
using namespace kvi::kosto_gespeichert;

KVI_EXPORT int KaViKosGespeicherteGebuehren(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<CallHandler<Aufruf>> kModes[] = {
      // saved_fees/stored_fees.cpp
      {0, AnzeigeZeilenFuellen, {Nahme::GeleerteListe, "L2"}, kFailedNegative},
      // saved_fees/stored_fees.cpp
      {2, AuswahlGegenInstanzPruefen, {Nahme::Nichts, ""}, kFailedNegative},
      // saved_fees/stored_fees.cpp
      {3, AuswahlInSichPruefen, {Nahme::Nichts, ""}, kFailedNegative},
      // saved_fees/stored_fees.cpp
      {4, KennzeichenZeilenFuellen, {Nahme::GeleerteListe, "L2"}, kFailedNegative},
  };
  return RunMode(mask, args, kModes);
}
