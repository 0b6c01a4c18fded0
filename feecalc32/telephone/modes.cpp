// KaViKorTelefon: telephone and fax costs and the billing marks of the billing masks.
#include "common/modes.h"

#include "feecalc32/exports.h"
#include "feecalc32/telephone/telephone.h"

using namespace kvi;
using namespace kvi::telefon;

// The unnamed second parameter is ignored. Failure codes differ by mode (kFailed in modes 1 and 2,
// kFailedNegative in mode 0), so a caller has to read the result by the mode it asked for.
KVI_EXPORT int KaViKorTelefon(CKVI_Window* mask, int, const char* args) {
  // Mode 4 ends in kDone like its handler, which returns kDone even after a refusal: the code does
  // not tell the two apart, but item 7 then stays unwritten.
  static constexpr Mode<CallHandler<Aufruf>> kModes[] = {
      // telephone/telephone_costs.cpp
      {0, TelefonKosten, {Nahme::Eingabe, "^L1 ^F4 G12"}, kFailedNegative},
      // telephone/billed_records.cpp
      {1,
       EinzelkostenAbrechnen,
       {Nahme::Einmal, "", "Einzelkosten oder Gebühr -> Rechnung (Abrechnungsmarke)"},
       kFailed},
      // telephone/billed_records.cpp
      {2,
       JournalOderSteuerAbrechnen,
       {Nahme::Einmal, "F8-9",
        "Journaleintrag oder steuerpflichtige Auslage -> Rechnung (Abrechnungsmarke)"},
       kFailed},
      // telephone/telephone_costs.cpp
      {3, TelefonArtBeschriften, {Nahme::Nichts, "L1"}, kFailedNegative},
      // telephone/billed_records.cpp
      {4, AufAndererRechnung, {Nahme::Nichts, "F7"}, kDone},
  };
  return RunMode(mask, args, kModes);
}
