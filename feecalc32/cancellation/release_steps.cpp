#include "feecalc32/cancellation/release_steps.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/gate.h"
#include "common/table_names.h"
#include "sheetcore/bookkeeping/receivables.h"

namespace kvi::storno {

using namespace buchhaltung;

namespace {

// The receivables' table when the run has not met it (it is named before the assignments).
const Tripel kForderungen{kvi::tabelle::kMAHN, kvi::tabelle::kMAHNSA, 1, 0};
// New receivables and travel-cost links are inserted on key number 1.
constexpr int kEinfuegeSchluessel = 1;

}  // namespace

Ausgang PostenSchritt(const Auftrag& a, const Tripel& t, const Rechnung& r) {
  Record satz(a.mask, t.tabelle, t.satzart, t.schluessel);
  const std::string nachfolger = r.Nachfolger() ? r.nachfolger : "";
  PostenFelder f = FestePostenFelder();
  auto fehlt = [&] { return Fehler(Schritt::Lesen, ISAM_UNKNOWN_NAME, t.tabelle); };
  if (t.tabelle == kvi::tabelle::kPKELE || t.tabelle == kvi::tabelle::kPGEBUE)
    return PostenFreigeben(satz, f, r.nummer, nachfolger);
  if (t.tabelle == kvi::tabelle::kTODOJOUR) {
    if (!PostenFelderNachNamen(satz, "D_JOUR_PSABG", "D_JOUR_PSRECH", "D_JOUR_PSRDAT", f))
      return fehlt();
    return PostenFreigeben(satz, f, r.nummer, nachfolger);
  }
  // STPFL: released whatever the link says.
  return SteuerpflichtigeFreigeben(satz, r.nummer, !a.Modus1());
}

Ausgang ZuordnungsSchritt(const Auftrag& a, const Tripel& t, const Rechnung& r, const Lauf& lauf) {
  const Tripel buchungen = TripelAb(a.args, 3);
  const Tripel begleiter = TripelAb(a.args, t.item + 3);
  const Tripel& mahn = lauf.mahn ? *lauf.mahn : kForderungen;
  Record zuordnung(a.mask, t.tabelle, t.satzart, t.schluessel);
  Record buchung(a.mask, buchungen.tabelle, buchungen.satzart, buchungen.schluessel);
  Record beiseite(a.mask, begleiter.tabelle, begleiter.satzart, begleiter.schluessel);
  Record forderung(a.mask, mahn.tabelle, mahn.satzart, kEinfuegeSchluessel);

  bool zurueck = false;
  std::vector<int32_t> zurueckNummern;
  ZuordnungsTabellen tabellen{zuordnung, buchung, &beiseite, &forderung};
  tabellen.zurueckNummern = &zurueckNummern;
  const Ausgang e = ZuordnungenAufheben(tabellen, r.nummer, zurueck);
  if (!e.Gut() || !zurueck) return e;

  // The receivable of the debtor that came back for the cancelled invoice goes, taken by the
  // number it came back under: not the debtor's first receivable of the invoice, which may be
  // another one.
  Record offen(a.mask, mahn.tabelle, mahn.satzart, mahn.schluessel);
  Ausgang geloescht;
  ForderungenDurchgehen(offen, r.schluessel, [&] {
    if (SatzKennzahl(offen, mahn::kBeteiligter) != r.beteiligter ||
        std::find(zurueckNummern.begin(), zurueckNummern.end(),
                  SatzKennzahl(offen, mahn::kNummer)) == zurueckNummern.end())
      return false;
    if (int status = offen.Delete(); status != ISAM_OK)
      geloescht = Fehler(Schritt::Loeschen, status, offen.Table());
    return true;
  });
  return geloescht;
}

Ausgang ReisekostenSchritt(const Auftrag& a, const Tripel& t, const Rechnung& r) {
  const Tripel begleiter = TripelAb(a.args, t.item + 3);
  Record link(a.mask, t.tabelle, t.satzart, t.schluessel);
  Record reise(a.mask, begleiter.tabelle, begleiter.satzart, begleiter.schluessel);
  Record neu(a.mask, t.tabelle, t.satzart, kEinfuegeSchluessel);
  return ReisekostenFreigeben(link, reise, neu, r.nummer, r.Nachfolger() ? r.nachfolger : "");
}

}  // namespace kvi::storno
