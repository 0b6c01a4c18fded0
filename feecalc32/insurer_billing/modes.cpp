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
      {0, VersichererListe, kUnerklaert, kDone},             // insurer_billing/econsult_masks.cpp
      {1, ListeMitLeererZeile, kUnerklaert, kDone},          // insurer_billing/econsult_masks.cpp
      {2, RechnungSpeichern, kUnerklaert, kFailedNegative},  // insurer_billing/econsult_masks.cpp
      {3, VersichererNummerLesen, kUnerklaert, kDone},       // insurer_billing/econsult_masks.cpp
  };
  return RunMode(mask, args, kModes);
}

KVI_EXPORT int KaViKorProvider(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      {0, VersandAnstossen, kUnerklaert, kFailedNegative},  // insurer_billing/insurer_mail.cpp
  };
  return RunMode(mask, args, kModes);
}
