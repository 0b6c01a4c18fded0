// KaViKorKostenBlattFuellen2: the second mask function of the lawyer's cost sheet, for the
// operations that compute no fees. Item 0 is the mode; the expense lines and settings are in
// expense_lines.cpp, the records behind an invoice in invoice_records.cpp.
#include "common/frame.h"
#include "feecalc32/exports.h"
#include "feecalc32/sheet_records/expense_lines.h"
#include "feecalc32/sheet_records/invoice_records.h"

KVI_EXPORT int KaViKorKostenBlattFuellen2(CKVI_Window* mask, int reserved, const char* args) {
  using namespace kvi;
  return Guarded(mask, kFailed, [&] {
    Args a(args);
    switch (a.Long(0)) {
      case 0:
        return auslagen::SteuerpflichtigeAuslage(mask, a);
      case 1:
        return rechnung::NummernEntfernen(mask, a);
      case 2:
        return rechnung::SaldenAnlegen(mask, a);
      case 3:
        return rechnung::RechnungMarkieren(mask, a);
      case 4:
        return auslagen::AbgerechneteReisen(mask, a);
      case 5:
        return rechnung::SaetzeVerschieben(mask, a);
      case 6:
        return auslagen::EuroTexte(mask, a);
      case 7:
        return rechnung::SaetzeSummieren(mask, a);
      case 8:
        return auslagen::ListeKopieren(mask, a);
      case 9:
        return auslagen::PauschalParameter(mask, a);
      case 10:
        return auslagen::WertTexteLoesen(mask, a);
      case 14:
        return rechnung::ZeitRechnungenUebernehmen(mask, a);
      case 15:
        return auslagen::AuslagenKonto(mask, a);
      default:
        return kDone;  // 11, 12, 13 and any other mode: nothing
    }
  });
}
