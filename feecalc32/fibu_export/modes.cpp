// KaViKorU_Fibu: the hand-over to the financial bookkeeping program. Item 0 is the mode, a
// 16-bit word; mode 10 and the modes above 17 do nothing.
#include "common/modes.h"

#include "feecalc32/exports.h"
#include "feecalc32/fibu_export/fibu_export.h"

using namespace kvi;
using namespace kvi::fibu;

// Takes a call from the host, such as "3,11,10,4", and hands it to the one handler its leading
// item selects; the remaining items reach that handler as its numbered arguments. Here mode 3
// reads the amount in field 11 and writes it 10 characters wide into field 4, so 123.45 becomes
// 0000012345.
KVI_EXPORT int KaViKorU_Fibu(CKVI_Window* mask, int, const char* args) {
  // Each row carries its own mode number, so the gap at 10 needs no filler row. The short codes
  // follow the items a handler writes: "F6-7" for the two targets of mode 11, "F13+" for the
  // shares of mode 15. Mode 6 names only its month field here, because MonatsAuswahl itself
  // declares the filling of its list. The last value does not limit what a handler returns:
  // BelegNummer answers kFailed to a refused text although its row has kDone.
  static constexpr Mode<MaskHandler> kModes[] = {
      // fibu_export/field_formats.cpp
      {0, RechtsBuendig, {Nahme::Nichts, "F2"}, kFailed},
      // fibu_export/field_formats.cpp
      {1, DatumTTMMJJ, {Nahme::Nichts, "F2"}, kDone},
      // fibu_export/field_formats.cpp
      {2, MitNullenAuffuellen, {Nahme::Nichts, "F4"}, kFailed},
      // fibu_export/field_formats.cpp
      {3, BetragInCent, {Nahme::Nichts, "F3"}, kFailed},
      // fibu_export/field_formats.cpp
      {4, BelegNummer, {Nahme::Nichts, "F2"}, kDone},
      // fibu_export/field_formats.cpp
      {5, RechtsMitNullen, {Nahme::Nichts, "F4"}, kFailed},
      // fibu_export/field_formats.cpp
      {6, MonatsAuswahl, {Nahme::Nichts, "F3"}, kDone},
      // fibu_export/export_run.cpp
      {7,
       ExportLauf,
       {Nahme::Einmal, "N11", "Buchungszeile des Monats -> Exportdatei", Ausnahme::FestVorMeldung,
        "eine nachgeholte Übergabe wird vor ihrer Meldung festgeschrieben"},
       kFailed},
      // fibu_export/export_run.cpp
      {8, ExportZuruecknehmen, {Nahme::Nichts, "N7"}, kFailed},
      // fibu_export/earlier_invoices.cpp
      {9, BlattSummen, {Nahme::Nichts, "^F7-12"}, kFailedNegative},
      // fibu_export/field_formats.cpp
      {11, AnteileEinerSumme, {Nahme::Nichts, "F6-7"}, kDone},
      // fibu_export/earlier_invoices.cpp
      {12,
       ZeilenEntfernen,
       {Nahme::Nichts, "", "", Ausnahme::MeldetUndGibtNull,
        "meldet eine Zeile, die nicht geändert werden kann, und antwortet 0"},
       kFailedNegative},
      // fibu_export/earlier_invoices.cpp
      {13,
       AbzuegeEinfuegen,
       {Nahme::Einmal, "^L1 L2 ^F11-12", "frühere Rechnung -> Kostenblatt (Abzug)"},
       kFailedNegative},
      // fibu_export/earlier_invoices.cpp
      {14, ZeilenMarkieren, {Nahme::Nichts, "F4-5"}, kDone},
      // fibu_export/field_formats.cpp
      {15, AnteileVerteilen, {Nahme::Nichts, "F13+"}, kFailed},
      // fibu_export/earlier_invoices.cpp
      {16, RechnungenZusammenfassen, {Nahme::GeleerteListe, "L2"}, kFailedNegative},
      // fibu_export/export_run.cpp
      {17, ExportVerzeichnis, {Nahme::Nichts, "F1"}, kDone},
  };
  // The unnamed int parameter is not passed on. A refusal in the text modes comes back to the host
  // as 1000, a finished call as 0.
  return RunMode(mask, args, kModes, ModeItem::Word);
}
