// KaViKorKontrollSumme: the texts of an invoice's transfer form. Item 0 is the mode.
#include "common/modes.h"

#include "feecalc32/exports.h"
#include "feecalc32/transfer_form/control_sum.h"

using namespace kvi;

KVI_EXPORT int KaViKorKontrollSumme(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      {0, ReferenzMitRechnungsnummer, kFailedNegative},
      {1, Belegzeile, kFailedNegative},
      {2, BetragMitSternenSchreiben, kFailedNegative},
      {3, ReferenzVerbunden, kFailedNegative},
      {4, ReferenzMitDatum, kFailedNegative, kMsgNoLineBuffer},
  };
  return RunMode(mask, args, kModes);
}
