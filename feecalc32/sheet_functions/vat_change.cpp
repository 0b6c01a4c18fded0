// A new VAT rate in a final invoice: the increase of the VAT on advance and interim invoices
// issued at another rate, and the VAT lines rewritten with the new rate; the removal of the
// lines of one kind together with the rows that belong to them.
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "common/blanks.h"
#include "common/gate.h"
#include "feecalc32/fees/rounding.h"
#include "feecalc32/sheet_functions/sheet_functions.h"
#include "sheetcore/sheet_line/counted_place.h"

namespace kvi::funktion {

namespace {

using namespace vorschuss;

// True when the line's text begins with one of `anfaenge`.
bool BeginntMit(const KostenBlattZeile& zeile, std::initializer_list<std::string_view> anfaenge) {
  for (std::string_view anfang : anfaenge)
    if (zeile.Sicht().starts_with(anfang)) return true;
  return false;
}

bool ZifferEinsOderZwei(const KostenBlattZeile& zeile) {
  return zeile.ZeilenNummer() == '1' || zeile.ZeilenNummer() == '2';
}

// How many rows above line `i` leave the sheet with it when lines of code `code` are removed
// (-1: the line itself stays). The mask names the code of the lines to remove: they are chosen by
// it, not by their class.
int ZeilenDarueber(const ListenFeld& blatt, int i, std::string_view code) {
  using namespace kennung;
  const KostenBlattZeile zeile = blatt.Zeile(i);
  const KostenBlattZeile darueber = blatt.Zeile(i - 1);
  const KostenBlattZeile zweiDarueber = blatt.Zeile(i - 2);
  if (code == kGerichtskosten || code == kFremdgeld) {
    const std::string_view marke = zeile.Feld(kSpalteBuchungMarke);
    if (marke == marke::kMandant3Verteilt) return 1;
    if (marke == "     P") return ZifferEinsOderZwei(zeile) ? 1 : 0;
    return -1;
  }
  if (code == kRechnungAbzug || code == kRechnungOffen || code == kRechnungMwst) {
    if (zeile.Feld(kSpalteMarke) == marke::kMandant3)
      return BeginntMit(zweiDarueber, {"Abzüglich", "Zuzüglich", "Zzgl."}) ? 2 : 1;
    return ZifferEinsOderZwei(zeile) ? 1 : 0;
  }
  if (code == kQuote || code == kProzent) {
    // The empty row above a share line, and the sub-total it was taken of.
    if (darueber.Zeichen(0) != ' ') return 0;
    return BeginntMit(zweiDarueber, {"Zwischensumme"}) ? 3 : 1;
  }
  if (code == kAuslagenAbzug) {
    if (!darueber.KennungIst(kGebuehrAbzug)) return 0;
    return BeginntMit(zweiDarueber, {"Abzüglich", "Zuzüglich"}) ? 2 : 1;
  }
  return -1;
}

// The VAT line with the rate `satz`: the rate's text (19,00 or 7,00) in place of the old one,
// the rest of the old text behind it, the columns from 51 on where they were, and a
// provisional amount at the new rate that the recalculation replaces.
KostenBlattZeile MwstZeileMitSatz(const KostenBlattZeile& alt, double alterSatz, double satz,
                                  const std::string& waehrung) {
  KostenBlattZeile neu;
  constexpr int kBehalten = 51;  // the columns from here on stay in place
  neu.FeldSetzen({kBehalten, kZeilenLaenge - kBehalten}, alt.Sicht().substr(kBehalten));
  const std::size_t alteBreite = alterSatz < 10 ? 4 : 5;
  const std::string text =
      DoubleText(satz, satz < 10 ? 4 : 5, 2) +
      std::string(alt.Sicht().substr(alteBreite, kSpalteText.breite - alteBreite));
  neu.FeldSetzen(kSpalteText, text);
  const double alterBetrag = alt.Betrag();
  double betrag = satz == 0 ? 0 : Runden(std::fabs(alterBetrag) * satz / 100);
  if (alterBetrag < 0) betrag = -betrag;
  KostenBlattZeileBilden(neu, betrag, kennung::kMwst, "0", "BETRAG", waehrung.c_str(), 0);
  return neu;
}

// A new VAT rate from a mask field, checked where it enters: a number from 0 to 100 (the text
// the field shows is read, so that an empty field or one that holds no number is refused rather
// than taken as 0 %); otherwise a box and none.
std::optional<double> NeuerSatz(const Aufruf& a, int item) {
  const Geprueft<double> satz =
      ZahlLesen(a.Text(item, kE, 40), "Der Mehrwertsteuersatz", kProzentsatz, WennLeer::Fehlt);
  if (!satz) {
    AblehnungMelden(a.Maske(), satz.Fehler());
    return std::nullopt;
  }
  return *satz;
}

}  // namespace

// Mode 26: the VAT increase of the taken advance and interim invoices ('X' at column 76) whose
// rate differs from the new one, before the selected position: once the underline, the
// sub-total of the instance down to the selection and the heading "Zzgl.
// Umsatzsteuer-Erhöhung auf <rate> %", then for each invoice its title row and the row "vom
// <date> (<net> <currency>)" with the VAT at the new rate less the VAT at the old. The list
// line learns the increase ('X' at 157, the amount at 158) and the increase on what was paid
// on it (170). An invoice that the sheet raised already (an "aREMW" row with its number at 107)
// is taken once: it gets no rows again, only its list line learns the increase again where a
// list filled afresh has lost it. The instance is recomputed when lines follow, and the selected
// line stays selected. A rate that is no number or lies outside 0 to 100 is refused; without a
// selected line nothing happens; a call that finds no invoice left to raise changes nothing in
// the sheet and says so.
// Items (E): 1 sheet list, 2 invoice list, 3 flat-rate percentage, 4 new VAT rate (double),
// 5 region marker, 6 flat-rate-with-factor flag, 7 flat-rate maximum, 8 table code,
// 9 flat-rate-base flag, 10 region percentage, 11 currency.
int MwstErhoehung(const Aufruf& a) {
  ListenFeld blatt(a.Maske(), kE, a.Feld(1));
  ListenFeld rechnungen(a.Maske(), kE, a.Feld(2));
  if (!blatt || !rechnungen) return kDone;
  const std::optional<double> neuerSatz = NeuerSatz(a, 4);
  if (!neuerSatz) return kDone;
  const double satz = *neuerSatz;
  const std::string waehrung = a.Text(11, kE, 4);
  const fuellen::Einfuegepunkt p = fuellen::EinfuegepunktLesen(blatt);
  if (p.S < 0) return kDone;
  // Behind the end sum the rows would stand where no sum counts them: they go before it.
  const int vor = VorDerEndsumme(blatt, p.S - p.R);
  const int anfang = InstanzVor(a, blatt, vor);
  const double zwischensumme = ZeilenBetraegeSummieren(a.Maske(), blatt.Info(), anfang, vor);

  static constexpr NachrechnenPosten kPosten = {{3, kE},  {7, kE},           {4, kE}, {5, kE},
                                                {6, kE},  {8, kE},           {9, kE}, {10, kE},
                                                {11, kE}, fuellen::kOhneFlag};
  // An amount of the invoice list is read as each invoice's rows go in and its line learns the
  // increase: one that is no number, or a figure the recalculation refuses, refuses the mode,
  // and sheet and invoice list are put back as they were.
  Uebernommen imBlatt(blatt.Liste(), herkunft::kMwstErhoehung);
  ZeilenEinfuegen einfuegen(blatt, vor);
  for (int i = 0; i < rechnungen.Anzahl(); ++i) {
    Listenzeile zeile(rechnungen.Liste(), i, kPuffer);
    const double alterSatz = zeile.Zahl(kMwstSatz);
    if (zeile.Zeichen(kUebernommen.start) != 'X' ||
        RoundDecimal(alterSatz, 2) == RoundDecimal(satz, 2))
      continue;
    const std::string nummer = zeile.Feld(kNummer);
    const double netto = zeile.Zahl(kBetrag);
    const double erhoehung = Runden(MwstBetrag(netto, satz) - MwstBetrag(netto, alterSatz));
    const double gezahlt = zeile.Zahl(kGezahlt);
    double aufZahlungen = 0;
    if (gezahlt > 0) {
      const double nettoGezahlt = NettoAusBrutto(gezahlt, alterSatz);
      aufZahlungen = Runden(MwstBetrag(nettoGezahlt, satz) - (gezahlt - nettoGezahlt));
    }
    const bool neu = imBlatt.Nehmen(nummer);
    if (zeile.Zeichen(kErhoehungMarke.start) != 'X') {
      zeile.ZeichenSetzen(kErhoehungMarke.start, 'X');
      zeile.ZahlSetzen(kErhoehung, erhoehung);
      zeile.ZahlSetzen(kErhoehungZahlung, aufZahlungen);
      ListenzeileErsetzen(rechnungen.Liste(), i, zeile);
    }
    if (!neu) continue;
    if (einfuegen.Anzahl() == 0) {
      ZwischensummeEinfuegen(einfuegen, zwischensumme, waehrung);
      einfuegen.Einfuegen(Reihe("Zzgl. Umsatzsteuer-Erhöhung auf " + DoubleText(satz, 1, 2) + " %",
                                kennung::kText, '0'));
    }
    einfuegen.Einfuegen(Reihe(RechnungsTitel(zeile.Zeichen(kArt.start)) + nummer,
                              KennungGross(kennung::kRechnungMwst), '0'));
    std::string nettoText = zeile.Feld(kBetrag);
    nettoText.erase(0, nettoText.find_first_not_of(' '));
    KostenBlattZeile betrag =
        Reihe("vom " + zeile.Feld(kDatum) + " (" + nettoText + " " + waehrung + ")",
              kennung::kRechnungMwst, '1', "BETRAG", erhoehung, waehrung);
    betrag.FeldSetzen(kSpalteMarke, marke::kMandant3);
    betrag.FeldSetzen(kSpalteZahlDatum, zeile.Feld(kDatum));
    betrag.FeldSetzen(kSpalteZahlSchluessel, zeile.Feld(kSatzNummer));
    betrag.FeldSetzen(kSpalteBezug, nummer);
    einfuegen.Einfuegen(betrag);
  }
  if (einfuegen.Anzahl() == 0) {
    // Only informs: the rows of the invoice list carry their increase all the same.
    HinweisMelden(a.Maske(), "Keine übernommene Rechnung hat eine noch nicht erhöhte Umsatzsteuer.",
                  "Systemmeldung", MB_OK | MB_ICONWARNING);
    return kDone;
  }

  const NachDenNeuen danach = NachDenNeuenZeilen(blatt, einfuegen, p, vor);
  fuellen::Nachrechnen(a, blatt, danach.rechnen, kPosten);
  blatt.Liste().SetSelIndex(danach.auswahl);
  return kDone;
}

// Mode 20: every line of a code leaves the sheet with the rows that belong to it: invoices
// deducted or added and VAT increases with their title rows (and the heading above the first),
// court costs and money held for others taken from postings with their text rows, share lines
// with their empty row and the sub-total they were taken of, subtracted expenses with their fee
// row and heading. The code "pMWST" instead rewrites the VAT lines with a new rate (refused when
// it is no number or lies outside 0 to 100). Each instance that changed is recomputed once;
// then the last line is selected.
// Items (E): 1 sheet list, 2 line code (literal), 3 flat-rate percentage, 4 flat-rate maximum,
// 5 new VAT rate (double), 6 region marker, 7 flat-rate-with-factor flag, 8 table code,
// 9 flat-rate-base flag, 10 region percentage, 11 currency.
int ZeilenEinerArtEntfernen(const Aufruf& a) {
  ListenFeld blatt(a.Maske(), kE, a.Feld(1));
  if (!blatt) return kDone;
  const std::string code = a.Literal(2);
  const std::string waehrung = a.Text(11, kE, 4);
  double satz = 0;
  if (code == kennung::kMwst) {
    const std::optional<double> neuerSatz = NeuerSatz(a, 5);
    if (!neuerSatz) return kDone;
    satz = *neuerSatz;
  }
  static constexpr NachrechnenPosten kPosten = {{3, kE},  {4, kE},           {5, kE}, {6, kE},
                                                {7, kE},  {8, kE},           {9, kE}, {10, kE},
                                                {11, kE}, fuellen::kOhneFlag};
  // Rows leave or change and instances are recomputed one after the other: a refusal on the
  // way (a rate of the sheet that is no number, a figure of the recalculation) puts the whole
  // sheet back as it was.
  InstanzweiseNachrechnen nachrechnen(a, blatt, kPosten);
  for (int i = 0; i < blatt.Anzahl();) {
    const KostenBlattZeile zeile = blatt.Zeile(i);
    if (zeile.KennungIst(kennung::kInstanz)) nachrechnen.Instanz();
    if (!zeile.KennungIst(code)) {
      ++i;
      continue;
    }
    if (code == kennung::kMwst) {
      const double alterSatz = zeile.Zahl(kSpalteMwstSatz);
      if (RoundDecimal(satz, 2) != RoundDecimal(alterSatz, 2)) {
        ZeileErsetzen(blatt.Liste(), i, MwstZeileMitSatz(zeile, alterSatz, satz, waehrung));
        nachrechnen.Geaendert(i);
      }
      ++i;
      continue;
    }
    const int darueber = ZeilenDarueber(blatt, i, code);
    if (darueber < 0) {
      ++i;
      continue;
    }
    const int erste = std::max(i - darueber, 0);
    for (int k = i; k >= erste; --k) blatt.Liste().DeleteString(k);
    // A share line without its empty row goes alone and changes no sum of the instance.
    const bool aenderung =
        !(darueber == 0 && (code == kennung::kQuote || code == kennung::kProzent));
    // The line above the removed rows still belongs to their instance (the rows may have been
    // the last ones before the next instance's header).
    if (aenderung) nachrechnen.Geaendert(std::max(erste - 1, 0));
    i = erste;
  }
  nachrechnen.Abschliessen();
  blatt.Liste().SetSelIndex(0);
  blatt.Liste().SetSelIndex(blatt.Anzahl() - 1);
  return kDone;
}

}  // namespace kvi::funktion
