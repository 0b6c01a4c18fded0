// KaViKorBRH: the claim for legal-advice aid fees. Item 0 is the mode; any other mode does
// nothing. The function returns 0 in every case and reports no error.
#include "common/modes.h"

#include "feecalc32/advice_aid/advice_aid.h"
#include "feecalc32/exports.h"

using namespace kvi;

KVI_EXPORT int KaViKorBRH(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      // advice_aid/advice_aid.cpp
      {0, BeratungshilfeSummenSchreiben, {Nahme::Nichts, "^F2-9"}, kDone},
      // advice_aid/advice_aid.cpp
      {1, AnschriftInEinerZeile, {Nahme::Nichts, "F4-6"}, kDone},
      // advice_aid/advice_aid.cpp
      {2, TextInViererGruppen, {Nahme::Nichts, "F2+"}, kDone},
      // advice_aid/advice_aid.cpp
      {3, TextMitDatum, {Nahme::Nichts, "F3"}, kDone},
  };
  return RunMode(mask, args, kModes);
}
