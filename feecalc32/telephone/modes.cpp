// KaViKorTelefon: telephone and fax costs and the billing marks of the billing masks.
#include "common/modes.h"

#include "feecalc32/exports.h"
#include "feecalc32/telephone/telephone.h"

using namespace kvi;
using namespace kvi::telefon;

KVI_EXPORT int KaViKorTelefon(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<CallHandler<Aufruf>> kModes[] = {
      {0, TelefonKosten, kFailedNegative},      {1, EinzelkostenAbrechnen, kFailed},
      {2, JournalOderSteuerAbrechnen, kFailed}, {3, TelefonArtBeschriften, kFailedNegative},
      {4, AufAndererRechnung, kDone},
  };
  return RunMode(mask, args, kModes);
}
