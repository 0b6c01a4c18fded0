// KaViKorKopierkosten: copy costs, and the entries attached to the instances of a cost sheet.
// Item 0 is the mode.
#include "common/modes.h"

#include "feecalc32/copies/attached_entries.h"
#include "feecalc32/exports.h"
#include "sheetcore/mask_helpers/copy_pages.h"
#include "sheetcore/office_records/attached_entries.h"

using namespace kvi;

// Modes 0, 2 and 5 are those of the notary's copy-cost mask too
// (sheetcore/mask_helpers/copy_pages.h, sheetcore/office_records/attached_entries.h).
KVI_EXPORT int KaViKorKopierkosten(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      // sheetcore/mask_helpers/copy_pages.cpp
      {0, KopierkostenDerListe, {Nahme::Nichts, "L1"}, kFailedNegative},
      // copies/attached_entries.cpp
      {1,
       EintraegeZuordnen,
       {Nahme::Einmal, "F9 ^F5-9", "Kopien oder Beträge -> Anlage der Instanz"},
       kFailedNegative},
      // sheetcore/office_records/attached_entries.cpp
      {2, SpaltenSumme, {Nahme::Nichts, "F3"}, kFailedNegative},
      // sheetcore/office_records/attached_entries.cpp
      {5, ZugeordneteSumme, {Nahme::NeueNummer, "F4"}, kFailedNegative},
      // copies/attached_entries.cpp
      {6, ZugeordneteEntfernen, {Nahme::Nichts, "L2"}, kFailedNegative},
      // copies/attached_entries.cpp
      {7, GruppeEntfernen, {Nahme::Nichts, "F3-6"}, kFailedNegative},
      // copies/attached_entries.cpp
      {8, EintragEntfernen, {Nahme::Nichts, "F3-6"}, kFailedNegative},
  };
  return RunMode(mask, args, kModes);
}
