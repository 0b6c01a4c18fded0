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
      {0, Erfassen, kUnerklaert, kFailedNegative},           // family/family_values.cpp
      {1, SatzartVorhanden, kUnerklaert, kFailed},           // family/instance_records.cpp
      {2, SpaltenSummen, kUnerklaert, kFailedNegative},      // family/family_values.cpp
      {3, GleicheBetraege, kUnerklaert, kFailedNegative},    // family/family_values.cpp
      {4, DmInEuro, kUnerklaert, kFailedNegative},           // family/family_values.cpp
      {5, InstanzDerZeile, kUnerklaert, kFailedNegative},    // family/family_values.cpp
      {6, ListeUndBlock, kUnerklaert, kFailedNegative},      // family/family_values.cpp
      {7, InstanzSaetze, kUnerklaert, kFailed},              // family/instance_records.cpp
      {8, MarkenUndNamen, kUnerklaert, kFailedNegative},     // family/family_values.cpp
      {9, InstanzText, kUnerklaert, kFailedNegative},        // family/family_values.cpp
      {11, TabellenGewaehlt, kUnerklaert, kFailedNegative},  // family/family_values.cpp
      {12, KatalogFuellen, kUnerklaert, kFailedNegative},    // family/family_values.cpp
  };
  return RunMode(mask, args, kModes);
}
