// KaViKorTelefon: telephone and fax costs and the billing marks of the billing masks.
#include "common/modes.h"

#include "feecalc32/exports.h"
#include "feecalc32/telephone/telephone.h"

using namespace kvi;
using namespace kvi::telefon;

KVI_EXPORT int KaViKorTelefon(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<CallHandler<Aufruf>> kModes[] = {
      {0, TelefonKosten, kUnerklaert, kFailedNegative},          // telephone/telephone_costs.cpp
      {1, EinzelkostenAbrechnen, kUnerklaert, kFailed},          // telephone/billed_records.cpp
      {2, JournalOderSteuerAbrechnen, kUnerklaert, kFailed},     // telephone/billed_records.cpp
      {3, TelefonArtBeschriften, kUnerklaert, kFailedNegative},  // telephone/telephone_costs.cpp
      {4, AufAndererRechnung, kUnerklaert, kDone},               // telephone/billed_records.cpp
  };
  return RunMode(mask, args, kModes);
}
