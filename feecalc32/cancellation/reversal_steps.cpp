/*
 * Reverses an invoice's posting, writes a copy of the reversal, and removes the reserve posting
 * and the receivable that belong to the invoice. BuchungsSchritt has to run first: it puts the
 * counter-account and symbol into the invoice, which the revenue step reads, and the reversal's
 * bytes, which KopieSchritt uses up. A step with nothing to do returns an empty result, the same
 * as success; a failure names the step, the status and the table.
 */
#include "feecalc32/cancellation/reversal_steps.h"

#include <algorithm>
#include <string>
#include <utility>

#include "common/gate.h"
#include "common/record_access.h"
#include "feecalc32/fees/rounding.h"
#include "sheetcore/bookkeeping/posting_reversal.h"
#include "sheetcore/bookkeeping/receivables.h"

namespace kvi::storno {

using namespace buchhaltung;

Ausgang BuchungsSchritt(const Auftrag& a, const Tripel& t, Rechnung& r, Lauf& lauf) {
  Record satz(a.mask, t.tabelle, t.satzart, t.schluessel);
  const Stornierung s{r.konto,      r.buchTag, r.zaehler,  a.stornoTag,
                      a.gutschrift, r.betrag,  !a.Modus1()};
  const Storno storno = BuchungStornieren(satz, s);
  // On failure the invoice and the run total stay unchanged.
  if (!storno.Gut()) return MitRechnung(storno, r);
  r.stornoZaehler = storno.zaehler;
  r.gegenkonto = storno.gegenkonto;
  r.symbol = storno.symbol;
  r.ersterBetrag = storno.ersterBetrag;
  // Needs the symbol and counter-account assigned just above; the total grows over the invoices of
  // the run.
  if (r.symbol == "RMZ" && a.AufSonderkonto(r.gegenkonto)) lauf.rmz += r.betrag;
  if (a.kopie) r.stornoSatz = storno.satz;
  return {};
}

Ausgang KopieSchritt(const Auftrag& a, const Tripel& t, Rechnung& r) {
  if (!a.kopie || r.stornoSatz.empty()) return {};
  // Bytes of the reversal as it was inserted (zeros behind a shorter layout).
  std::string storno = std::move(r.stornoSatz);
  // A moved-from string has no guaranteed content, so it is emptied explicitly; a second call then
  // returns at the top.
  r.stornoSatz.clear();  // the copy is written once
  // Extends but does not shorten, so the text field can be cut out in full.
  storno.resize(std::max<std::size_t>(storno.size(), mand3::kText + mand3::kTextLaenge), '\0');
  // Returns views into `storno`, which must not be resized from here on.
  auto teil = [&](int offset, int laenge) {
    return std::string_view(storno).substr(offset, laenge);
  };

  Record kopie(a.mask, t.tabelle, t.satzart, t.schluessel);
  kopie.Fill('\0');
  kopie.SetBytes(mand3son::kBuchung, teil(mand3::kKonto, mand3::kSchluesselLaenge));
  kopie.SetText(mand3son::kAktenzeichen, kAktenzeichenLaenge, a.aktenzeichen);
  kopie.SetBytes(mand3son::kBuchSymbol, teil(mand3::kBuchSymbol, mand3::kSymbolLaenge));
  kopie.SetLong(mand3son::kBeteiligter, r.beteiligter);
  // 0.0 - x keeps an amount of 0 as +0.
  kopie.SetDouble(mand3son::kBetrag, 0.0 - r.betrag);
  kopie.SetDouble(mand3son::kBetragNochmal, 0.0 - r.betrag);
  kopie.SetBytes(mand3son::kBuchDatum, teil(mand3::kBuchDatum, 2));
  kopie.SetBytes(mand3son::kForderung, teil(mand3::kForderungsStatus, mand3::kForderungsLaenge));
  kopie.SetBytes(mand3son::kKennung, "ST");
  kopie.SetBytes(mand3son::kText, teil(mand3::kText, mand3::kTextLaenge));
  kopie.SetLong(mand3son::kEins, 1);
  // Fill left zeros in the day fields, so they are set to "no date" one by one.
  for (int i = 0; i < mand3son::kTageAnzahl; ++i)
    kopie.SetWord(mand3son::kTage + i * mand3son::kTageAbstand, KVI_NO_DATE);
  if (int status = kopie.Insert(); status != ISAM_OK)
    return Fehler(Schritt::Einfuegen, status, t.tabelle);
  return {};
}

Ausgang ReserveSchritt(const Auftrag& a, const Tripel& t, const Rechnung& r) {
  if (r.verrechnung == 0 || a.gutschrift) return {};
  Record satz(a.mask, t.tabelle, t.satzart, t.schluessel);
  BuchungsSchluessel(satz, r.konto, r.buchTag, r.zaehler);
  // The delete acts on the record read here; a missing reserve posting is reported as a read
  // failure.
  if (int status = satz.Read(ISAM_GET_EQUAL); status != ISAM_OK)
    return Fehler(Schritt::Lesen, status, t.tabelle);
  if (int status = satz.Delete(); status != ISAM_OK)
    return Fehler(Schritt::Loeschen, status, t.tabelle);
  return {};
}

Ausgang ForderungsSchritt(const Auftrag& a, const Tripel& t, const Rechnung& r, Lauf& lauf) {
  // Set before the search, so later steps have the table even when no receivable matches.
  lauf.mahn = t;
  Record satz(a.mask, t.tabelle, t.satzart, t.schluessel);
  const double betrag = DezimalRunden(r.betrag, 2);
  Ausgang ausgang;
  // Stops after the first match, whether or not its delete succeeds: of two receivables of 1190.00
  // one remains. No match is no error.
  ForderungenDurchgehen(satz, r.schluessel, [&] {
    // A receivable whose amount is none is not the invoice's.
    const Geprueft<double> gespeichert = SatzZahl(satz, mahn::kBetrag, "Der Betrag");
    if (SatzKennzahl(satz, mahn::kBeteiligter) != r.beteiligter || !gespeichert ||
        DezimalRunden(*gespeichert, 2) != betrag)
      return false;
    if (int status = satz.Delete(); status != ISAM_OK)
      ausgang = Fehler(Schritt::Loeschen, status, t.tabelle);
    return true;
  });
  return ausgang;
}

}  // namespace kvi::storno
