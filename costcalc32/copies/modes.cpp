// KaViKosKopierkosten: the copy costs of the notary's cost masks, and the entries taken into
// the instances of a KostO cost sheet. Item 0 is the sub-function; a number without an
// operation does nothing and returns 0. Sub-functions 0, 2 and 5 are those of the lawyer's
// copy-cost mask (sheetcore/mask_helpers/copy_pages.h,
// sheetcore/office_records/attached_entries.h).
#include "common/modes.h"

#include "costcalc32/copies/taken_entries.h"
#include "costcalc32/exports.h"
#include "sheetcore/mask_helpers/copy_pages.h"
#include "sheetcore/office_records/attached_entries.h"

using namespace kvi;
using namespace kvi::kostenmaske;

// A lack of memory before the new block of sub-function 1 returns -1000; for the new block
// itself (reported by the block's store) and in every other sub-function 1000.
KVI_EXPORT int KaViKosKopierkosten(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      // sheetcore/mask_helpers/copy_pages.cpp
      {0, KopierkostenDerListe, {Nahme::Nichts, "L1"}, kFailed},
      // copies/taken_entries.cpp
      {1,
       EintraegeUebernehmen,
       {Nahme::Einmal, "F4 F9 ^F5-9", "Eintrag der Auswahlliste -> Instanz des Kostenblatts"},
       kFailedNegative},
      // sheetcore/office_records/attached_entries.cpp
      {2, SpaltenSumme, {Nahme::Nichts, "F3"}, kFailed},
      // sheetcore/office_records/attached_entries.cpp
      {5, ZugeordneteSumme, {Nahme::NeueNummer, "F4"}, kFailed},
      // copies/taken_entries.cpp
      {6, UebernommeneEntfernen, {Nahme::Nichts, "L2"}, kFailed},
      // copies/taken_entries.cpp
      {7, InstanzVergessen, {Nahme::Nichts, "F2-6"}, kFailed},
      // copies/taken_entries.cpp
      {8, EintragVergessen, {Nahme::Nichts, "F2-6"}, kFailed},
  };
  return RunMode(mask, args, kModes);
}
