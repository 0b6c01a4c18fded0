// KaViKosTelefon: telecommunication charges in the KostO sheet, billing marks and the selection
// of a whole list. Item 0 is the sub-function; any other number does nothing and returns 0.
#include "common/modes.h"

#include "costcalc32/exports.h"
#include "costcalc32/telecom/telecom.h"

using namespace kvi;
using namespace kvi::kosto_telefon;

KVI_EXPORT int KaViKosTelefon(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<CallHandler<Aufruf>> kModes[] = {
      // telecom/telecom_item.cpp
      {0,
       TelekommunikationEinfuegen,
       {Nahme::Eingabe, "^L1 ^G4 G10", "", Ausnahme::MeldetUndGibtNull,
        "meldet die verweigerte Nachrechnung und gibt 0"},
       kFailedNegative},
      // telecom/billed_records.cpp
      {1,
       EinzelkostenMarkieren,
       {Nahme::Einmal, "", "Einzelkosten der Rechnung -> Abrechnungsmarke"},
       kFailed},
      // telecom/billed_records.cpp
      {2,
       JournalOderSteuerMarkieren,
       {Nahme::Einmal, "",
        "Journaleintrag oder steuerpflichtige Auslage der Rechnung -> Abrechnungsmarke"},
       kFailed},
      // telecom/telecom_item.cpp
      {4, AlleAuswaehlen, {Nahme::Nichts, "L1"}, kFailed},
  };
  return RunMode(mask, args, kModes);
}

// KaViKosTelefonGNOTKG: the telecommunication charges in the GNotKG sheet; any other number than 0
// does nothing and returns 0.
KVI_EXPORT int KaViKosTelefonGNOTKG(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<CallHandler<Aufruf>> kModes[] = {
      // telecom/telecom_item.cpp
      {0,
       TelekommunikationGNotKG,
       {Nahme::Eingabe, "^L1 ^G4 G10", "", Ausnahme::MeldetUndGibtNull,
        "meldet die verweigerte Nachrechnung und gibt 0"},
       kFailedNegative},
  };
  return RunMode(mask, args, kModes);
}
