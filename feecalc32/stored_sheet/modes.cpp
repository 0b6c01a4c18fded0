// KaViKorInDatei: the lines of a cost sheet stored as chunk records and loaded back. Item 0 is
// the mode.
#include "common/modes.h"

#include "feecalc32/exports.h"
#include "feecalc32/stored_sheet/stored_cost_sheet.h"

using namespace kvi;

KVI_EXPORT int KaViKorInDatei(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      // stored_sheet/stored_cost_sheet.cpp
      {0, BlattSpeichern, {Nahme::Nichts, ""}, kFailed},
      // stored_sheet/stored_cost_sheet.cpp
      {1, BlattLaden, {Nahme::Nichts, "L1 F8-12"}, kFailed},
      // stored_sheet/stored_cost_sheet.cpp
      {3,
       RechnungSpeichern,
       {Nahme::Einmal, "", "Kostenblatt -> gespeicherte Rechnungsform der Rechnungsnummer"},
       kFailed},
      // stored_sheet/stored_cost_sheet.cpp
      {4, RechnungLaden, {Nahme::GeleerteListe, "L1"}, kFailed},
      // stored_sheet/stored_cost_sheet.cpp
      {5, RechnungLoeschen, {Nahme::Nichts, ""}, kFailed},
  };
  return RunMode(mask, args, kModes);
}
