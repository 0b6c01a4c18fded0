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
      {0, auslagen::SteuerpflichtigeAuslage, kUnerklaert, kFailed},     // sheet_records/expense_lines.cpp
      {1, rechnung::NummernEntfernen, kUnerklaert, kFailed},            // sheet_records/invoice_records.cpp
      {2, rechnung::SaldenAnlegen, kUnerklaert, kFailed},               // sheet_records/invoice_records.cpp
      {3, rechnung::RechnungMarkieren, kUnerklaert, kFailed},           // sheet_records/invoice_records.cpp
      {4, auslagen::AbgerechneteReisen, kUnerklaert, kFailed},          // sheet_records/expense_lines.cpp
      {5, rechnung::SaetzeVerschieben, kUnerklaert, kFailed},           // sheet_records/invoice_records.cpp
      {6, auslagen::EuroTexte, kUnerklaert, kFailed},                   // sheet_records/expense_lines.cpp
      {7, rechnung::SaetzeSummieren, kUnerklaert, kFailed},             // sheet_records/invoice_records.cpp
      {8, auslagen::ListeKopieren, kUnerklaert, kFailed},               // sheet_records/expense_lines.cpp
      {9, auslagen::PauschalParameter, kUnerklaert, kFailed},           // sheet_records/expense_lines.cpp
      {10, auslagen::WertTexteLoesen, kUnerklaert, kFailed},            // sheet_records/expense_lines.cpp
      {14, rechnung::ZeitRechnungenUebernehmen, kUnerklaert, kFailed},  // sheet_records/invoice_records.cpp
      {15, auslagen::AuslagenKonto, kUnerklaert, kFailed},              // sheet_records/expense_lines.cpp
  };
  return RunMode(mask, args, kModes);
}
