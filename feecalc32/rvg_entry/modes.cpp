// KaViKorRVG: the RVG fee entry of the billing masks. Item 0 is the mode; a mode the table does
// not hold (35, 36 and above 37, and those still to come) does nothing and returns 0. After a
// reported failure the function returns -1000.
#include "common/modes.h"

#include "feecalc32/exports.h"
#include "feecalc32/rvg_entry/rvg_fee_entry.h"
#include "feecalc32/rvg_entry/rvg_lookups.h"

using namespace kvi;

KVI_EXPORT int KaViKorRVG(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      {0, VerteidigerAuswahlFuellen, kFailedNegative}, {1, VerfahrenAbgeschaltet, kFailedNegative},
      {5, AnrechnungsMarkeSetzen, kFailedNegative},    {8, RvgGebuehrenEintragen, kFailedNegative},
      {23, GebuehrenRechtVersion, kFailedNegative},    {24, AndereVersionImBlatt, kFailedNegative},
      {30, InstanzVersion, kFailedNegative},           {31, ReformDatum, kFailedNegative},
      {32, VierBetraegeDerZeile, kFailedNegative},
  };
  return RunMode(mask, args, kModes);
}
