/*
 * Ties the cancellation of an invoice to the shared routine that dissolves time bills, and
 * collects the amounts the run needs for its budget correction. The step passes the invoice's
 * number and debtor to the wrapper, which supplies the services for deleting, updating and moving
 * statistics, and then adds the results to the run.
 */
#include "feecalc32/cancellation/time_bill_step.h"

#include <string>
#include <vector>

#include "common/record_access.h"
#include "common/table_names.h"
#include "feecalc32/exports.h"
#include "feecalc32/time_billing/sales_statistics.h"

namespace kvi::storno {

using namespace buchhaltung;

// Any answer other than Yes counts as no release.
bool ZeitFreigabeFragen(CKVI_Window* mask) {
  return SystemMessage(mask, "Sollen die Timesheets wieder freigegeben werden?",
                       MB_YESNO | MB_ICONWARNING) == IDYES;
}

Ausgang ZeitRechnungSchritt(const Auftrag& a, const Tripel& t, const Rechnung& r, Lauf& lauf) {
  ZeitRechnungWerte werte;
  // A failure returns before the run's sums are touched.
  if (Ausgang e = ZeitRechnungAufloesen(a.mask, a.args, t, r.nummer, r.beteiligter, werte);
      !e.Gut())
    return e;
  // Added with or without a budget; only the bill's own amount and the flag depend on one. The
  // file is not looked up when no bill was found.
  lauf.freigegeben += werte.freigegeben;
  if (werte.gefunden && AkteMitBudget(a.mask, r.konto)) {
    lauf.budget = true;
    lauf.zeitRechnungen += werte.betrag;
  }
  return {};
}

Ausgang ZeitRechnungAufloesen(CKVI_Window* mask, const Args& args, const Tripel& t,
                              std::string_view nummer, int32_t beteiligter,
                              ZeitRechnungWerte& werte) {
  buchhaltung::ZeitDienste dienste{
      &DeleteSP, &UpdateFile, [mask](const Tripel& statistik, const buchhaltung::ZeitEintrag& e) {
        // Back out of the billed fees of the billing month into the recorded time of the service
        // month, for the owner and the sales user, in the months and then in the years.
        const StatistikEintrag bewegung{
            .eigner = e.eigner,
            .umsatzBenutzer = e.umsatz,
            .vonDatum = StatistikDatum(e.leistung),
            .bisDatum = StatistikDatum(e.abrechnung),
            .betraege = {e.betrag, e.abBetrag, e.einheit, e.abEinheit},
        };
        // The dates keep their forward order, service then billing; the last argument turns the
        // movement round.
        return EintragStatistikBuchen(mask, StatistikStufen::Abrechnung,
                                      {statistik.tabelle, statistik.satzart, statistik.schluessel},
                                      bewegung, kStatistikStornieren);
      }};
  // The qualifier selects the shared routine, which takes the services as an extra argument.
  return buchhaltung::ZeitRechnungAufloesen(mask, args, t, nummer, beteiligter, werte, dienste);
}

// An unknown index or field and a missing record all read as no budget, without failing the step.
bool AkteMitBudget(CKVI_Window* mask, int32_t akte) {
  const int schluessel = IndexSchluessel(mask, "I_LFDNR");
  if (schluessel < 0) return false;
  Record satz(mask, kvi::tabelle::kSTAMM, kvi::tabelle::kSTAMMSA, schluessel);
  TRECORDFIELD budget;
  if (!satz.FieldByName("D_STA_BGT", budget)) return false;
  // Filling comes first, as it would otherwise wipe the four binary bytes of the file number.
  satz.FillKey('\0');
  satz.SetKey(0, std::string_view(reinterpret_cast<const char*>(&akte), 4));
  if (satz.Read(ISAM_GET_EQUAL) != ISAM_OK) return false;
  const std::string_view art = satz.Text(budget).substr(0, 1);
  return art == "1" || art == "2";
}

}  // namespace kvi::storno
