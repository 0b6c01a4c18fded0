// KaViKosUSTG: a KostO sheet reduced to its costs, the test for a VAT line and the cleanup of
// document-history entries. Item 0 is the sub-function; any other number does nothing and
// returns 0.
#include "common/modes.h"

#include "costcalc32/exports.h"
#include "costcalc32/vat_rework/vat_rework.h"

using namespace kvi;
using namespace kvi::kosto_ustg;

KVI_EXPORT int KaViKosUSTG(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<CallHandler<Aufruf>> kModes[] = {
      // vat_rework/sheet_reduction.cpp
      {0,
       BlattReduzieren,
       {Nahme::Nichts, "L1 F8", "", Ausnahme::MeldetUndGibtNull,
        "meldet die verweigerte Nachrechnung und gibt 0"},
       kFailedNegative},
      // vat_rework/history_cleanup.cpp
      {1,
       HistorieAufraeumen,
       {Nahme::Einmal, "F2-3",
        "Historieneintrag des Dokuments -> Liste der zu löschenden Einträge"},
       kFailed},
      // vat_rework/sheet_reduction.cpp
      {10, MwstZeileVorhanden, {Nahme::Nichts, "F2"}, kFailed},
  };
  return RunMode(mask, args, kModes);
}
