// KaViKorUSTG19: the accounts of the 19 per cent VAT rate. Item 0 is the mode; modes 2 and 3 do
// nothing.
#include "common/modes.h"

#include "feecalc32/exports.h"
#include "feecalc32/vat_accounts/vat_accounts.h"

using namespace kvi;
using namespace kvi::ust19;

KVI_EXPORT int KaViKorUSTG19(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      // vat_accounts/vat_accounts.cpp
      {0, KontenPruefen, {Nahme::Nichts, "F2-3"}, kDone},
      // vat_accounts/vat_accounts.cpp
      {1, KontenZeigen, {Nahme::Nichts, ""}, kDone},
      // vat_accounts/vat_accounts.cpp
      {4, Hinweis, {Nahme::Nichts, "F1"}, kDone},
  };
  return RunMode(mask, args, kModes);
}
