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
      {0, KopierkostenDerListe, kUnerklaert, kFailedNegative},  // sheetcore/mask_helpers/copy_pages.cpp
      {1, EintraegeZuordnen, kUnerklaert, kFailedNegative},     // copies/attached_entries.cpp
      {2, SpaltenSumme, kUnerklaert, kFailedNegative},          // sheetcore/office_records/attached_entries.cpp
      {5, ZugeordneteSumme, kUnerklaert, kFailedNegative},      // sheetcore/office_records/attached_entries.cpp
      {6, ZugeordneteEntfernen, kUnerklaert, kFailedNegative},  // copies/attached_entries.cpp
      {7, GruppeEntfernen, kUnerklaert, kFailedNegative},       // copies/attached_entries.cpp
      {8, EintragEntfernen, kUnerklaert, kFailedNegative},      // copies/attached_entries.cpp
  };
  return RunMode(mask, args, kModes);
}
