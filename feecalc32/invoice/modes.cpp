// KaViKorInString: the invoice positions of an issued invoice and the list and text operations
// of the invoice masks. Item 0 is the mode, a 16-bit word.
#include "common/modes.h"

#include "feecalc32/exports.h"
#include "feecalc32/invoice/invoice_positions.h"

using namespace kvi;

KVI_EXPORT int KaViKorInString(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      // The positions of the invoice replaced: a repeat writes what stands already.
      // invoice/invoice_positions.cpp
      {0, PositionenSchreiben, {Nahme::Nichts, ""}, kFailed},
      // invoice/invoice_positions.cpp
      {1, BetraegeAlsText, {Nahme::Nichts, "F5-8 F13"}, kFailed},
      // invoice/invoice_positions.cpp
      {2, BetraegeInListe, {Nahme::Nichts, "L4"}, kFailed},
      // invoice/invoice_positions.cpp
      {3, BetraegeAngezeigt, {Nahme::Nichts, "F5-8"}, kFailed},
      // invoice/invoice_positions.cpp
      {4, OffeneInListe, {Nahme::GeleerteListe, "L5"}, kFailed},
      // invoice/invoice_positions.cpp
      {5,
       AusgewaehlteMarkieren,
       {Nahme::Einmal, "", "gewählter Datensatz -> Übernahme (\"S\" und Marke)"},
       kFailed},
      // invoice/invoice_positions.cpp
      {6, AusgewaehlteInFelder, {Nahme::Nichts, "F2-14"}, kFailed},
      // invoice/invoice_positions.cpp
      {16, RechnungsNummerText, {Nahme::Nichts, "F2"}, kFailed},
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}
