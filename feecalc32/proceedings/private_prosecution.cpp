// KaViKorPrivatklage: the fee mask of private prosecutions (§ 94 BRAGO): the frames of its fee
// rows, their citations, the rows in the cost sheet and their reading back.
#include <algorithm>
#include <string>
#include <vector>

#include "common/gate.h"
#include "feecalc32/fees/frame_fee_citations.h"
#include "feecalc32/proceedings/frame_fee_lines.h"
#include "feecalc32/proceedings/value_fees.h"
#include "maskwin3/maskwin3.h"

namespace kvi::verfahren {

namespace {

// The frame each fee row shows: the private prosecution's own frames I and II, the criminal
// frame of the court's column, its half, or its minimum to half its maximum.
enum class PrivatRahmen { EigenI, EigenII, Straf, HalbStraf, StrafMinHalbMax };
// The first instance (classes 1 to 3) has nine fee rows, the appeal (classes 4 and 5) six.
constexpr PrivatRahmen kErsteInstanzZeilen[9] = {
    PrivatRahmen::EigenI,          PrivatRahmen::EigenII,   PrivatRahmen::EigenII,
    PrivatRahmen::HalbStraf,       PrivatRahmen::HalbStraf, PrivatRahmen::Straf,
    PrivatRahmen::StrafMinHalbMax, PrivatRahmen::EigenII,   PrivatRahmen::Straf,
};
constexpr PrivatRahmen kBerufungZeilen[6] = {
    PrivatRahmen::HalbStraf, PrivatRahmen::Straf,   PrivatRahmen::StrafMinHalbMax,
    PrivatRahmen::Straf,     PrivatRahmen::EigenII, PrivatRahmen::Straf,
};

bool IstErsteInstanz(char klasse) {
  return klasse >= '1' && klasse <= '3';
}
bool IstBerufung(char klasse) {
  return klasse == '4' || klasse == '5';
}
int ZeilenZahl(char klasse) {
  return IstBerufung(klasse) ? 6 : 9;
}
// The row whose amount is per further hearing day.
int TageZeile(char klasse) {
  return IstBerufung(klasse) ? 2 : 6;
}

bool IstPrivatklageZeile(const KostenBlattZeile& zeile) {
  return zeile.Zeichen(kSpalteVerfahren.start) == 'K';
}

PrivatklageZitatFall PrivatklageZitatFallLesen(const Aufruf& a) {
  PrivatklageZitatFall f;
  f.zeile = static_cast<int>(MaskenKennzahl(a.Maske(), kMaske, a.Feld(1)));
  f.klasse = a.Text(2, kMaske, 2).c_str()[0];
  f.tabelleJul = a.Text(3, kMaske, 4) == "JUL";
  f.haft = a.Text(4, kMaske, 2) == "1";
  return f;
}

}  // namespace

// Mode 0: the frames of the fee rows of the court class. The rows the class does not have (every
// row of a class other than '1' to '5') are emptied, and out of custody the highest fee in custody
// is the highest fee (the frames of the class or custody before stood).
// Items: 1 fee-table code (4), 2 region marker (5), 3 region percentage, 4 court class (2), 5
// clients, 6 custody flag (2), 7 office currency (4); written for row k: 8+4k frame text, 9+4k
// lowest fee, 10+4k highest fee, 11+4k highest fee in custody.
int PrivatklageRahmenZeilen(const Aufruf& a) {
  const std::string tabelle = a.Text(1, kMaske, 4);
  const double faktor = RegionsFaktor(a, 2, 3);
  const char klasse = a.Text(4, kMaske, 2).c_str()[0];
  const long auftraggeber = static_cast<int32_t>(
      MaskenAnzahl(a.Maske(), kMaske, a.Feld(5), "Die Zahl der Auftraggeber", kvi::kJedeAnzahl)
          .Wert());
  const bool haft = a.Text(6, kMaske, 2) == "1";
  const std::string waehrung = a.Text(7, kMaske, 4);
  const int zeilenDerKlasse =
      IstErsteInstanz(klasse) || IstBerufung(klasse) ? ZeilenZahl(klasse) : 0;
  for (int k = zeilenDerKlasse; a.Hat(8 + 4 * k); ++k) {
    a.TextSchreiben(8 + 4 * k, kMaske, "");
    for (int i = 9; i <= 11; ++i) a.DoubleSchreiben(i + 4 * k, kMaske, 0.0);
  }
  if (zeilenDerKlasse == 0) return kDone;

  // A DM office prices by the A or N table, any other letter by J; any other office by the EUR
  // table for the letters E and R, by A, N or J converted into EUR for the others.
  const char art = ArtZeichen(GebuehrArtAusTabelle(tabelle));
  const RahmenFassung fassung = waehrung != "DM" && (art == 'E' || art == 'R')
                                    ? RahmenFassung::EUR
                                    : FassungDesBuchstabens(art, RahmenFassung::J);
  const bool umrechnen = waehrung == "EUR" && art != 'E' && art != 'R';
  const Rahmen eigenI = FuerAuftraggeber(PrivatklageRahmenI(fassung), auftraggeber) * faktor;
  const Rahmen eigenII = FuerAuftraggeber(PrivatklageRahmenII(fassung), auftraggeber) * faktor;
  const Rahmen straf =
      FuerAuftraggeber(StrafGebuehrenRahmen(fassung, *SpalteDerKlasse(klasse, art)).rahmen,
                       auftraggeber) *
      faktor;
  const Rahmen halbStraf = Halb(straf);

  const PrivatRahmen* zeilen = IstBerufung(klasse) ? kBerufungZeilen : kErsteInstanzZeilen;
  for (int k = 0; k < ZeilenZahl(klasse); ++k) {
    Rahmen r;
    switch (zeilen[k]) {
      case PrivatRahmen::EigenI:
        r = eigenI;
        break;
      case PrivatRahmen::EigenII:
        r = eigenII;
        break;
      case PrivatRahmen::Straf:
        r = straf;
        break;
      case PrivatRahmen::HalbStraf:
        r = halbStraf;
        break;
      case PrivatRahmen::StrafMinHalbMax:
        r = {straf.min, halbStraf.max};
        break;
    }
    if (umrechnen) r = InEuro(r);
    const RahmenFelder f = RahmenZeigen(r);
    a.TextSchreiben(8 + 4 * k, kMaske, f.text);
    a.DoubleSchreiben(9 + 4 * k, kMaske, f.min);
    a.DoubleSchreiben(10 + 4 * k, kMaske, f.max);
    // In custody every highest fee rises by a quarter (§ 83 III BRAGO).
    a.DoubleSchreiben(11 + 4 * k, kMaske, haft ? f.max + f.max * 25 * 0.01 : f.max);
  }
  return kDone;
}

// Mode 1: the citation of a fee row in two lines of at most 50 characters. A class other than '1'
// to '5' or a row its instance does not have empties both lines.
// Items: 1 citation row (the fee row; in the appeal the fee row plus 1), 2 court class (2), 3
// fee-table code (4), 4 custody flag (2), 5 clients; written: 6 line 1, 7 line 2.
int PrivatklageZitatZweizeilig(const Aufruf& a) {
  PrivatklageZitatFall f = PrivatklageZitatFallLesen(a);
  f.auftraggeber = static_cast<int32_t>(
      MaskenAnzahl(a.Maske(), kMaske, a.Feld(5), "Die Zahl der Auftraggeber", kvi::kJedeAnzahl)
          .Wert());
  ZitatSchreiben(a, PrivatklageZitat(f), 6);
  return kDone;
}

// Mode 8: the citation of a fee row in one line, without the closing provisions, as the mask's
// caption. Nothing happens for a class or row without a citation.
// Items: 1 citation row, 2 court class (2), 3 fee-table code (4), 4 custody flag (2).
int PrivatklageZitatTitel(const Aufruf& a) {
  const std::optional<std::string> zitat = PrivatklageZitatEinzeilig(PrivatklageZitatFallLesen(a));
  if (zitat && a.Maske()) a.Maske()->SetCaption(zitat->c_str());
  return kDone;
}

// Mode 2: the fee rows of a private prosecution into the cost sheet (proceeding letter 'K'); the
// further-days row multiplies its per-day amount by the days (0 to 99, the columns of the row). A
// court class other than 1 to 5, or none, is refused with a box, nothing written. Then the postage
// flat rate (the mask's own where it holds one) and the recalculation. Items: 1 the cost-sheet
// list; 2 replace flag (2; 'V': replace the proceeding's rows, the list in the mask above, else in
// the mask above that); 3 court class (2); 4 flat-rate percentage and 5 maximum, read and written,
// 6 VAT rate, 8 fee-table code, 9 region marker (5), 10 and 11 the flag texts (list window); 12
// office currency (4); 13 changed flag, written; 14 region percentage; 15 custody flag (2); 16
// further hearing days; 17+k the amount of row k; with n rows (9, in the appeal 6): n+17+3k to
// n+19+3k the texts of row k, 4n+17+2k and 4n+18+2k its amount-line texts.
int PrivatklageZeilenSchreiben(const Aufruf& a) {
  const bool ersetzen = ErsetzenVerlangt(a, 2);
  const int fenster = ersetzen ? kDarueber : kZweiDarueber;
  RahmenBlatt blatt(a, fenster, 1, 8, {12, kMaske});
  if (!blatt) return kDone;

  // The court class decides the rows and how the mask reads them back (classes 1 to 3 the first
  // instance, 4 and 5 the appeal): another one, or none, is refused with a box naming it.
  const char klasse = static_cast<char>(
      '0' +
      AnzahlLesen(a.Text(3, kMaske, 2), "Die Gerichtsklasse", {1, 5}, WennLeer::Fehlt).Wert());
  const int tage = static_cast<int>(
      MaskenAnzahl(a.Maske(), kMaske, a.Feld(16), "Die Zahl der Tage", kWeitereTage).Wert());
  std::vector<double> gebuehren;
  for (int k = 0; k < ZeilenZahl(klasse); ++k)
    gebuehren.push_back(
        MaskenZahl(a.Maske(), kMaske, a.Feld(17 + k), "Die Gebühr", kvi::kJedeEndlicheZahl).Wert() *
        (k == TageZeile(klasse) ? std::max(tage, 1) : 1));
  if (!RahmenGebuehrenGueltig(a, gebuehren)) return kDone;
  if (ersetzen) blatt.Ersetzen(IstPrivatklageZeile);

  RahmenMarken marken;
  marken.verfahren = 'K';
  marken.haft = a.Text(15, kMaske, 2) == "1" ? '1' : '0';
  RahmenMarken betragMarken = marken;
  betragMarken.klasse = klasse;
  const int n = ZeilenZahl(klasse);
  for (int k = 0; k < n; ++k) {
    const double betrag =
        MaskenZahl(a.Maske(), kMaske, a.Feld(17 + k), "Die Gebühr", kvi::kJedeEndlicheZahl).Wert();
    if (betrag == 0) continue;
    betragMarken.zeile = static_cast<char>('0' + k);
    betragMarken.tage = k == TageZeile(klasse) ? tage : 0;
    blatt.ZeileSchreiben(a, {n + 17 + 3 * k, 4 * n + 17 + 2 * k}, betrag, marken, betragMarken);
  }
  blatt.Abschliessen(a, {4, 5, 6, 9, 5, 10, 11, 14, 13}, kStrafPostPauschale, true,
                     GebuehrArtAusTabelle(blatt.Tabelle()));
  return kDone;
}

// Mode 3: the amounts of the fee rows and the value-based fees read back from the selected line's
// instance: each private-prosecution amount row to the item of its class and row (the
// further-days row as day count and per-day amount), and each value-based fee row, under the
// value row above it, as an entry of the value-fee list.
// Items: 1 the cost-sheet list (mask above); 2 the value-fee list; written in the first instance:
// 3 to 8 rows 0 to 5, 9 the further days and 10 the per-day amount of row 6, 11 and 12 rows 7 and
// 8; in the appeal: 3 and 4 rows 0 and 1, 5 the further days and 6 the per-day amount of row 2, 7
// to 9 rows 3 to 5.
int PrivatklageZeilenLesen(const Aufruf& a) {
  ListenFeld blatt(a.Maske(), kDarueber, a.Feld(1));
  ListenFeld werte(a.Maske(), kMaske, a.Feld(2));
  if (!blatt) return ListeFehlt(a.Maske(), 1, kDarueber, kFailed);
  if (!werte) return ListeFehlt(a.Maske(), 2, kMaske, kFailed);
  constexpr int kErsteInstanzItem[9] = {3, 4, 5, 6, 7, 8, 9, 11, 12};
  constexpr int kBerufungItem[6] = {3, 4, 5, 7, 8, 9};
  std::string wert(kSpalteWertText.breite, ' ');
  char letzteKlasse = ' ';
  InstanzDurchgehen(a.Maske(), blatt, [&](const KostenBlattZeile& zeile) {
    if (zeile.KennungIst(kennung::kPauschale) && IstPrivatklageZeile(zeile)) {
      const char klasse = zeile.Zeichen(kSpalteGerichtsKlasse.start);
      letzteKlasse = klasse;
      const int k = zeile.Zeichen(kSpalteRahmenZeile.start) - '0';
      const bool erste = IstErsteInstanz(klasse);
      if (k < 0 || k >= (erste ? 9 : 6)) return true;
      const int item = erste ? kErsteInstanzItem[k] : kBerufungItem[k];
      double betrag = zeile.Betrag();
      if (k == (erste ? 6 : 2)) {
        const int tage = static_cast<int>(zeile.Zahl(kSpalteWeitereTage));
        a.LongSchreiben(item, kMaske, tage);
        if (tage > 0) betrag /= tage;
        a.DoubleSchreiben(item + 1, kMaske, betrag);
      } else {
        a.DoubleSchreiben(item, kMaske, betrag);
      }
    } else if (zeile.KennungIst(kennung::kWert)) {
      wert = ZahlFuerSpalte(zeile.Wert(), kSpalteWertText.breite);
    } else if (zeile.KennungIst(kennung::kGebuehr)) {
      const char index = zeile.Zeichen(kSpalteWertGebuehrIndex.start);
      std::optional<double> satz;
      if (IstErsteInstanz(letzteKlasse) && (index == '1' || index == '2'))
        satz = zeile.Zahl(kSpalteSatzZaehler);
      werte.Liste().AddString(
          WertGebuehrEintrag(wert, zeile.Feld(kSpalteGebuehrCode), satz, index).c_str());
    }
    return true;
  });
  return kDone;
}

}  // namespace kvi::verfahren
