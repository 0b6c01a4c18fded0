// KaViKosKostenListeFuellen sub-function 8: fees and flat-rate disbursements of the notary fee
// catalogue under the KostO taken into the KostO cost sheet of the cost mask, and the expansion
// of collective codes into their member codes.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/blanks.h"
#include "common/call.h"
#include "common/gate.h"
#include "common/list_line.h"
#include "common/record.h"
#include "common/table_names.h"
#include "costcalc32/cost_list/list_operations.h"
#include "costcalc32/fees/notary_tables.h"
#include "costcalc32/pricing/fee_record.h"
#include "costcalc32/sheet/line_operations.h"
#include "costcalc32/sheet/notary_columns.h"
#include "costcalc32/sheet/notary_line.h"
#include "costcalc32/sheet/sheet_recalc.h"
#include "costcalc32/sheet_fill/sheet_fill.h"
#include "feecalc32/exports.h"
#include "sheetcore/sheet_line/counted_place.h"
#include "sheetcore/sheet_line/insertion_point.h"

namespace kvi::kosten_liste {

namespace {

using kosto_fuellen::RegionalerFaktor;

constexpr int kK = -1;  // the cost mask that opened it, which holds the sheet

// The catalogue: fee records "N" + code, collective records "K" + code, on key number 1.
constexpr const char* kKatalog = kvi::tabelle::kNGEBUE;
constexpr const char* kGebuehrSatz = kvi::tabelle::kNGEBUE_N;
constexpr const char* kSammelSatz = kvi::tabelle::kNGEBUE_K;
constexpr int kCodeLaenge = 5;
// Bytes of a fee record.
constexpr int kText = 46;  // three rows of 50
constexpr int kSatzZaehler = 206;
constexpr int kSatzNenner = 214;
constexpr int kMinGebuehrA = 218, kMinGebuehrN = 226, kMinGebuehrE = 328;
constexpr int kMaxGebuehrA = 234, kMaxGebuehrN = 242, kMaxGebuehrE = 336;
constexpr int kMinWert = 250, kMaxWert = 258;
constexpr int kKleinsteMarke = 274;  // 1: not higher than the smallest fee before it
constexpr int kAusschluss = 275;     // ten codes that exclude this one
constexpr int kAnzahlAusschluss = 10;
constexpr int k144Marke = 325;          // 1: § 144 KostO applies to the fee
constexpr int kRegisterMarke = 326;     // 1: a column of its own in the cost register
constexpr int kWiederMarke = 327;       // 1: the code may stand twice in an instance
constexpr int kMarkierteGebuehr = 344;  // '1'
constexpr int kAnzahlMarke = 345;       // '1': the fee counts items
// A collective record: ten member codes.
constexpr int kMitglieder = 46;
constexpr int kAnzahlMitglieder = 10;

constexpr std::size_t kTextZeile = 50;

// The amount of a position line stands in the ten columns 52-61 without thousands points where
// it needs them: at most 9.999.999,99, at least -999.999,99.
constexpr double kGroessterZeilenBetrag = 9'999'999.99;
constexpr double kKleinsterZeilenBetrag = -999'999.99;

constexpr std::string_view kWertText = "Geschäftswert gem. § 18 I KostO";
constexpr std::string_view kProzentText = " % reduziertem Wert: ";
constexpr std::string_view k144Text = "ermässigt nach §144";
constexpr std::string_view k144aText = "ermässigt nach §144a";
// § 144 KostO reduces fees of values above these limits (DM; EUR with table E).
constexpr double k144GrenzeDM = 50000;
constexpr double k144GrenzeEuro = 26000;

// The lines of an entry list (modes G and S: code 0-4, percentage 7-13, count 14-15; mode U:
// value 1-15 or amount 1-12, code 16-20, '1' at 21 for a fee, percentage 23-29, count 30-31).
constexpr Spalte kListeCode{0, 5};
constexpr Spalte kListeProzent{7, 7};
constexpr Spalte kListeAnzahl{14, 2};
constexpr Spalte kUrkundeWert{1, 15};
constexpr Spalte kUrkundeBetrag{1, 12};
constexpr Spalte kUrkundeCode{16, 5};
constexpr int kUrkundeGebuehr = 21;
constexpr Spalte kUrkundeProzent{23, 7};
constexpr Spalte kUrkundeAnzahl{30, 2};

// A number of an entry line: blank is 0; anything that does not read as a number is refused.
std::optional<double> ZahlDerZeile(std::string_view text) {
  const Geprueft<double> wert = ZahlLesen(text, "Die Zahl", kJedeEndlicheZahl);
  if (!wert) return std::nullopt;
  return *wert;
}

// One entry to take: the code, the percentage P and the count C (0 when absent), and in mode U
// what the deed line gives.
struct Eintrag {
  std::string code;
  double prozent = 0;
  int anzahl = 0;
  bool urkunde = false;  // mode U
  bool gebuehr = true;   // mode U: '1' at 21
  double wert = 0;       // mode U fee: the business value
  double betrag = 0;     // mode U disbursement: the amount
};

// Reads and checks the numbers of an entry: a text that is no number, a negative or too large
// value, percentage or count is reported ("… liegt nicht zwischen …") and the entry is not taken.
bool ZahlenPruefen(CKVI_Window* mask, const char* was, std::optional<double> wert, double kleinstes,
                   double groesstes, double& ziel) {
  if (!wert) wert = -kHoechsterBetrag - 1;
  if (!ZahlImBereich(mask, was, *wert, kleinstes, groesstes)) return false;
  ziel = *wert;
  return true;
}

bool AnzahlPruefen(CKVI_Window* mask, std::optional<double> wert, int& ziel) {
  double anzahl = 0;
  if (wert && *wert != std::trunc(*wert)) wert.reset();
  if (!ZahlenPruefen(mask, "Die Anzahl", wert, 0, 99, anzahl)) return false;
  ziel = static_cast<int>(anzahl);
  return true;
}

std::optional<Eintrag> ListenEintrag(CKVI_Window* mask, const std::string& zeile) {
  Eintrag e;
  e.code = LineFieldPadded(zeile, kListeCode);
  if (zeile.size() > static_cast<std::size_t>(kCodeLaenge)) {
    if (!ZahlenPruefen(mask, "Der Prozentsatz", ZahlDerZeile(LineFieldPadded(zeile, kListeProzent)),
                       0, kHoechsterBetrag, e.prozent) ||
        !AnzahlPruefen(mask, ZahlDerZeile(LineFieldPadded(zeile, kListeAnzahl)), e.anzahl))
      return std::nullopt;
  }
  return e;
}

std::optional<Eintrag> UrkundenEintrag(CKVI_Window* mask, const std::string& zeile) {
  Eintrag e;
  e.urkunde = true;
  e.code = LineFieldPadded(zeile, kUrkundeCode);
  e.gebuehr = LineChar(zeile, kUrkundeGebuehr) == '1';
  const bool gelesen =
      e.gebuehr
          ? ZahlenPruefen(mask, "Der Geschäftswert",
                          ZahlDerZeile(LineFieldPadded(zeile, kUrkundeWert)), 0, kHoechsterBetrag,
                          e.wert)
          : ZahlenPruefen(mask, "Der Betrag", ZahlDerZeile(LineFieldPadded(zeile, kUrkundeBetrag)),
                          -kHoechsterBetrag, kHoechsterBetrag, e.betrag);
  if (!gelesen ||
      !ZahlenPruefen(mask, "Der Prozentsatz", ZahlDerZeile(LineFieldPadded(zeile, kUrkundeProzent)),
                     0, kHoechsterBetrag, e.prozent) ||
      !AnzahlPruefen(mask, ZahlDerZeile(LineFieldPadded(zeile, kUrkundeAnzahl)), e.anzahl))
    return std::nullopt;
  return e;
}

// The codes of a 5-character code field: as many as reach its last non-blank character, at
// least one.
std::vector<std::string> CodesBisZumLetzten(std::string_view feld, int hoechstens) {
  std::string codes(feld);
  codes.resize(static_cast<std::size_t>(hoechstens * kCodeLaenge), ' ');
  std::replace(codes.begin(), codes.end(), '\0', ' ');
  const std::size_t letztes = codes.find_last_not_of(' ');
  const std::size_t anzahl = letztes == std::string::npos ? 1 : letztes / kCodeLaenge + 1;
  std::vector<std::string> ergebnis;
  for (std::size_t i = 0; i < anzahl; ++i)
    ergebnis.push_back(codes.substr(i * kCodeLaenge, kCodeLaenge));
  return ergebnis;
}

// What the sub-function keeps from one entry to the next: the sheet, the selected line t (which
// moves down with every row inserted above it) and the insertion point before the first row of
// the selected position.
struct Lauf {
  const Aufruf& a;
  const FieldInfo& blatt;
  TListBox& liste;
  int t;
  int einfuegen;
  std::string modus;
  std::string waehrung;  // item 9
  std::string tabelle;   // item 4: "ALT", "NEU", "EUR"
  // The run ended at a code the catalogue lacks or a fee without a value line above it: the
  // entries taken before it stay.
  bool bisFehlendemEintrag = false;
  // The rows go where the sums count them, not at the selected position behind the VAT or the
  // end sum (VorDerMwst): the recalculation then runs from the row behind them.
  bool verschoben = false;

  void Einfuegen(const KostenBlattZeile& zeile) {
    liste.InsertString(zeile.c_str(), einfuegen);
    ++einfuegen;
    ++t;
    liste.SetSelIndex(t);
  }
  bool EinBuchstabe() const { return modus.size() == 1; }
  char Tabelle() const { return tabelle.empty() ? '\0' : tabelle[0]; }
  bool DMTabelleAufEuro() const {
    return waehrung == "EUR" && Tabelle() != gebuehrentabelle::kKostOEuro;
  }
};

// The exclusion check: the record's own code (unless it may stand twice) and its ten excluding
// codes, as many as reach the last non-blank one, are looked for at 81-85 of the lines of the
// instance of the selected line. The own code found: 21009; an excluding code: 21006; either way
// the answer is false. A blank excluding code names no code and is passed over.
bool NichtAusgeschlossen(Lauf& l, const Record& satz) {
  std::string feld(satz.Bytes(1, kCodeLaenge));
  feld.resize(kCodeLaenge, ' ');
  feld += satz.Bytes(kAusschluss, kAnzahlAusschluss * kCodeLaenge);
  const std::vector<std::string> codes = CodesBisZumLetzten(feld, kAnzahlAusschluss + 1);
  const int anzahl = l.liste.GetCount();
  const int anfang = InstanzGrenzeSuchen(l.a.Maske(), &l.liste, l.t, anzahl, "A");
  const int ende = InstanzGrenzeSuchen(l.a.Maske(), &l.liste, l.t, anzahl, "E");
  const std::size_t erster = satz.Char(kWiederMarke) == 1 ? 1 : 0;
  KostenBlattZeile z;
  for (std::size_t j = erster; j < codes.size(); ++j) {
    if (OnlyBlanks(codes[j])) continue;
    for (int i = anfang; i <= ende && ZeileLesen(l.liste, i, z); ++i) {
      if (z.Feld(kSpalteGebuehrCode) != codes[j]) continue;
      Report(l.a.Maske(), j == 0 ? kMsgCodeInInstance : kMsgExcludedCode, nullptr, kDone);
      return false;
    }
  }
  return true;
}

// The value row that a fee of a deed line brings along: "Geschäftswert gem. § 18 I KostO", the
// value at 32-46 and its currency text.
KostenBlattZeile WertZeile(double wert, std::string_view waehrung, Einwand& fehler) {
  KostenBlattZeile z;
  z.FeldSetzen({0, static_cast<int>(kWertText.size())}, kWertText);
  ZahlEintragen(z, kSpalteNotarWert, wert, fehler);
  z.FeldSetzen(kSpalteNotarWertWaehrung, waehrung == "DM" ? " DM" : " EUR");
  z.FeldSetzen(kSpalteKennungMitNummer, "_WERT0");
  return z;
}

// The rows of a position as they are made: every row but the current one is a text row, the
// current one becomes the position line at the end. Nothing goes into the sheet before the whole
// position is made, so that an entry that fails leaves no rows of its own behind.
struct Position {
  std::string textKennung;  // "AGEBU", "ASGEB", "APAUS", "ASPAU"
  std::vector<KostenBlattZeile> zeilen;
  KostenBlattZeile aktuell;
  Einwand fehler;  // the first figure that did not fit its columns: the position is passed over

  int Nummer() const { return static_cast<int>(zeilen.size()); }
  void Erste(std::string_view text) { aktuell = NotarZeile(text, textKennung, 0); }
  // The current row becomes a text row and `text` the current one, with the next row number.
  void NeueZeile(std::string_view text) {
    zeilen.push_back(aktuell);
    aktuell = NotarZeile(text, textKennung, Nummer());
  }
};

// The numbers of a fee record, each within its bound; the first that is not refuses the entry
// with the record named ("Gebühr 32").
class KatalogLeser {
 public:
  KatalogLeser(const Record& satz, std::string_view code)
      : satz_(satz), welcher_("Gebühr " + std::string(code)) {}
  double Zahl(int offset, std::string_view was, Zahlgrenzen grenzen) {
    const Geprueft<double> zahl = SatzZahl(satz_, offset, was, grenzen, welcher_);
    if (zahl) return *zahl;
    if (!fehler_) fehler_ = zahl.Fehler();
    return 0;
  }
  long Anzahl(int offset, std::string_view was, Zaehlbereich bereich) {
    const Geprueft<long> zahl = SatzAnzahl(satz_, offset, was, bereich, welcher_);
    if (zahl) return *zahl;
    if (!fehler_) fehler_ = zahl.Fehler();
    return 0;
  }
  const Einwand& Fehler() const { return fehler_; }

 private:
  const Record& satz_;
  std::string welcher_;
  Einwand fehler_;
};

// The table columns of the fee limits by the first letter of the table word.
struct Grenzen {
  double minGebuehr;
  double maxGebuehr;
};
Grenzen GebuehrGrenzen(KatalogLeser& leser, char tabelle) {
  auto grenzen = [&](int min, int max) {
    return Grenzen{leser.Zahl(min, "Die Mindestgebühr", kBetragAbNull),
                   leser.Zahl(max, "Die Höchstgebühr", kBetragAbNull)};
  };
  switch (tabelle) {
    case gebuehrentabelle::kKostOAlt:
      return grenzen(kMinGebuehrA, kMaxGebuehrA);
    case gebuehrentabelle::kKostONeu:
      return grenzen(kMinGebuehrN, kMaxGebuehrN);
    case gebuehrentabelle::kKostOEuro:
      return grenzen(kMinGebuehrE, kMaxGebuehrE);
    default:
      return {0, 0};
  }
}

// The fee position line of an entry (steps of the fee calculator): false after a report that
// ends the sub-function (no value line above: 21001; a number of the fee record refused).
bool GebuehrZeile(Lauf& l, Position& p, const Record& satz, const Eintrag& e) {
  const Aufruf& a = l.a;
  GebuehrDaten d;
  GebuehrDatenLeeren(&d);
  GebuehrWerteLesen(l.blatt.Info(), l.einfuegen, &d, l.waehrung.c_str(), l.tabelle.c_str());
  if (d.Wert[0] < 0) {
    Abweisen(a.Maske(), kMsgNoValueLine, nullptr, kDone);
    l.bisFehlendemEintrag = true;
    return false;
  }
  const bool reduziert = e.prozent > 0 && e.prozent < 100;
  double prozent = e.prozent;
  const double wert = d.Wert[0];
  const double wertDM = d.WertDM[0];
  if (reduziert) {
    prozent = std::trunc(std::round(prozent * 100 * 1e6) / 1e6) / 100;
    d.Wert[0] = prozent * wert / 100;
    if (l.DMTabelleAufEuro()) d.WertDM[0] = prozent * wertDM / 100;
  }
  const char tabelle = l.Tabelle();
  // The rate as numerator over denominator, the numerator within 20/10 of the denominator (the
  // highest KostO rate).
  KatalogLeser leser(satz, e.code);
  const Grenzen g = GebuehrGrenzen(leser, tabelle);
  const long nenner =
      leser.Anzahl(kSatzNenner, "Der Nenner des Gebührensatzes", {0, kAnteilNenner.groesste});
  const double hoechster = HoechsterGebuehrensatz(Gebuehrenrecht::kKostO) *
                           static_cast<double>(std::max(nenner, 10L)) / 10;
  d.Satz = leser.Zahl(kSatzZaehler, "Der Zähler des Gebührensatzes", {0, hoechster});
  d.Nenner = static_cast<int32_t>(nenner);
  d.MinWert = leser.Zahl(kMinWert, "Der kleinste Geschäftswert", kBetragAbNull);
  d.MaxWert = leser.Zahl(kMaxWert, "Der größte Geschäftswert", kBetragAbNull);
  if (leser.Fehler()) {
    AblehnungMelden(a.Maske(), *leser.Fehler(), kDone);
    return false;
  }
  d.MinGebuehr = g.minGebuehr;
  d.MaxGebuehr = g.maxGebuehr;
  d.Tabelle = tabelle;
  const bool nach144a = a.Text(7, kK, 2) == "1";
  const std::string region = a.Text(5, kK, 5);
  d.Region = nach144a ? 'W' : (region.empty() ? '\0' : region[0]);
  const double faktor = nach144a ? 1.0 : RegionalerFaktor(a, {5, kK}, {8, kK});
  const bool nach144 = a.Text(6, kK, 2) == "1" && satz.Char(k144Marke) == 1;
  if (nach144) d.Erm144 = '1';
  if (nach144a) d.Erm144a = '1';

  double gebuehr = GebuehrBerechnen(&d, faktor, l.waehrung.c_str());
  if (e.anzahl > 0) gebuehr += (e.anzahl - 2) * d.MinGebuehr;
  if (l.DMTabelleAufEuro()) Betrag_DM(gebuehr, &gebuehr, "DE");
  if (satz.Char(kKleinsteMarke) == 1)
    gebuehr = KleinsteGebuehrSuchen(a.Maske(), l.blatt.Info(), l.einfuegen, gebuehr);

  if (reduziert) {
    // "von auf 50,00 % reduziertem Wert: 50.000,00 EUR"
    std::string text = "von auf " + ZahlText(prozent, 5, p.fehler) + std::string(kProzentText);
    std::string reduziertText = ZahlText(prozent * wert / 100, 15, p.fehler);
    reduziertText.erase(0, reduziertText.find_first_not_of(' '));
    p.NeueZeile(text + reduziertText + " " + l.waehrung);
  }
  if (l.EinBuchstabe()) {
    const double grenze =
        l.waehrung == "DM"
            ? k144GrenzeDM
            : (tabelle == gebuehrentabelle::kKostOEuro ? k144GrenzeEuro : k144GrenzeDM);
    const double gepruefterWert =
        l.waehrung != "DM" && tabelle != gebuehrentabelle::kKostOEuro ? wertDM : wert;
    if (nach144) {
      if (gepruefterWert > grenze) p.NeueZeile(k144Text);
    } else if (nach144a) {
      p.NeueZeile(k144aText);
    }
  }

  KostenBlattZeile& z = p.aktuell;
  NotarBetragSetzen(z, gebuehr, p.fehler);
  z.FeldSetzen({62, 4}, " " + l.waehrung);
  if (satz.Char(kAnzahlMarke) == '1') {
    z.ZeichenSetzen(kSpalteMehrfachMarke.start, '1');
    z.FeldSetzen(kSpalteMehrfachAnzahl, LongText(e.anzahl, kSpalteMehrfachAnzahl.breite));
  }
  if (satz.Char(kMarkierteGebuehr) == '1') z.ZeichenSetzen(kSpalteMarkierteGebuehr.start, '1');
  ZahlEintragen(z, kSpalteSatzZaehler, d.Satz, p.fehler);
  z.FeldSetzen(kSpalteSatzNenner, std::to_string(nenner));
  if (satz.Char(kRegisterMarke) == 1) z.ZeichenSetzen(kSpalteRegisterMarke.start, '1');
  if (satz.Char(kKleinsteMarke) == 1) z.ZeichenSetzen(kSpalteNichtHoeher.start, '1');
  if (e.prozent > 0) z.ZeichenSetzen(kSpalteWertProzent.start, '1');
  if (nach144a) z.ZeichenSetzen(kSpalteErmaessigung144a.start, '1');
  if (nach144) z.ZeichenSetzen(kSpalteErmaessigung144.start, '1');
  z.ZeichenSetzen(kSpalteTabelle.start, tabelle);
  z.FeldSetzen(kSpalteMinGebuehr, ZahlText(g.minGebuehr, kSpalteMinGebuehr.breite, p.fehler));
  z.FeldSetzen(kSpalteMaxGebuehr, ZahlText(g.maxGebuehr, kSpalteMaxGebuehr.breite, p.fehler));
  z.FeldSetzen(kSpalteMinWert, ZahlText(d.MinWert, kSpalteMinWert.breite, p.fehler));
  z.FeldSetzen(kSpalteMaxWert, ZahlText(d.MaxWert, kSpalteMaxWert.breite, p.fehler));
  return true;
}

// One entry into the sheet. False after a report that ends the sub-function: a fee record that
// is missing or no value line above a fee (the catalogue's own stop, Lauf::bisFehlendemEintrag),
// or a number of the entry or its record refused, or a figure that does not fit its columns. An
// entry refused by the exclusion check is reported and passed over.
bool EintragUebernehmen(Lauf& l, const Eintrag& e) {
  const char m = l.modus[0];
  CKVI_Window* mask = l.a.Maske();
  if (e.urkunde && e.gebuehr && e.wert != 0) {
    Einwand fehler;
    const KostenBlattZeile wertZeile = WertZeile(e.wert, l.waehrung, fehler);
    if (fehler) {
      AblehnungMelden(mask, *fehler, kDone);
      return false;
    }
    l.Einfuegen(wertZeile);
  }

  Record satz(mask, kKatalog, kGebuehrSatz, 1);
  if (satz.Find("N" + e.code) != ISAM_OK) {
    Abweisen(mask, kMsgNotFound, kGebuehrSatz, kDone);
    l.bisFehlendemEintrag = true;
    return false;
  }
  double prozent = e.prozent;
  if (m == 'S') {
    const Geprueft<double> gespeichert =
        SatzZahl(satz, "D_NPROZ", "Der Prozentsatz", kBetragAbNull, "Gebühr " + e.code);
    if (!gespeichert) {
      AblehnungMelden(mask, gespeichert.Fehler(), kDone);
      return false;
    }
    prozent = *gespeichert;
  }
  const bool gebuehr = e.urkunde ? e.gebuehr : (m != 'S' || satz.Byte("D_NGEBU") == 1);
  if (!(e.urkunde && !e.gebuehr) && !NichtAusgeschlossen(l, satz)) return true;

  Position p;
  std::string_view kennung;
  if (gebuehr)
    kennung = e.urkunde ? kennung::kGebuehrListe : kennung::kGebuehr;
  else
    kennung = e.urkunde ? kennung::kPauschaleListe : kennung::kPauschale;
  p.textKennung = KennungGross(kennung);

  std::string text(satz.Bytes(kText, 3 * kTextZeile));
  text.resize(3 * kTextZeile, ' ');
  std::replace(text.begin(), text.end(), '\0', ' ');
  const std::size_t letztes = text.find_last_not_of(' ');
  const std::size_t zeilen = letztes == std::string::npos ? 1 : letztes / kTextZeile + 1;
  p.Erste(text.substr(0, kTextZeile));
  for (std::size_t i = 1; i < zeilen; ++i) p.NeueZeile(text.substr(i * kTextZeile, kTextZeile));

  Eintrag mitProzent = e;
  mitProzent.prozent = prozent;
  if (gebuehr) {
    if (!GebuehrZeile(l, p, satz, mitProzent)) return false;
  } else {
    const Zahlgrenzen zeile{kKleinsterZeilenBetrag, kGroessterZeilenBetrag};
    const Geprueft<double> betrag =
        e.urkunde ? ZahlPruefen(e.betrag, "Der Betrag", zeile)
                  : SatzZahl(satz, "D_NPBET", "Der Betrag", zeile, "Gebühr " + e.code);
    if (!betrag) {
      AblehnungMelden(mask, betrag.Fehler(), kDone);
      return false;
    }
    const double geprueft = *betrag;
    NotarBetragSetzen(p.aktuell, geprueft, p.fehler);
    p.aktuell.FeldSetzen({62, 4}, " " + l.waehrung);
    if (satz.Char(kRegisterMarke) == 1) p.aktuell.ZeichenSetzen(kSpalteRegisterMarke.start, '1');
  }
  p.aktuell.FeldSetzen(kSpalteKennung, kennung);
  ZeilenNummerSetzen(p.aktuell, p.Nummer());
  p.aktuell.FeldSetzen(kSpalteGebuehrCode, satz.Bytes(1, kCodeLaenge));
  p.zeilen.push_back(p.aktuell);
  if (p.fehler) {
    AblehnungMelden(mask, *p.fehler, kDone);
    return false;
  }
  for (const KostenBlattZeile& z : p.zeilen) l.Einfuegen(z);

  const int ab = l.verschoben ? l.einfuegen : l.t;
  if (l.EinBuchstabe() && ab < l.liste.GetCount() - 1) {
    const Aufruf& a = l.a;
    KostenBlattRechnen(
        mask, l.blatt.Info(), MaskenZahl(a, 3, kK, "Der Betrag", kJederBetrag).Wert(), ab,
        RegionalerFaktor(a, {5, kK}, {13, kK}), l.tabelle.c_str(), l.waehrung.c_str());
    a.LongSchreiben(10, kE, 1);
  }
  return true;
}

// KaViKosKostenListeFuellen 8: the declaration of sub-function 8 once it ends at the catalogue's
// own stop: a code the catalogue lacks or a fee without a value line above it keeps the entries
// taken before it. (The row declares no exception: any other refusal takes the whole call back.)
constexpr Erklaerung kBisFehlendemEintrag{
    Nahme::Eingabe, "^L2 G10 L12", "", Ausnahme::BehaeltBisFehler,
    "ein Gebührensatz, den der Katalog nicht kennt, oder eine fehlende Wertzeile beendet den Lauf; "
    "die Zeilen der Einträge davor bleiben"};

}  // namespace

int SammelKuerzelKostO(CKVI_Window* mask, const TFELDINFO* source, int count,
                       const TFELDINFO* target) {
  const TListBox* quelle = source ? dynamic_cast<TListBox*>(source->control) : nullptr;
  TListBox* ziel = target ? dynamic_cast<TListBox*>(target->control) : nullptr;
  if (!quelle || !ziel) return kDone;
  Record satz(mask, kKatalog, kSammelSatz, 1);
  const int zeilen = std::min(count, quelle->GetCount());
  for (int i = 0; i < zeilen; ++i) {
    // A collective code missing: reported, and sub-function 8 goes on with the codes the list
    // holds, so the box only informs.
    if (satz.Find("K" + ReadListLine(*quelle, i, kCodeLaenge)) != ISAM_OK) {
      Report(mask, kMsgNotFound, "Datensatz NGEBUE_K", kDone);
      return kFailedNegative;
    }
    for (const std::string& code : CodesBisZumLetzten(
             satz.Bytes(kMitglieder, kAnzahlMitglieder * kCodeLaenge), kAnzahlMitglieder))
      ziel->AddString(code.c_str());
  }
  return kDone;
}

// Sub-function 8: the catalogue codes chosen in the entry mask taken into the KostO sheet of the
// cost mask, each as a position before the first row of the selected position: text rows of the
// catalogue text, a reduced-value row ("von auf …") for a percentage between 0 and 100, a row
// "ermässigt nach §144" (value above 50.000 DM or 26.000 EUR) or "ermässigt nach §144a", and the
// position line with the fee or the flat amount and the columns the recalculation prices it by.
// Mode G codes of list 11 (a percentage at 7-13 and a count at 14-15 behind a code), S the
// members of the collective codes of list 11 expanded into list 12 (the percentage from the
// catalogue), U the lines of a deed (a value row first for a fee with a value; fees "aSGEB",
// disbursements "aSPAU" of the amount at 1-12), M the code of field 11 with the percentage of
// field 12 and the count of field 13. Each code is checked against itself and its excluding
// codes in the instance (21009, 21006: passed over). After each code taken the instance is
// recalculated and field 10 set to 1, unless the mode text has more than one letter (then
// neither the § 144 rows). A code missing from the catalogue (14237) or a fee without a value
// line above (21001) ends the call with -1000; what went in before stays (declared there:
// kBisFehlendemEintrag). Any other refusal (a number of an entry line or of the mask, a damaged
// catalogue record, a figure that does not fit its columns) ends the call too, but takes the
// whole call back, so that its box "Es wurde nichts geändert." is true.
// Items: 1 mode, 2 sheet (cost mask), 3 VAT rate, 4 table word, 5 region text, 6 "1" § 144, 7 "1"
// § 144a, 8 region percentage, 9 currency (all of the cost mask), 10 changed flag, 11 entry list
// or code field, 12 list of the members or percentage field, 13 count field (mode M; the
// recalculation reads the region percentage of the cost mask's field 13).
int KatalogGebuehrenKostO(CKVI_Window* mask, const Args& args) {
  const Aufruf a(mask, args);
  FieldInfo blatt(mask, kK, a.Feld(2));
  TListBox* liste = blatt.List();
  const std::string modus = a.Literal(1);
  if (!liste || modus.empty() || std::string_view("GUSM").find(modus[0]) == std::string::npos)
    return kDone;
  const int t = liste->GetSelIndex();
  KostenBlattZeile gewaehlt;
  if (!ZeileLesen(*liste, t, gewaehlt)) return kDone;
  Lauf l{a,
         blatt,
         *liste,
         t,
         t - ZeilenNummerInPosition(gewaehlt),
         modus,
         a.Text(9, kK, 4),
         a.Text(4, kK, 4)};
  if (l.einfuegen < 0 || l.einfuegen > t) l.einfuegen = t;
  // Fees and flat fees bear VAT: behind the VAT line or the end sum no sum would count them.
  const int gezaehlt = VorDerMwst(*liste, l.einfuegen);
  l.verschoben = gezaehlt != l.einfuegen;
  l.einfuegen = gezaehlt;

  const char m = modus[0];
  std::vector<std::string> zeilen;
  if (m == 'M') {
    std::string code = a.Text(11, kE, 6);
    code.resize(kCodeLaenge, ' ');
    zeilen.push_back(code);
  } else {
    FieldInfo auswahl(mask, kE, a.Feld(11));
    if (!auswahl.List()) return kDone;
    if (m == 'S') {
      FieldInfo ziel(mask, kE, a.Feld(12));
      if (!ziel.List()) return kDone;
      SammelKuerzelKostO(mask, auswahl.Info(), auswahl.List()->GetCount(), ziel.Info());
      zeilen = ziel.List()->Items();
    } else {
      zeilen = auswahl.List()->Items();
    }
  }
  for (const std::string& zeile : zeilen) {
    std::optional<Eintrag> e;
    if (m == 'U') {
      e = UrkundenEintrag(mask, zeile);
    } else if (m == 'M') {
      e = Eintrag{zeile.substr(0, kCodeLaenge)};
      const Geprueft<double> prozent = MaskenZahl(a, 12, kE, "Der Prozentsatz", kBetragAbNull);
      const Geprueft<long> anzahl =
          a.Hat(13) ? MaskenAnzahl(a, 13, kE, "Die Anzahl", {0, 99}) : Geprueft<long>(e->anzahl);
      if (!prozent || !anzahl) {
        AblehnungMelden(mask, prozent ? anzahl.Fehler() : prozent.Fehler());
        e.reset();
      } else {
        e->prozent = *prozent;
        e->anzahl = static_cast<int>(*anzahl);
      }
    } else {
      e = ListenEintrag(mask, zeile);
    }
    // A number refused (reported): the whole call is taken back.
    if (!e) return kFailedNegative;
    if (!EintragUebernehmen(l, *e)) {
      liste->SetSelIndex(l.t);
      // The catalogue's own stop keeps the entries before it; any other failure takes back the
      // whole call, as its row declares.
      if (l.bisFehlendemEintrag) UnterModusErklaeren(kBisFehlendemEintrag);
      return kFailedNegative;
    }
  }
  liste->SetSelIndex(l.t);
  return kDone;
}

}  // namespace kvi::kosten_liste
