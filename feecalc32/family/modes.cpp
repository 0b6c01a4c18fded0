// KaViKorFamilie: the family-value mask of family-law proceedings. Item 0 is the mode.
#include "common/modes.h"

#include "feecalc32/exports.h"
#include "feecalc32/family/family_values.h"
#include "feecalc32/family/instance_records.h"

using namespace kvi;
using namespace kvi::familie;

// Mode 10 and every number not listed do nothing.
KVI_EXPORT int KaViKorFamilie(CKVI_Window* mask, int, const char* args) {
  // The last value of a row has to suit its handler: modes 1 and 7 carry kFailed, which
  // InstanzSaetze itself returns for a refused record layout, and the handlers of family_values
  // carry kFailedNegative. Only mode 7 has an exception entry, because a table failure there is
  // reported and answered with 0 instead of the failure value. Its fields start at item 7, the
  // block field of the first instance.
  static constexpr Mode<MaskHandler> kModes[] = {
      // family/family_values.cpp
      {0, Erfassen, {Nahme::Nichts, "L1 L3"}, kFailedNegative},
      // family/instance_records.cpp
      {1, SatzartVorhanden, {Nahme::Nichts, "F4"}, kFailed},
      // family/family_values.cpp
      {2, SpaltenSummen, {Nahme::Nichts, "F1-8"}, kFailedNegative},
      // family/family_values.cpp
      {3, GleicheBetraege, {Nahme::GeleerteListe, "L4+"}, kFailedNegative},
      // family/family_values.cpp
      {4, DmInEuro, {Nahme::NeueNummer, "F3-8"}, kFailedNegative},
      // family/family_values.cpp
      {5, InstanzDerZeile, {Nahme::Nichts, "F3"}, kFailedNegative},
      // family/family_values.cpp
      {6, ListeUndBlock, {Nahme::Nichts, "L3 L4 F6-8"}, kFailedNegative},
      // family/instance_records.cpp
      {7,
       InstanzSaetze,
       {Nahme::Nichts, "F7+", "", Ausnahme::MeldetUndGibtNull,
        "meldet einen Fehler der Tabelle und antwortet 0"},
       kFailed},
      // family/family_values.cpp
      {8, MarkenUndNamen, {Nahme::Nichts, "L3 F4-6 F8"}, kFailedNegative},
      // family/family_values.cpp
      {9, InstanzText, {Nahme::Nichts, "F2"}, kFailedNegative},
      // family/family_values.cpp
      {11, TabellenGewaehlt, {Nahme::Nichts, "F11-12"}, kFailedNegative},
      // family/family_values.cpp
      {12, KatalogFuellen, {Nahme::GeleerteListe, "L1 L2"}, kFailedNegative},
  };
  // The mode comes from item 0 of the argument text; the unnamed int parameter has no influence.
  return RunMode(mask, args, kModes);
}
