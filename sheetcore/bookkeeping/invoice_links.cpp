/*
 * Moves an invoice-number link from its current invoice to another one that is still valid.
 * LinkNachfolgerSuchen reads the link record, collects the link's cancelled numbers, searches for
 * an entry outside that list and writes its number back into the link. Both searches share one
 * template walk over the entry table that the layout describes, and differ in the entry kind and
 * in the callback that decides when to stop. The link record itself is read and written through
 * RechNrLinkPflegen.
 */
#include "sheetcore/bookkeeping/invoice_links.h"

#include <algorithm>
#include <string>

#include "common/gate.h"
#include "common/record_access.h"
#include "common/table_names.h"

namespace kvi::buchhaltung {

namespace {

constexpr const char* kLinks = kvi::tabelle::kRNRLINK;
constexpr const char* kLinkSatz = kvi::tabelle::kRNRLINKSA;

// The entries of a link of kind `art` (the layout's index: link, kind), in key order, until
// `besuchen(number)` returns true. The status of the last read.
template <class Besuchen>
int LinkEintraegeDurchgehen(CKVI_Window* mask, const LinkEintraege& layout, int32_t link,
                            int32_t art, Besuchen besuchen) {
  Record satz(mask, layout.tabelle, layout.satzart, IndexSchluessel(mask, layout.index));
  satz.FillKey('\0');
  satz.SetKey(0, std::string_view(reinterpret_cast<const char*>(&link), 4));
  satz.SetKey(4, std::string_view(reinterpret_cast<const char*>(&art), 4));
  int status = satz.Read(ISAM_GET_EQUAL);
  // Get next runs on past the link's entries into those of the following key, so link and kind are
  // compared again for each record.
  for (; status == ISAM_OK && Verknuepfung(satz, layout.link) == link &&
         SatzKennzahl(satz, layout.art) == art;
       status = satz.Read(ISAM_GET_NEXT))
    if (besuchen(std::string(satz.Bytes(layout.rechnung, kRechnungsNummerLaenge)))) break;
  // ISAM_OK comes back both when besuchen stopped the walk and when it ran into a foreign record;
  // a caller that must tell them apart keeps its own flag.
  return status;
}

}  // namespace

int RechNrLinkPflegen(CKVI_Window* mask, bool schreiben, int32_t link, std::string& nummer,
                      int32_t& anzahl) {
  Record satz(mask, kLinks, kLinkSatz, IndexSchluessel(mask, "I_RNRL_AUTO"));
  TRECORDFIELD nummerFeld, anzahlFeld;
  if (!satz.FieldByName("D_RNRL_RECHNR", nummerFeld) || !satz.FieldByName("D_RNRL_ANZ", anzahlFeld))
    return ISAM_OK;  // nothing read, as for a record object that could not be made
  satz.FillKey('\0');
  satz.SetKey(0, std::string_view(reinterpret_cast<const char*>(&link), 4));
  // Writing reads first too: Update changes the record fetched here, and a link that does not
  // exist ends with the read's status in both modes.
  if (int status = satz.Read(ISAM_GET_EQUAL); status != ISAM_OK) return status;
  if (!schreiben) {
    nummer = satz.Text(nummerFeld);
    // The number of the link's invoices, which the walk of its entries is measured against: a
    // negative one (a damaged record) refuses the step.
    anzahl = static_cast<int32_t>(SatzAnzahl(satz, anzahlFeld, "Die Zahl der Rechnungen",
                                             kJedeAnzahl, "Verknüpfung " + std::to_string(link))
                                      .Wert());
    return ISAM_OK;
  }
  satz.SetText(nummerFeld.offset, nummerFeld.length, nummer);
  return satz.Update();
}

int AndereRechNrSuchen(CKVI_Window* mask, const LinkEintraege& layout, int32_t link,
                       std::string_view nummer, const std::vector<std::string>& ausgenommen,
                       std::string& ergebnis) {
  bool gefunden = false;
  const int status =
      LinkEintraegeDurchgehen(mask, layout, link, kEigenerEintrag, [&](const std::string& andere) {
        gefunden = andere != nummer && !KuerzelInListe(andere, ausgenommen);
        if (gefunden) ergebnis = andere;
        return gefunden;
      });
  // An ISAM_OK without a find means the walk ended at a foreign record; it becomes
  // ISAM_KEY_NOT_FOUND so that ISAM_OK stands for a filled ergebnis.
  return gefunden ? ISAM_OK : (status == ISAM_OK ? ISAM_KEY_NOT_FOUND : status);
}

int RechNrSammeln(CKVI_Window* mask, const LinkEintraege& layout, int32_t link,
                  std::vector<std::string>& liste, std::string_view nummer) {
  int anzahl = 0;
  LinkEintraegeDurchgehen(mask, layout, link, kStornoEintrag, [&](const std::string& storniert) {
    // A number with several cancellation entries is appended and counted once per entry.
    if (storniert != nummer) {
      liste.push_back(storniert);
      ++anzahl;
    }
    return false;
  });
  return anzahl;
}

bool KuerzelInListe(std::string_view code, const std::vector<std::string>& liste) {
  return std::find(liste.begin(), liste.end(), code) != liste.end();
}

Ausgang LinkNachfolgerSuchen(CKVI_Window* mask, const LinkEintraege& layout, int32_t link,
                             const std::string& nummer, std::string& nachfolger) {
  std::string aktuell;
  int32_t anzahl = 0;
  const int gelesen = RechNrLinkPflegen(mask, false, link, aktuell, anzahl);
  std::vector<std::string> storniert;
  const int n = RechNrSammeln(mask, layout, link, storniert, nummer);
  // The link counts nummer itself, so anzahl - 1 others exist. With 3 invoices and 1 other
  // cancelled, 1 >= 2 is false and the search goes on; with 2 cancelled nothing valid is left. A
  // layout without the fields answers ISAM_OK with anzahl still 0, and 0 >= -1 ends here as well.
  if (gelesen != ISAM_OK || aktuell != nummer || n >= anzahl - 1) return {};

  std::string andere;
  if (AndereRechNrSuchen(mask, layout, link, nummer, storniert, andere) != ISAM_OK) return {};
  if (int status = RechNrLinkPflegen(mask, true, link, andere, anzahl); status != ISAM_OK)
    return Fehler(Schritt::Aendern, status, kLinks);
  // Set after the link was written, so a failed write leaves nachfolger as the caller passed it.
  nachfolger = andere;
  return {};
}

}  // namespace kvi::buchhaltung
