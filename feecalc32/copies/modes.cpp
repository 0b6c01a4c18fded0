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
      {0, KopierkostenDerListe, kFailedNegative}, {1, EintraegeZuordnen, kFailedNegative},
      {2, SpaltenSumme, kFailedNegative},         {5, ZugeordneteSumme, kFailedNegative},
      {6, ZugeordneteEntfernen, kFailedNegative}, {7, GruppeEntfernen, kFailedNegative},
      {8, EintragEntfernen, kFailedNegative},
  };
  return RunMode(mask, args, kModes);
}
