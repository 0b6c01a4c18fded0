// KaViKorStrafsache, the modes of the social-court fee mask (§ 116 BRAGO): the frames of its three
// fee rows with their middle fees, the citation, the rows in the cost sheet and their reading
// back.
#include <cctype>
#include <string>

#include "common/gate.h"
#include "feecalc32/fees/frame_fee_citations.h"
#include "feecalc32/fees/rounding.h"
#include "feecalc32/proceedings/frame_fee_lines.h"

namespace kvi::verfahren {

namespace {

// The three fee rows by their letters (column 86 of their rows).
constexpr char kSozialZeilen[3] = {'V', 'Z', 'E'};

// The rows of the social-court mask: a court letter in column 87 and a row letter in column 86
// (fine proceedings of class 'S' also carry an 'S' in column 87, but their own letter in 86).
bool IstSozialZeile(const KostenBlattZeile& zeile) {
  const char gericht = zeile.Zeichen(kSpalteGerichtsKlasse.start);
  const char reihe = zeile.Zeichen(kSpalteVerfahren.start);
  return (gericht == 'S' || gericht == 'L' || gericht == 'B') &&
         (reihe == 'V' || reihe == 'Z' || reihe == 'E');
}

// The court letter of the social-court mask as it is read: a lower-case letter as its upper
// case ('l' is 'L'), a blank for an empty field.
char GerichtsBuchstabe(const Aufruf& a, int item) {
  const std::string text = a.Text(item, kMaske, 2);
  return text.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
}

}  // namespace

// Mode 13: the frames of the three fee rows and their middle fees (a lower-case court letter
// counts as its upper case). A court letter other than 'S', 'L', 'B' empties the rows.
// Items: 1 court letter (2), 2 fee-table code (4), 3 region marker (5), 4 region percentage, 5
// office currency (4), 6 clients; written for row k = 0 to 2: 7+4k frame text, 8+4k lowest fee,
// 9+4k highest fee, 10+4k middle fee.
int SozialRahmenZeilen(const Aufruf& a) {
  const char gericht = GerichtsBuchstabe(a, 1);
  const std::string tabelle = a.Text(2, kMaske, 4);
  const double faktor = RegionsFaktor(a, 3, 4);
  const std::string waehrung = a.Text(5, kMaske, 4);
  const long auftraggeber = static_cast<int32_t>(
      MaskenAnzahl(a.Maske(), kMaske, a.Feld(6), "Die Zahl der Auftraggeber", kvi::kJedeAnzahl)
          .Wert());
  // An EUR office on a DM table prices by the DM frames and converts them.
  const bool umrechnen = waehrung == "EUR" && tabelle != "EUR";
  const std::optional<Rahmen> rahmen = SozialRahmen(waehrung == "DM" || umrechnen, gericht);
  if (!rahmen) {
    // No frames for another court: the rows are emptied, rather than showing another court's.
    for (int k = 0; k < 3; ++k) {
      if (a.Hat(7 + 4 * k)) a.TextSchreiben(7 + 4 * k, kMaske, "");
      for (int i = 8 + 4 * k; i <= 10 + 4 * k; ++i)
        if (a.Hat(i)) a.DoubleSchreiben(i, kMaske, 0);
    }
    return kDone;
  }

  Rahmen voll = FuerAuftraggeber(*rahmen, auftraggeber);
  Rahmen halb = Halb(voll);
  double erhoeht = voll.max + halb.max;
  voll = voll * faktor;
  halb = halb * faktor;
  erhoeht *= faktor;
  if (umrechnen) {
    voll = InEuro(voll);
    halb = InEuro(halb);
    erhoeht = InEuro(erhoeht);
  }
  // Frames that reach 1000 show their highest fees in 8 characters, the others in 6.
  const bool breit = voll.min >= 1000 || voll.max >= 1000 || erhoeht >= 1000;
  const Rahmen zeilen[3] = {voll, halb, {voll.min, erhoeht}};
  for (int k = 0; k < 3; ++k) {
    const RahmenFelder f = RahmenZeigen(zeilen[k], breit ? 8 : 6);
    const double mitte = CentRunden((zeilen[k].min + zeilen[k].max) * 0.5);
    a.TextSchreiben(7 + 4 * k, kMaske, f.text);
    a.DoubleSchreiben(8 + 4 * k, kMaske, f.min);
    a.DoubleSchreiben(9 + 4 * k, kMaske, f.max);
    a.DoubleSchreiben(10 + 4 * k, kMaske, mitte);
  }
  return kDone;
}

// Mode 14: the citation of a fee row (a lower-case court letter counts as its upper case).
// An unknown court or row letter empties it.
// Items: 1 court letter (2), 2 row letter (2), 3 clients; written: 4 the citation.
int SozialZitatSchreiben(const Aufruf& a) {
  const std::optional<std::string> zitat =
      SozialZitat(GerichtsBuchstabe(a, 1), a.Text(2, kMaske, 2).c_str()[0],
                  MaskenKennzahl(a.Maske(), kMaske, a.Feld(3)));
  // An unknown court or row letter has no citation: the field is emptied, rather than keeping
  // the citation of the letters before.
  a.TextSchreiben(4, kMaske, zitat ? *zitat : std::string());
  return kDone;
}

// Mode 15: the fee rows of a social-court proceeding into the cost sheet, the postage flat rate
// (the mask's own where it holds one) and the recalculation.
// Items: 1 the cost-sheet list; 2 court letter (2); 3 to 5 the amounts of rows 0 to 2; 6+3l to
// 8+3l the texts of row l; 15+l its amount-line text; 18 flat-rate percentage and 19 maximum,
// read and written (list window); 20 VAT rate, 22 fee-table code, 23 region marker, 24 and 25 the
// flag texts, 29 office currency (list window); 26 changed flag, written; 27 region percentage;
// 28 replace flag (2; 'V': replace the proceeding's rows, the list in the mask above, else in the
// mask above that).
int SozialZeilenSchreiben(const Aufruf& a) {
  const bool ersetzen = ErsetzenVerlangt(a, 28);
  const int fenster = ersetzen ? kDarueber : kZweiDarueber;
  // The list and the flat-rate fields of the window the replace flag chooses.
  // KaViKorStrafsache 15 replacing in the mask above, and adding to the mask above that.
  static constexpr Erklaerung kErsetzen{Nahme::Eingabe, "^L1 ^F18-19 G26"};
  static constexpr Erklaerung kAnhaengen{Nahme::Eingabe, "^^L1 ^^F18-19 G26"};
  UnterModusErklaeren(ersetzen ? kErsetzen : kAnhaengen);
  RahmenBlatt blatt(a, fenster, 1, 22, {29, fenster});
  // Without the list the call does nothing, and declares so.
  static constexpr Erklaerung kOhneListe{Nahme::Nichts, ""};
  if (!blatt) {
    UnterModusErklaeren(kOhneListe);
    return kDone;
  }
  if (!RahmenGebuehrenGueltig(
          a,
          {MaskenZahl(a.Maske(), kMaske, a.Feld(3), "Die Gebühr", kvi::kJedeEndlicheZahl).Wert(),
           MaskenZahl(a.Maske(), kMaske, a.Feld(4), "Die Gebühr", kvi::kJedeEndlicheZahl).Wert(),
           MaskenZahl(a.Maske(), kMaske, a.Feld(5), "Die Gebühr", kvi::kJedeEndlicheZahl).Wert()}))
    return kDone;
  // The court letter marks the rows (mode 16 reads them back by it, a replacement finds them by
  // it): none is refused with a box, a lower-case one counts as its upper case, and one other
  // than 'S', 'L', 'B' is refused naming it (an 'l' once wrote rows that neither knew, and a
  // replacement doubled them).
  RahmenMarken marken;
  MarkeVerlangen(a, 2, 1, "Das Gericht");
  marken.klasse = GerichtsBuchstabe(a, 2);
  if (marken.klasse != 'S' && marken.klasse != 'L' && marken.klasse != 'B')
    return Verweigern(a.Maske(),
                      "Das Gericht \"" + a.Text(2, kMaske, 2) +
                          "\" ist keines der Sozialgerichtsbarkeit (S, L oder B). Es wurde nichts "
                          "geändert.",
                      kFailed, "Fehler");
  if (ersetzen) blatt.Ersetzen(IstSozialZeile);

  for (int l = 0; l < 3; ++l) {
    const double betrag =
        MaskenZahl(a.Maske(), kMaske, a.Feld(3 + l), "Die Gebühr", kvi::kJedeEndlicheZahl).Wert();
    if (betrag == 0) continue;
    marken.verfahren = kSozialZeilen[l];
    blatt.ZeileSchreiben(a, {6 + 3 * l, 15 + l, false}, betrag, marken, marken);
  }
  blatt.Abschliessen(a, {18, 19, 20, 23, 2, 24, 25, 27, 26}, kSozialPostPauschale, true,
                     GebuehrArtDerBragoTabelle(blatt.Tabelle()));
  return kDone;
}

// Mode 16: the court letter or the amounts of the fee rows read back from the social-court
// amount rows of the selected line's instance; a letter or row the instance does not have gives
// an empty letter or the amount 0 (the figures of the instance read before stood).
// Items: 1 0 (the list in this mask; the court letter) or another number (the list in the mask
// above; the amounts); 2 the cost-sheet list; written: 3 the court letter, or 3 to 5 the amounts
// of the rows 'V', 'Z', 'E'.
int SozialZeilenLesen(const Aufruf& a) {
  const bool betraege = MaskenKennzahl(a.Maske(), kMaske, a.Feld(1)) != 0;
  ListenFeld liste(a.Maske(), betraege ? kDarueber : kMaske, a.Feld(2));
  if (!liste) return ListeFehlt(a.Maske(), 2, betraege ? kDarueber : kMaske, kFailed);
  if (betraege)
    for (int k = 0; k < 3; ++k) a.DoubleSchreiben(3 + k, kMaske, 0.0);
  else
    a.TextSchreiben(3, kMaske, "");
  InstanzDurchgehen(a.Maske(), liste, [&](const KostenBlattZeile& zeile) {
    if (!zeile.KennungIst(kennung::kPauschale) || !IstSozialZeile(zeile)) return true;
    if (!betraege) {
      a.TextSchreiben(3, kMaske, std::string(1, zeile.Zeichen(kSpalteGerichtsKlasse.start)));
      return false;
    }
    const char reihe = zeile.Zeichen(kSpalteVerfahren.start);
    for (int k = 0; k < 3; ++k)
      if (kSozialZeilen[k] == reihe) a.DoubleSchreiben(3 + k, kMaske, zeile.Betrag());
    return true;
  });
  return kDone;
}

}  // namespace kvi::verfahren
