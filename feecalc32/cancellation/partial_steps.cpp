#include <algorithm>
#include <string>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/record_access.h"
#include "feecalc32/bookkeeping/revenue_entries.h"
#include "feecalc32/cancellation/partial_cancellation.h"
#include "feecalc32/cancellation/release_steps.h"
#include "feecalc32/cancellation/revenue_step.h"
#include "feecalc32/fees/rounding.h"
#include "sheetcore/bookkeeping/posting_reversal.h"

namespace kvi::storno {

using namespace buchhaltung;

namespace {

// The amounts of the remaining invoice (posting modes other than '1'), from N of the revenue step
// or of the row.
void RestBetraege(Teilstorno& s) {
  Rechnung& r = s.r;
  r.ustSatz = Runden(r.ustSatz);
  s.restNetto = NettoAusBrutto(s.rest, r.ustSatz);
  s.ustGanz = Runden(r.betrag - r.netto);
  s.ustRest = Runden(s.rest - s.restNetto);
  s.storniertNetto = Runden(s.storniert - (s.ustGanz - s.ustRest));
  s.betraege = true;
  if (r.verrechnung == 0) return;
  s.nettoOhneF = Runden(r.netto - r.verrechnung);
  s.restOhneF = Runden(s.restNetto - r.verrechnung);
}

// N of the row: the net of G at the row's rate.
void NettoAusZeile(Teilstorno& s) {
  s.r.netto = NettoAusBrutto(s.r.betrag, Runden(s.r.ustSatz));
}

}  // namespace

std::string VerrechnungAbgelehnt(const Rechnung& r, const std::string& warum) {
  return "Der Verrechnungsbetrag " + DoubleText(r.verrechnung, 1, 2) + " der Rechnung " +
         std::string(TrimEnd(r.nummer)) + " ist " + warum +
         "; so gingen die Buchungen des Grundbuchs nicht auf. Die Rechnung wird nicht "
         "storniert; es wurde nichts geändert.";
}

Ausgang VerrechnungPruefen(const Teilstorno& s) {
  if (s.a.Modus1() || s.r.verrechnung <= s.r.netto) return {};
  Ausgang ausgang;
  ausgang.schritt = Schritt::Abgelehnt;
  ausgang.detail =
      VerrechnungAbgelehnt(s.r, "größer als ihr Nettobetrag " + DoubleText(s.r.netto, 1, 2));
  return ausgang;
}

void BetraegeSichern(Teilstorno& s) {
  if (s.a.Modus1() || s.betraege) return;
  NettoAusZeile(s);
  RestBetraege(s);
}

ZweiteGruppe ZweiteGruppeBerechnen(const Teilstorno& s) {
  const double f = s.r.verrechnung;
  if (f == 0) return {s.restNetto, 0};
  if (s.verrechnungsArt == '1') {
    if (s.storniertNetto > f) return {s.restNetto, 0};
    return {s.nettoOhneF, Runden(f - s.storniertNetto)};
  }
  if (s.storniertNetto > s.nettoOhneF) return {0, s.restNetto};
  return {s.restOhneF, f};
}

Ausgang TeilBuchungsSchritt(Teilstorno& s, const Tripel& t) {
  const Auftrag& a = s.a;
  Rechnung& r = s.r;
  Record satz(a.mask, t.tabelle, t.satzart, t.schluessel);
  const Stornierung stornierung{r.konto,      r.buchTag, r.zaehler,  a.stornoTag,
                                a.gutschrift, r.betrag,  !a.Modus1()};
  const TeilStorno storno = BuchungTeilweiseStornieren(satz, stornierung, s.rest);
  if (!storno.Gut()) return MitRechnung(storno, r);
  r.stornoZaehler = storno.zaehler;
  s.neuZaehler = storno.neuZaehler;
  r.gegenkonto = storno.gegenkonto;
  r.symbol = storno.symbol;
  r.ersterBetrag = storno.ersterBetrag;
  s.forderungsStatus = storno.forderungsStatus;
  if (r.symbol == "RMZ" && a.AufSonderkonto(r.gegenkonto)) s.rmz = s.storniert;
  return {};
}

Ausgang TeilForderungsSchritt(const Teilstorno& s, const Tripel& t) {
  Record satz(s.a.mask, t.tabelle, t.satzart, t.schluessel);
  satz.FillKey('\0');
  satz.SetKey(0, std::string_view(reinterpret_cast<const char*>(&s.forderung), 4));
  if (satz.Read(ISAM_GET_EQUAL) != ISAM_OK) return {};  // no receivable: nothing to reduce
  // Another invoice's receivable, or another debtor's, is not this invoice's to reduce.
  if (satz.Bytes(mahn::kRechnung, mahn::kRechnungsSchluessel) != s.r.schluessel ||
      SatzKennzahl(satz, mahn::kBeteiligter) != s.r.beteiligter)
    return {};
  satz.SetDouble(mahn::kBetrag, s.rest);
  satz.SetWord(mahn::kDatum, s.a.stornoTag);
  satz.SetDouble(mahn::kGesamt, s.rest);
  // A receivable whose court costs or payment is no amount refuses the cancellation.
  const std::string welcher = "Forderung " + std::to_string(s.forderung);
  const double kosten =
      SatzZahl(satz, mahn::kGerichtskosten, "Die Gerichtskosten", kJederBetrag, welcher).Wert();
  const double gezahlt =
      SatzZahl(satz, mahn::kGezahlt, "Der gezahlte Betrag", kJederBetrag, welcher).Wert();
  satz.SetDouble(mahn::kOffen, Runden(s.rest + kosten - gezahlt));
  if (int status = satz.Update(); status != ISAM_OK)
    return Fehler(Schritt::Aendern, status, t.tabelle);
  return {};
}

Ausgang TeilErloesSchritt(Teilstorno& s, const Tripel& t) {
  const Auftrag& a = s.a;
  Rechnung& r = s.r;
  // A posting on the special counter-account keeps its revenue entries, and an invoice without
  // one has none to change: N of the row.
  if (a.AufSonderkonto(r.gegenkonto)) {
    BetraegeSichern(s);
    return {};
  }
  Record satz(a.mask, t.tabelle, t.satzart, t.schluessel);
  const char art = ErloesSuchen(satz, r.nummer, r.beteiligter);
  if (!art) {
    BetraegeSichern(s);
    return {};
  }
  r.art = art;
  const std::string gefunden(satz.Bytes(0, satz.Length()));
  // The reversing entry takes no more than the earlier reversals of the kind left (a take-back
  // from the debtor may have reversed it whole).
  const ErloesStand stand = ErloesStandLesen(satz);
  if (stand.beschaedigt) return ErloesBeschaedigt(satz);
  ErloesSuchen(satz, r.nummer, r.beteiligter);

  // The counting entry: the first of the kind with D_ESTO 0.
  bool zaehlend = false;
  ErloeseDurchgehen(satz, [&] {
    zaehlend = SatzKennzahl(satz, hono::kStorno) == kEigener;
    return zaehlend;
  });
  // The net amount of the counting entry is written anew: an entry whose amounts are no amounts
  // stops the invoice.
  if (zaehlend && !ErloesBetraegeGueltig(satz)) return ErloesBeschaedigt(satz);
  r.netto = zaehlend ? *ErloesBetrag(satz, hono::kNetto) : 0;
  if (!a.Modus1()) {
    // Without N of a counting entry, N of the row.
    if (r.netto == 0) NettoAusZeile(s);
    RestBetraege(s);
    // Only the counting entry takes the remaining net amount; without one no entry is changed.
    if (zaehlend) {
      satz.SetDouble(hono::kNetto, s.restNetto);
      if (int status = satz.Update(); status != ISAM_OK)
        return Fehler(Schritt::Aendern, status, t.tabelle);
    }
  }

  const double storniert = stand.brutto > 0 && stand.storniert != 0
                               ? std::max(0.0, std::min(s.storniert, stand.Rest()))
                               : s.storniert;
  if (storniert == 0) return {};
  Record eintrag(a.mask, t.tabelle, t.satzart, t.schluessel);
  eintrag.Clear();
  eintrag.SetBytes(hono::kArt,
                   std::string_view(gefunden).substr(hono::kArt, 1 + kRechnungsNummerLaenge));
  eintrag.SetLong(hono::kStorno, kStorniert);
  eintrag.SetLong(hono::kBeteiligter, r.beteiligter);
  eintrag.SetBytes(hono::kKonto, std::string_view(gefunden).substr(hono::kKonto, 4));
  eintrag.SetDouble(hono::kBrutto, storniert);
  eintrag.SetDouble(hono::kNetto, 0.0);
  eintrag.SetDouble(hono::kZweitesNetto, 0.0);
  eintrag.SetDouble(hono::kViertesBetrag, 0.0);
  eintrag.SetWord(hono::kDatum, a.stornoTag);
  for (const auto& [offset, laenge] : {std::pair{hono::kAnwalt, grundb::kKuerzelLaenge},
                                       std::pair{hono::kReferat, grundb::kReferatLaenge},
                                       std::pair{hono::kNummer2000, hono::kNummer2000Laenge}})
    eintrag.SetBytes(offset, std::string_view(gefunden).substr(offset, laenge));
  eintrag.SetText(hono::kAdresse, hono::kAdressLaenge, a.adresse);
  if (int status = eintrag.Insert(); status != ISAM_OK)
    return Fehler(Schritt::Einfuegen, status, t.tabelle);
  return {};
}

Ausgang TeilReserveSchritt(Teilstorno& s, const Tripel& t) {
  const Rechnung& r = s.r;
  if (r.verrechnung == 0) return {};
  BetraegeSichern(s);
  if (Ausgang e = VerrechnungPruefen(s); !e.Gut()) return e;
  Record satz(s.a.mask, t.tabelle, t.satzart, t.schluessel);
  BuchungsSchluessel(satz, r.konto, r.buchTag, r.zaehler);
  if (int status = satz.Read(ISAM_GET_EQUAL); status != ISAM_OK)
    return Fehler(Schritt::Lesen, status, t.tabelle);
  double betrag =
      SatzZahl(satz, mand3::kZweiterBetrag, "Der zweite Betrag", kJederBetrag,
               "Konto " + std::to_string(r.konto) + ", Buchung " + std::to_string(r.zaehler))
          .Wert();
  // What the cancellation settles of the offset, decided on the net part as the second group's
  // offset: the reserve loses it and never grows.
  double verrechnet = 0;
  if (s.verrechnungsArt == '1')
    verrechnet = s.storniertNetto;
  else if (s.storniertNetto > s.nettoOhneF)
    verrechnet = s.storniertNetto - s.nettoOhneF;
  if (verrechnet > 0) betrag -= verrechnet;
  betrag = Runden(betrag);
  if (int status = satz.Delete(); status != ISAM_OK)
    return Fehler(Schritt::Loeschen, status, t.tabelle);
  if (!(betrag > 0)) return {};
  // The reserve moves to the line of the posting booked anew.
  satz.SetWord(mand3::kBelegDatum, s.a.stornoTag);
  satz.SetWord(mand3::kZaehler, s.neuZaehler);
  satz.SetDouble(mand3::kZweiterBetrag, betrag);
  satz.SetWord(mand3::kBuchDatum, s.a.stornoTag);
  satz.SetBytes(mand3::kForderungsStatus, s.forderungsStatus);
  if (int status = satz.Insert(); status != ISAM_OK)
    return Fehler(Schritt::Einfuegen, status, t.tabelle);
  return {};
}

Ausgang TeilZuordnungsSchritt(const Teilstorno& s, const Tripel& t) {
  if (!s.zuordnungen) return {};
  const Tripel buchungen = TripelAb(s.a.args, 3);
  Record zuordnung(s.a.mask, t.tabelle, t.satzart, t.schluessel);
  Record buchung(s.a.mask, buchungen.tabelle, buchungen.satzart, buchungen.schluessel);
  bool zurueck = false;
  return ZuordnungenAufheben({zuordnung, buchung}, s.r.nummer, zurueck);
}

}  // namespace kvi::storno
