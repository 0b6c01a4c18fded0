// KaViKorKostenBlattFuellen2: the second mask function of the lawyer's cost sheet, for the
// operations that compute no fees. Item 0 is the mode; the expense lines and settings are in
// expense_lines.cpp, the records behind an invoice in invoice_records.cpp.
#include "common/modes.h"

#include "feecalc32/exports.h"
#include "feecalc32/sheet_records/expense_lines.h"
#include "feecalc32/sheet_records/invoice_records.h"

using namespace kvi;

KVI_EXPORT int KaViKorKostenBlattFuellen2(CKVI_Window* mask, int, const char* args) {
  // 11, 12, 13 and any other mode: nothing.
  static constexpr Mode<MaskHandler> kModes[] = {
      // sheet_records/expense_lines.cpp
      {0, auslagen::SteuerpflichtigeAuslage, {Nahme::Eingabe, "^L1 G12"}, kFailed},
      // sheet_records/invoice_records.cpp
      {1, rechnung::NummernEntfernen, {Nahme::Nichts, "F2-3"}, kFailed},
      // sheet_records/invoice_records.cpp
      {2,
       rechnung::SaldenAnlegen,
       {Nahme::Einmal, "", "Gruppe der Rechnungsliste -> Saldensatz"},
       kFailed},
      // A step that fails ends modes 3 and 14 and keeps what was done before it: the handler
      // declares that exception where it stops.
      // sheet_records/invoice_records.cpp
      {3,
       rechnung::RechnungMarkieren,
       {Nahme::Einmal, "", "Datensatz -> Rechnung (Marke und Verweis)"},
       kFailed},
      // sheet_records/expense_lines.cpp
      {4, auslagen::AbgerechneteReisen, {Nahme::Nichts, "L1"}, kFailed},
      // sheet_records/invoice_records.cpp
      {5,
       rechnung::SaetzeVerschieben,
       {Nahme::Einmal, "F17", "Satz der Tabelle A -> Tabelle C"},
       kFailed},
      // sheet_records/expense_lines.cpp
      {6, auslagen::EuroTexte, {Nahme::Nichts, "F8-14 ^F8-14"}, kFailed},
      // The amounts are added to what the four fields hold: a total on each call.
      // sheet_records/invoice_records.cpp
      {7, rechnung::SaetzeSummieren, {Nahme::NeueNummer, "F13-16"}, kFailed},
      // sheet_records/expense_lines.cpp
      {8,
       auslagen::ListeKopieren,
       {Nahme::Einmal, "L3 ^L3", "Zeilen einer Liste -> andere Liste"},
       kFailed},
      // sheet_records/expense_lines.cpp
      {9, auslagen::PauschalParameter, {Nahme::Nichts, "F6 F8-10"}, kFailed},
      // sheet_records/expense_lines.cpp
      {10, auslagen::WertTexteLoesen, {Nahme::Nichts, "L1"}, kFailed},
      // sheet_records/invoice_records.cpp
      {14,
       rechnung::ZeitRechnungenUebernehmen,
       {Nahme::Einmal, "", "Zeitrechnung der Liste -> übernehmende Zeitrechnung (Status 4)"},
       kFailed},
      // sheet_records/expense_lines.cpp
      {15, auslagen::AuslagenKonto, {Nahme::Nichts, "F2"}, kFailed},
  };
  return RunMode(mask, args, kModes);
}
