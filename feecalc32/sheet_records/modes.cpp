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
      {0, auslagen::SteuerpflichtigeAuslage, kFailed},
      {1, rechnung::NummernEntfernen, kFailed},
      {2, rechnung::SaldenAnlegen, kFailed},
      {3, rechnung::RechnungMarkieren, kFailed},
      {4, auslagen::AbgerechneteReisen, kFailed},
      {5, rechnung::SaetzeVerschieben, kFailed},
      {6, auslagen::EuroTexte, kFailed},
      {7, rechnung::SaetzeSummieren, kFailed},
      {8, auslagen::ListeKopieren, kFailed},
      {9, auslagen::PauschalParameter, kFailed},
      {10, auslagen::WertTexteLoesen, kFailed},
      {14, rechnung::ZeitRechnungenUebernehmen, kFailed},
      {15, auslagen::AuslagenKonto, kFailed},
  };
  return RunMode(mask, args, kModes);
}
