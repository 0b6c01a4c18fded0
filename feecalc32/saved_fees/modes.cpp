// KaViKorGespeicherteGebuehren: saved fee lists and the checks of a choice of saved fees. Item 0
// is the mode; any other mode does nothing and returns 0. A check that refuses returns 1000, a
// reported allocation failure -1000.
#include "common/modes.h"

#include "feecalc32/exports.h"
#include "feecalc32/saved_fees/saved_fee_lists.h"

using namespace kvi;

KVI_EXPORT int KaViKorGespeicherteGebuehren(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      // saved_fees/saved_fee_lists.cpp
      {0, KompakteZeilenFuellen, {Nahme::GeleerteListe, "L2"}, kFailedNegative},
      // saved_fees/saved_fee_lists.cpp
      {2, AuswahlGegenInstanzPruefen, {Nahme::Nichts, ""}, kFailedNegative},
      // saved_fees/saved_fee_lists.cpp
      {3, AuswahlInSichPruefen, {Nahme::Nichts, ""}, kFailedNegative},
  };
  return RunMode(mask, args, kModes);
}
