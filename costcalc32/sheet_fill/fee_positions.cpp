// Fee positions of the notary's KostO cost sheet from the entry masks of the cost mask: a fee
// with its rate and table, a fee taken from the notary fee catalogue, and the fee of an entry
// mask priced without a line.
#include <algorithm>
#include <string>
#include <vector>

#include "common/gate.h"
#include "common/record.h"
#include "common/table_names.h"
#include "costcalc32/pricing/fee_record.h"
#include "costcalc32/sheet/notary_columns.h"
#include "costcalc32/sheet/notary_line.h"
#include "costcalc32/sheet_fill/sheet_fill.h"
#include "feecalc32/exports.h"

namespace kvi::kosto_fuellen {

namespace {

// The notary fee catalogue: a fee entry is read by key number 1, the kind letter "N" and the
// fee code blank-filled to five characters. The code stands at bytes 1-5 of the entry, and the
// byte at 326 is 1 where the cost register sums the fee in a column of its own.
constexpr const char* kKatalog = kvi::tabelle::kNGEBUE;
constexpr const char* kKatalogGebuehr = kvi::tabelle::kNGEBUE_N;
constexpr int kKatalogSchluessel = 1;
constexpr Spalte kKatalogCode{1, 5};
constexpr int kKatalogRegisterMarke = 326;

// The lowest fee of the fee preview by sheet currency and table: 15 DM (A) and 20 DM (N) on a
// DM sheet, where table E has none; 7.67 (A), 10.23 (N) and 10.00 (E) on any other sheet.
double VorschauMindestgebuehr(std::string_view waehrung, char tabelle) {
  const bool dm = waehrung == "DM";
  switch (tabelle) {
    case gebuehrentabelle::kKostOAlt:
      return dm ? 15.00 : 7.67;
    case gebuehrentabelle::kKostONeu:
      return dm ? 20.00 : 10.23;
    case gebuehrentabelle::kKostOEuro:
      return dm ? 0 : 10.00;
    default:
      return 0;
  }
}

// The rows of a fee position at the insertion point, then the closing recalculation where the
// entry mask asks for it; the selection stays on the selected line either way, and the changed
// flag learns of the rows also without a recalculation.
void Einfuegen(const Aufruf& a, const FieldInfo& blatt, const std::vector<KostenBlattZeile>& zeilen,
               bool nachrechnen, const NachrechnenPosten& posten) {
  const int aktuell = AmEinfuegepunktEinfuegen(*blatt.List(), zeilen);
  if (nachrechnen) {
    Nachrechnen(a, blatt, aktuell, posten);
    return;
  }
  if (posten.geaendert) a.LongSchreiben(posten.geaendert->item, posten.geaendert->ebene, 1);
  blatt.List()->SetSelIndex(aktuell);
}

// The rate of a KostO fee as the entry mask gives it, numerator over denominator (20/10): the
// denominator a whole number of 0 to 999.999 (0 prices no fee), the numerator not below 0 and the
// rate not above the highest the KostO knows, 20/10 (the tenths of the gate's bound). A rate
// beyond refuses the step (Verweigert) with the field and the value named.
struct KostOSatz {
  double zaehler;
  long nenner;
};
KostOSatz SatzLesen(const Aufruf& a, int zaehlerItem, int nennerItem) {
  const long nenner =
      MaskenAnzahl(a, nennerItem, kE, "Der Nenner des Gebührensatzes", {0, kAnteilNenner.groesste})
          .Wert();
  const double hoechster = HoechsterGebuehrensatz(Gebuehrenrecht::kKostO) *
                           static_cast<double>(std::max(nenner, 10L)) / 10;
  const double zaehler =
      MaskenZahl(a, zaehlerItem, kE, "Der Zähler des Gebührensatzes", {0, hoechster}).Wert();
  return {zaehler, nenner};
}

}  // namespace

// Sub-function 9: a fee position of up to three text rows put into the cost mask's sheet at the
// insertion point; the last row holds the fee, the rate, the table letter at 104 and the
// register mark at 98. With item 10 "0" the closing recalculation prices it; the selection stays
// on the selected line in any case. A failure is reported to the cost mask's window.
// Items: 1 sheet field (cost mask), 2 to 4 row texts (E, up to 50 characters each), 5 rate
// numerator (E), 6 rate denominator (E, integer), 7 fee (E), 8 table version "ALT", "NEU" or
// "EUR" (K), 9 line code (literal: "AGEBU", "ASGEB", ...), 10 "0" to recalculate (literal), 11
// sheet currency (K), 12 register mark (E, byte, not 0 = mark), 13 VAT rate, 14 region text,
// 15 region percentage (K), 16 changed flag (E).
int GebuehrPosition(const Aufruf& a) {
  return GuardedInside(KostenMaske(a), kFailedNegative, [&] {
    FieldInfo blatt(a.Maske(), kK, a.Feld(1));
    TListBox* liste = blatt.List();
    if (!liste) return ListeFehlt(a.Maske(), 1, kK, kDone);
    const std::string tabelle = a.Text(8, kK, 4);
    const KostOSatz satz = SatzLesen(a, 5, 6);
    const double betrag = MaskenZahl(a, 7, kE, "Die Gebühr").Wert();
    // The fee and the rate as they enter: one that does not fit its columns changes nothing.
    Einwand fehler;
    std::vector<KostenBlattZeile> zeilen =
        PositionsZeilen(PositionsTexte(a, 2), a.Literal(9).substr(0, kSpalteKennung.breite), betrag,
                        a.Text(11, kK, 4), fehler);
    KostenBlattZeile& letzte = zeilen.back();
    ZahlEintragen(letzte, kSpalteSatzZaehler, satz.zaehler, fehler);
    if (fehler) return AblehnungMelden(KostenMaske(a), *fehler, kFailedNegative);
    letzte.FeldSetzen(kSpalteSatzNenner, std::to_string(satz.nenner));
    letzte.FeldSetzen(kSpalteTabelle, tabelle.substr(0, 1));
    if (a.Byte(12, kE) != 0) letzte.ZeichenSetzen(kSpalteRegisterMarke.start, '1');
    Einfuegen(a, blatt, zeilen, a.Literal(10) == "0",
              {{13, kK}, {14, kK}, {15, kK}, {8, kK}, {11, kK}, Posten{16, kE}});
    return kDone;
  });
}

// Sub-function 12: a fee position taken from the notary fee catalogue: up to three text rows put
// into the cost mask's sheet at the insertion point, the first with the catalogue code at 81-85,
// the last with the fee and, where the catalogue marks the fee for a column of its own in the
// cost register, '1' at 98. With item 9 "0" the closing recalculation follows; the selection
// stays on the selected line in any case. A code the catalogue does not hold is reported (14237
// "NGEBUE_N", -1000) and changes nothing.
// Items: 1 sheet field (cost mask), 2 fee code (E, up to 5 characters), 3 to 5 row texts (E, up
// to 50 characters each), 6 fee (E), 7 line code (literal), 8 sheet currency (K), 9 "0" to
// recalculate (literal), 10 VAT rate, 11 region text, 12 table version, 13 region percentage (K),
// 14 changed flag (E).
int KatalogGebuehr(const Aufruf& a) {
  FieldInfo blatt(a.Maske(), kK, a.Feld(1));
  TListBox* liste = blatt.List();
  if (!liste) return kDone;
  CKVI_Window* maske = a.Maske();
  Record eintrag(maske, kKatalog, kKatalogGebuehr, kKatalogSchluessel);
  std::string code = a.Text(2, kE, 6);
  code.resize(kKatalogCode.breite, ' ');
  const std::string gesucht = "N" + code;
  eintrag.SetKey(0, gesucht);
  if (eintrag.Read(ISAM_GET_EQUAL) != ISAM_OK || eintrag.Length() <= kKatalogRegisterMarke)
    return Report(maske, kMsgNotFound, kKatalogGebuehr, kFailedNegative);

  std::string katalogCode(eintrag.Bytes(kKatalogCode.start, kKatalogCode.breite));
  std::replace(katalogCode.begin(), katalogCode.end(), '\0', ' ');
  const Geprueft<double> betrag = MaskenZahl(a, 6, kE, "Die Gebühr");
  if (!betrag) return AblehnungMelden(maske, betrag.Fehler(), kFailedNegative);
  Einwand fehler;
  std::vector<KostenBlattZeile> zeilen =
      PositionsZeilen(PositionsTexte(a, 3), a.Literal(7).substr(0, kSpalteKennung.breite), *betrag,
                      a.Text(8, kK, 4), fehler);
  if (fehler) return AblehnungMelden(maske, *fehler, kFailedNegative);
  zeilen.front().FeldSetzen(kSpalteGebuehrCode, katalogCode);
  if (eintrag.Char(kKatalogRegisterMarke) == 1)
    zeilen.back().ZeichenSetzen(kSpalteRegisterMarke.start, '1');
  Einfuegen(a, blatt, zeilen, a.Literal(9) == "0",
            {{10, kK}, {11, kK}, {13, kK}, {12, kK}, {8, kK}, Posten{14, kE}});
  return kDone;
}

// Sub-function 16: the fee that the entry mask's rate gives on the value lines above the
// selected line of the cost mask's sheet, written into a field of the entry mask; the sheet does
// not change. The fee is priced with the table of the table version, the lowest fee of that
// table and the regional factor, and on an EUR sheet with a DM table converted to EUR. Without a
// value line above the selection: message 21001 and nothing written.
// Items: 1 sheet field (cost mask), 2 rate numerator (E), 3 rate denominator (E, integer), 4 field
// that receives the fee (E), 5 table version (K; its first letter is the table), 6 region text,
// 7 region percentage, 8 sheet currency (K).
int GebuehrVorschau(const Aufruf& a) {
  FieldInfo blatt(a.Maske(), kK, a.Feld(1));
  TListBox* liste = blatt.List();
  if (!liste) return ListeFehlt(a.Maske(), 1, kK, kDone);
  const std::string tabelle = a.Text(5, kK, 4);
  const std::string waehrung = a.Text(8, kK, 4);
  GebuehrDaten d;
  GebuehrWerteLesen(blatt.Info(), liste->GetSelIndex(), &d, waehrung.c_str(), tabelle.c_str());
  if (d.Wert[0] < 0) return Abweisen(a.Maske(), kMsgNoValueLine, nullptr, kDone);
  const KostOSatz satz = SatzLesen(a, 2, 3);
  d.Satz = satz.zaehler;
  d.Nenner = satz.nenner;
  d.Tabelle = TabellenBuchstabe(tabelle);
  d.MinWert = d.MaxWert = d.MaxGebuehr = 0;
  d.MinGebuehr = VorschauMindestgebuehr(waehrung, d.Tabelle);
  double gebuehr = GebuehrBerechnen(&d, RegionalerFaktor(a, {6, kK}, {7, kK}), waehrung.c_str());
  if (waehrung == "EUR" && d.Tabelle != gebuehrentabelle::kKostOEuro)
    Betrag_DM(gebuehr, &gebuehr, "DE");
  a.DoubleSchreiben(4, kE, gebuehr);
  return kDone;
}

}  // namespace kvi::kosto_fuellen
