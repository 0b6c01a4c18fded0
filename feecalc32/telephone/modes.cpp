// KaViKorTelefon: telephone and fax costs and the billing marks of the billing masks.
#include "common/modes.h"

#include "feecalc32/exports.h"
#include "feecalc32/telephone/telephone.h"

using namespace kvi;
using namespace kvi::telefon;

KVI_EXPORT int KaViKorTelefon(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<CallHandler<Aufruf>> kModes[] = {
      {0, TelefonKosten, kFailedNegative},          // telephone/telephone_costs.cpp
      {1, EinzelkostenAbrechnen, kFailed},          // telephone/billed_records.cpp
      {2, JournalOderSteuerAbrechnen, kFailed},     // telephone/billed_records.cpp
      {3, TelefonArtBeschriften, kFailedNegative},  // telephone/telephone_costs.cpp
      {4, AufAndererRechnung, kDone},               // telephone/billed_records.cpp
  };
  return RunMode(mask, args, kModes);
}
