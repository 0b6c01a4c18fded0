// KaViKosTelefon: telecommunication charges in the KostO sheet, billing marks and the selection
// of a whole list. Item 0 is the sub-function; any other number does nothing and returns 0.
#include "common/modes.h"

#include "costcalc32/exports.h"
#include "costcalc32/telecom/telecom.h"

using namespace kvi;
using namespace kvi::kosto_telefon;

KVI_EXPORT int KaViKosTelefon(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<CallHandler<Aufruf>> kModes[] = {
      {0, TelekommunikationEinfuegen, kUnerklaert, kFailedNegative},  // telecom/telecom_item.cpp
      {1, EinzelkostenMarkieren, kUnerklaert, kFailed},               // telecom/billed_records.cpp
      {2, JournalOderSteuerMarkieren, kUnerklaert, kFailed},          // telecom/billed_records.cpp
      {4, AlleAuswaehlen, kUnerklaert, kFailed},                      // telecom/telecom_item.cpp
  };
  return RunMode(mask, args, kModes);
}

// KaViKosTelefonGNOTKG: the telecommunication charges in the GNotKG sheet; any other number than 0
// does nothing and returns 0.
KVI_EXPORT int KaViKosTelefonGNOTKG(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<CallHandler<Aufruf>> kModes[] = {
      {0, TelekommunikationGNotKG, kUnerklaert, kFailedNegative},  // telecom/telecom_item.cpp
  };
  return RunMode(mask, args, kModes);
}
