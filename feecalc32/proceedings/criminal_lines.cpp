// KaViKorStrafsache: the fee rows of criminal and fine proceedings and of clemency matters
// written into the lawyer's cost sheet, and the proceeding's settings and amounts read back.
#include <algorithm>
#include <string>
#include <vector>

#include "common/gate.h"
#include "feecalc32/proceedings/frame_fee_lines.h"

namespace kvi::verfahren {

namespace {

// The proceeding letters of column 86 and their kind words: chosen defender, court-appointed
// defender, joint plaintiff, private prosecution, fine proceedings, clemency.
struct Verfahren {
  char buchstabe;
  const char* art;
};
constexpr Verfahren kVerfahren[] = {
    {'W', "Wahlverteidiger"}, {'P', "Pflichtverteidiger"}, {'N', "Nebenklage"},
    {'K', "Privatklage"},     {'B', "Bußgeldsache"},       {'G', "Gnadensache"},
};

// The rows of the criminal-case mask (every proceeding letter but the private prosecution's).
bool IstStrafZeile(const KostenBlattZeile& zeile) {
  const char v = zeile.Zeichen(kSpalteVerfahren.start);
  return v == 'W' || v == 'P' || v == 'N' || v == 'G' || v == 'B';
}

}  // namespace

// Mode 6: the fee rows of a criminal or fine proceeding into the cost sheet. Row 0 only in the
// first instance and in the appeal on points of law; a row of amount 0 writes no lines; the
// further hearing days of row 3 (0 to 99, the columns of the row) multiply its per-day amount.
// An empty proceeding kind, court class or (in fine proceedings) defender kind is refused with a
// box naming it, nothing written. Then the postage flat rate and the recalculation.
// Items: 1 the cost-sheet list; 2 instance text (19); 3 to 8 the amounts of rows 0 to 5; 9-11 the
// texts of row 0 in the first instance, else 12+3l to 14+3l those of row l; 30+2l and 31+2l the
// amount-line texts of row l; 42 further hearing days; 43 flat-rate percentage and 44 maximum,
// written (list window); 45 VAT rate, 47 fee-table code, 48 region marker, 49 and 50 the flag
// texts, 58 office currency (list window); 51 changed flag, written; 52 region percentage; 53
// replace flag (2; 'V': replace the proceeding's rows, the list in the mask above, else in the
// mask above that); 54 proceeding letter, 55 fine-proceedings defender letter (19); 56 court
// class (2); 57 custody flag (2).
int StrafZeilenSchreiben(const Aufruf& a) {
  const bool ersetzen = ErsetzenVerlangt(a, 53);
  const int fenster = ersetzen ? kDarueber : kZweiDarueber;
  // The list and the flat-rate fields of one window, the one the replace flag chooses: the
  // other window's are no output of the call.
  // KaViKorStrafsache 6 replacing in the mask above, and adding to the mask above that.
  static constexpr Erklaerung kErsetzen{Nahme::Eingabe, "^L1 ^F43-44 G51"};
  static constexpr Erklaerung kAnhaengen{Nahme::Eingabe, "^^L1 ^^F43-44 G51"};
  UnterModusErklaeren(ersetzen ? kErsetzen : kAnhaengen);
  RahmenBlatt blatt(a, fenster, 1, 47, {58, fenster});
  // Without the list the call does nothing, and declares so.
  static constexpr Erklaerung kOhneListe{Nahme::Nichts, ""};
  if (!blatt) {
    UnterModusErklaeren(kOhneListe);
    return kDone;
  }

  const std::string instanz = a.Text(2, kMaske, 19);
  const bool ersteInstanz = instanz.starts_with("1.Rechtszug");
  const bool mitZeileNull = ersteInstanz || instanz.starts_with("Rechtsbeschwerdeve");
  // The further hearing days as the two columns of a row hold them: never negative, at most 99.
  const int tage = static_cast<int>(
      MaskenAnzahl(a.Maske(), kMaske, a.Feld(42), "Die Zahl der Tage", kWeitereTage).Wert());
  std::vector<double> gebuehren;
  for (int l = mitZeileNull ? 0 : 1; l < 6; ++l)
    gebuehren.push_back(
        MaskenZahl(a.Maske(), kMaske, a.Feld(3 + l), "Die Gebühr", kvi::kJedeEndlicheZahl).Wert() *
        (l == 3 ? std::max(tage, 1) : 1));
  if (!RahmenGebuehrenGueltig(a, gebuehren)) return kDone;

  // The marks by which the mask finds its rows again; none of them may be empty.
  RahmenMarken marken;
  marken.verfahren = MarkeVerlangen(a, 54, 18, "Die Verfahrensart");
  if (marken.verfahren == 'B')
    marken.verteidiger = MarkeVerlangen(a, 55, 18, "Die Verteidigerart der Bußgeldsache");
  marken.haft = a.Text(57, kMaske, 2) == "1" ? '1' : '0';
  RahmenMarken betragMarken = marken;
  betragMarken.klasse = MarkeVerlangen(a, 56, 1, "Die Gerichtsklasse");
  if (ersetzen) blatt.Ersetzen(IstStrafZeile);

  for (int l = 0; l < 6; ++l) {
    if (l == 0 && !mitZeileNull) continue;
    const double betrag =
        MaskenZahl(a.Maske(), kMaske, a.Feld(3 + l), "Die Gebühr", kvi::kJedeEndlicheZahl).Wert();
    if (betrag == 0) continue;
    betragMarken.zeile = static_cast<char>('0' + l);
    betragMarken.tage = l == 3 ? tage : 0;
    const ZeilenTexte texte{l == 0 && ersteInstanz ? 9 : 12 + 3 * l, 30 + 2 * l};
    blatt.ZeileSchreiben(a, texte, betrag, marken, betragMarken);
  }
  blatt.Abschliessen(a, {43, 44, 45, 48, 2, 49, 50, 52, 51}, kStrafPostPauschale, false,
                     GebuehrArtDerBragoTabelle(blatt.Tabelle()));
  return kDone;
}

// Mode 10: the fee of a clemency matter into the cost sheet: its text rows and one amount row
// (proceeding letter 'G'), the postage flat rate and the recalculation.
// Items: 1 the cost-sheet list (mask above); 2 amount; 3 to 5 texts; 6 amount-line text; 7
// flat-rate percentage and 8 maximum, written; 9 VAT rate, 11 region marker (5), 12 and 14 the
// flag texts, 13 fee-table code, 18 office currency (mask above); 15 changed flag, written; 16
// region percentage; 17 replace flag (2; 'V' replaces the proceeding's rows).
int GnadenZeilenSchreiben(const Aufruf& a) {
  RahmenBlatt blatt(a, kDarueber, 1, 13, {18, kDarueber});
  if (!blatt) return kDone;
  const double betrag =
      MaskenZahl(a.Maske(), kMaske, a.Feld(2), "Die Gebühr", kvi::kJedeEndlicheZahl).Wert();
  if (!RahmenGebuehrenGueltig(a, {betrag})) return kDone;
  if (ErsetzenVerlangt(a, 17)) blatt.Ersetzen(IstStrafZeile);
  if (betrag != 0) {
    RahmenMarken betragMarken;
    betragMarken.verfahren = 'G';
    blatt.ZeileSchreiben(a, {3, 6, false}, betrag, {}, betragMarken);
  }
  blatt.Abschliessen(a, {7, 8, 9, 11, 5, 12, 14, 16, 15}, kStrafPostPauschale, false,
                     GebuehrArtDerBragoTabelle(blatt.Tabelle()));
  return kDone;
}

// Mode 7: the settings of the proceeding read back from the first criminal-case amount row of
// the selected line's instance; with another word than "Strafe" the value kind of a family-law
// matter from its first value row.
// Items: 1 "Strafe" or another word (literal); 2 the cost-sheet list; written: 3 proceeding kind
// (or the value kind), 4 court class, 5 instance text, 6 defender kind, 7 custody flag.
int StrafAngabenLesen(const Aufruf& a) {
  ListenFeld liste(a.Maske(), kMaske, a.Feld(2));
  if (!liste) return ListeFehlt(a.Maske(), 2, kMaske, kFailed);
  if (a.Literal(1) != "Strafe") {
    InstanzDurchgehen(a.Maske(), liste, [&](const KostenBlattZeile& zeile) {
      if (!zeile.KennungIst(kennung::kWert)) return true;
      const bool scheidung = zeile.Zeichen(kSpalteWertTextZeichen.start) == 'S';
      a.TextSchreiben(3, kMaske, scheidung ? "Scheidung" : "Anordnung");
      return false;
    });
    return kDone;
  }
  InstanzDurchgehen(a.Maske(), liste, [&](const KostenBlattZeile& zeile) {
    if (!zeile.KennungIst(kennung::kPauschale)) return true;
    const char buchstabe = zeile.Zeichen(kSpalteVerfahren.start);
    const Verfahren* verfahren = nullptr;
    for (const Verfahren& v : kVerfahren)
      if (v.buchstabe == buchstabe) verfahren = &v;
    if (!verfahren) return true;
    const std::string art = verfahren->art;
    std::string verteidiger = art;
    if (buchstabe == 'B')
      verteidiger =
          zeile.Zeichen(kSpalteVerteidiger.start) == 'W' ? "Wahlverteidiger" : "Pflichtverteidiger";
    const char klasse = zeile.Zeichen(kSpalteGerichtsKlasse.start);
    const char* instanz = klasse == '1' || klasse == '2' || klasse == '3' || klasse == 'S'
                              ? "1.Rechtszug"
                          : klasse == '4' || klasse == '5' ? "Berufungsverfahren"
                          : klasse == 'O'                  ? "Rechtsbeschwerdeverfahren"
                                                           : "Revisionsverfahren";
    a.TextSchreiben(3, kMaske, art);
    a.TextSchreiben(4, kMaske, std::string(1, klasse));
    a.TextSchreiben(5, kMaske, instanz);
    a.TextSchreiben(6, kMaske, verteidiger);
    a.TextSchreiben(7, kMaske, std::string(1, zeile.Zeichen(kSpalteHaft.start)));
    return false;
  });
  return kDone;
}

// Mode 8: the amounts of the fee rows read back from the criminal-case amount rows of the
// selected line's instance; a further-days row gives its per-day amount and its day count; a
// clemency row gives its amount and ends the reading.
// Items: 1 the cost-sheet list (mask above); written: 2 to 4 the amounts of rows 0 to 2 (2 also
// the clemency amount), 5 further hearing days, 6 to 8 the amounts of rows 3 to 5.
int StrafBetraegeLesen(const Aufruf& a) {
  ListenFeld liste(a.Maske(), kDarueber, a.Feld(1));
  if (!liste) return ListeFehlt(a.Maske(), 1, kDarueber, kFailed);
  constexpr int kBetragItem[6] = {2, 3, 4, 6, 7, 8};
  InstanzDurchgehen(a.Maske(), liste, [&](const KostenBlattZeile& zeile) {
    if (!zeile.KennungIst(kennung::kPauschale) || !IstStrafZeile(zeile)) return true;
    double betrag = zeile.Betrag();
    if (zeile.Zeichen(kSpalteVerfahren.start) == 'G') {
      a.DoubleSchreiben(2, kMaske, betrag);
      return false;
    }
    const int l = zeile.Zeichen(kSpalteRahmenZeile.start) - '0';
    if (l < 0 || l > 5) return true;
    if (l == 3) {
      const int tage = static_cast<int>(zeile.Zahl(kSpalteWeitereTage));
      a.LongSchreiben(5, kMaske, tage);
      if (tage > 0) betrag /= tage;
    }
    a.DoubleSchreiben(kBetragItem[l], kMaske, betrag);
    return true;
  });
  return kDone;
}

}  // namespace kvi::verfahren
