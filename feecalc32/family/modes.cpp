// KaViKorFamilie: the family-value mask of family-law proceedings. Item 0 is the mode.
#include "common/modes.h"

#include "feecalc32/exports.h"
#include "feecalc32/family/family_values.h"
#include "feecalc32/family/instance_records.h"

using namespace kvi;
using namespace kvi::familie;

// Mode 10 and every number not listed do nothing.
KVI_EXPORT int KaViKorFamilie(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      {0, Erfassen, kFailedNegative},          {1, SatzartVorhanden, kFailed},
      {2, SpaltenSummen, kFailedNegative},     {3, GleicheBetraege, kFailedNegative},
      {4, DmInEuro, kFailedNegative},          {5, InstanzDerZeile, kFailedNegative},
      {6, ListeUndBlock, kFailedNegative},     {7, InstanzSaetze, kFailed},
      {8, MarkenUndNamen, kFailedNegative},    {9, InstanzText, kFailedNegative},
      {11, TabellenGewaehlt, kFailedNegative}, {12, KatalogFuellen, kFailedNegative},
  };
  return RunMode(mask, args, kModes);
}
