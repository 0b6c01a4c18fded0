// KaViKorEconsult: the masks that bill a legal-expenses insurer electronically; KaViKorProvider:
// the mailing of a stored insurer invoice. Item 0 is the mode.
#include "common/modes.h"

#include "feecalc32/exports.h"
#include "feecalc32/insurer_billing/econsult_masks.h"
#include "feecalc32/insurer_billing/insurer_mail.h"

using namespace kvi;
using namespace kvi::versicherer;

KVI_EXPORT int KaViKorEconsult(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      // insurer_billing/econsult_masks.cpp
      {0, VersichererListe, {Nahme::Nichts, "L1 F5-10"}, kDone},
      // insurer_billing/econsult_masks.cpp
      {1, ListeMitLeererZeile, {Nahme::GeleerteListe, "L2"}, kDone},
      // insurer_billing/econsult_masks.cpp
      {2,
       RechnungSpeichern,
       {Nahme::Einmal, "F2 F25", "Rechnung -> Versichererrechnung (Verknüpfung, Kopf, Positionen)"},
       kFailedNegative},
      // insurer_billing/econsult_masks.cpp
      {3, VersichererNummerLesen, {Nahme::Nichts, "F2"}, kDone},
  };
  return RunMode(mask, args, kModes);
}

KVI_EXPORT int KaViKorProvider(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      // insurer_billing/insurer_mail.cpp
      {0, VersandAnstossen, {Nahme::Eingabe, ""}, kFailedNegative},
  };
  return RunMode(mask, args, kModes);
}
