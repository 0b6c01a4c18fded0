// KaViKosGNOTKG sub-functions 23, 25 and 29: value lines and value determinations, the escrow
// fee of a payout (Nr. 25300/25301 KV GNotKG), the escrow fee of a block's payouts together, and
// an escrow block built from payouts chosen in the escrow movement list.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/list_line.h"
#include "common/record_numbers.h"
#include "costcalc32/fees/notary_tables.h"
#include "costcalc32/gnotkg_entry/gnotkg_entry.h"
#include "costcalc32/pricing/collection_fee.h"
#include "costcalc32/sheet/escrow_block.h"
#include "costcalc32/sheet/line_operations.h"
#include "costcalc32/sheet/notary_columns.h"
#include "costcalc32/sheet/notary_line.h"
#include "costcalc32/sheet/value_determination.h"
#include "costcalc32/sheet/whole_step.h"
#include "feecalc32/exports.h"
#include "sheetcore/sheet_line/insertion_point.h"

namespace kvi::gnotkg_eingabe {

namespace {

constexpr std::string_view kWertermittlungKopf = "QWERT0";
constexpr std::string_view kStrichUnterKopf = "---------------";
constexpr std::string_view kVerwahrText = "Verwahrgebühr gem. Nr. 25300 / 25301 KV";
constexpr std::string_view kMasseKopf = "Abrechnung Masse-Nr. ";
constexpr Spalte kSpalteWertText{0, 32};  // a value line's text ends before its value
constexpr std::size_t kTextLaenge = 50;  // the texts of the entry mask that sub-function 25 extends

double Verwahrgebuehr(double auszahlung) {
  return HebegebuehrBerechnen(auszahlung, auszahlung, "EUR", gebuehrentabelle::kGNotKG, 1.0, false)
      .gebuehr;
}

// The value at 32-46 with " EUR" behind it; sub-function 23 has checked that it fits.
void WertSetzen(KostenBlattZeile& zeile, double wert) {
  Einwand fehler;
  ZahlEintragen(zeile, kSpalteNotarWert, wert, fehler);
  zeile.FeldSetzen(kSpalteNotarWertWaehrung, WaehrungsText("EUR"));
}

// The line of a payout: "(Auszahlung <shown> <currency>[ vom <date>])" with the escrow fee of
// `auszahlung`, the code with a lower-case first letter in row 1, the payout as text at 81-95.
KostenBlattZeile AuszahlungsZeile(std::string_view code, double auszahlung,
                                  std::string_view angezeigt, const std::string& waehrung,
                                  const std::string& datum, std::string_view auszahlungsText,
                                  Einwand& fehler) {
  std::string text = "(Auszahlung " + std::string(angezeigt) + " " + waehrung;
  if (!datum.empty()) text += " vom " + datum;
  KostenBlattZeile zeile = NotarZeile(text + ")", KennungKlein(code), 1);
  NotarBetragMitWaehrung(zeile, Verwahrgebuehr(auszahlung), "EUR", fehler);
  zeile.FeldSetzen(kSpalteHebeAuszahlung, auszahlungsText);
  return zeile;
}

// Sub-function 23, kind 1, code "QWERT": a new item, or (item 13 not 0) the value of the item
// that holds the selected line. Returns the current index.
int WertPosten(const Aufruf& a, TListBox& liste, const TFELDINFO* feld, double wert) {
  const int s = liste.GetSelIndex();
  if (MaskenKennzahl(a, 13, kE) != 0) {
    // The value stands on the item's last row.
    if (!PostenGewaehlt(a.Maske(), liste, s)) return kFailedNegative;
    const int letzte = PostenZeilen(liste, s).letzte;
    KostenBlattZeile zeile;
    ZeileLesen(liste, letzte, zeile);
    WertSetzen(zeile, wert);
    ZeileErsetzen(liste, letzte, zeile);
    WertermittlungSummieren(a.Maske(), feld, WertermittlungKopf(liste, letzte), false);
    return s;
  }
  // A continuation (item 15 "1") goes inside the block before the item that holds the selected
  // line and keeps the number; any other new item gets the next number and goes above the
  // selected position, or, where the selected line belongs to a value determination, into that
  // block as a continuation would (never above its heading). An item inside a block has the
  // block renumbered and summed.
  const bool fortsetzung = a.Text(15, kE, 2).starts_with('1');
  const bool imBlock = fortsetzung || InWertermittlung(liste, s);
  const int vor = PostenEinfuegepunkt(liste, s, imBlock);
  KostenBlattZeile oben;
  ZeileLesen(liste, vor - 1, oben);
  const int32_t nummer = static_cast<int32_t>(
      MaskenAnzahl(a, 14, kE, "Die Nummer des Postens", {0, INT32_MAX - 1}).Wert() +
      (fortsetzung ? 0 : 1));
  const std::optional<std::vector<std::string>> texte =
      PostenTexte(a.Maske(), a.Text(4, kE, kPostenText), nummer);
  if (!texte) return kFailedNegative;
  const std::vector<KostenBlattZeile> zeilen =
      PostenZeilenBilden(nummer, *texte, ZeilenNummerInPosition(oben) + 1, kennung::kWertermittlung,
                         [&](KostenBlattZeile& zeile) { WertSetzen(zeile, wert); });
  ZeilenEinfuegen einfuegen(liste, vor);
  for (const KostenBlattZeile& zeile : zeilen) einfuegen.Einfuegen(zeile);
  a.LongSchreiben(14, kE, nummer);
  if (imBlock) WertermittlungSummieren(a.Maske(), feld, WertermittlungKopf(liste, vor), false);
  return einfuegen.SelektionDanach(s);
}

}  // namespace

// Sub-function 23: value lines and payout lines.
// Kind 1 (item 2): code "QWERT0" the heading of a value determination with its underline above
// the selected position; code "QWERT" an item of a value determination (WertPosten); any other
// code a value line of the text and the value (item 13 = 1: in place of the selected line).
// Kind 3: the text line of item 4 (the code with an upper-case first letter) and the payout line
// "(Auszahlung <value> EUR)" with the escrow fee of the value, marked '1' at 101.
// Items (calling mask): 1 sheet field (cost mask), 2 kind (literal), 3 the value, 4 its text (50
// characters, 120 for an item), 5 flat-rate percentage, 6 flat-rate maximum, 7 VAT rate, 9 code
// with its row digit (literal), 10 currency, 11 "44" on the mask of several subjects (literal: no
// change flag), 12 change flag, 13 replace or change flag (integer), 14 item counter (integer),
// 15 '1': the item continues the block at the selection.
int WertUndVerwahrung(const Aufruf& a) {
  FieldInfo blatt(a.Maske(), kK, a.Feld(1));
  TListBox* liste = blatt.List();
  if (const auto abgelehnt = OhneBlattzeile(a, liste, kFailedNegative)) return *abgelehnt;
  const long art = a.Zahl(2);
  if (art != 1 && art != 3)
    return Verweigern(a.Maske(),
                      "Posten 2 des Aufrufs nennt keine Art der Zeile (1 Wert, 3 Auszahlung). Es "
                      "wurde nichts geändert.",
                      kFailedNegative, "Fehler");
  std::optional<int> geaendert;
  if (a.Literal(11) != "44") geaendert = 12;
  const Nachrechnung rechnung{7, 5, 6, 10, geaendert};
  if (!RechnungsWerteGueltig(a, rechnung)) return kDone;
  // A payout of 0,00 is none, as a negative one: it bears no escrow fee (Nr. 25300 KV charges on
  // what is paid out).
  const std::optional<double> wert = art == 3 ? BetragDesFeldes(a, 3, "Die Auszahlung", 0.01)
                                              : BetragDesFeldes(a, 3, "Der Geschäftswert", 0);
  if (!wert) return kDone;
  // The value or payout must fit the columns it goes into before the sheet changes.
  Einwand fehler;
  ZahlText(*wert, art == 3 ? kSpalteHebeAuszahlung.breite : kSpalteNotarWert.breite, fehler);
  if (fehler) return AblehnungMelden(a.Maske(), *fehler, kFailedNegative);
  const std::string code = a.Literal(9).substr(0, kSpalteKennungMitNummer.breite);
  int aktuell = liste->GetSelIndex();
  if (art == 3) {
    KostenBlattZeile text;
    TextBisSpalte49(text, 0, a.Text(4, kE, 51));
    text.FeldSetzen(kSpalteKennungMitNummer, KennungGross(code));
    KostenBlattZeile zeile =
        AuszahlungsZeile(code.substr(0, kSpalteKennung.breite), *wert, BetragsText(*wert), "EUR",
                         "", ZahlText(*wert, kSpalteHebeAuszahlung.breite, fehler), fehler);
    if (fehler) return AblehnungMelden(a.Maske(), *fehler, kFailedNegative);
    zeile.ZeichenSetzen(101, '1');
    aktuell = AmEinfuegepunktEinfuegen(*liste, {text, zeile});
  } else if (code == kWertermittlungKopf) {
    KostenBlattZeile kopf;
    TextBisSpalte49(kopf, 0, a.Text(4, kE, 51));
    kopf.FeldSetzen(kSpalteKennungMitNummer, code);
    aktuell = AmEinfuegepunktEinfuegen(
        *liste, {kopf, NotarZeile(kStrichUnterKopf, kennung::kWertermittlung, 1)});
  } else if (code == kennung::kWertermittlung) {
    aktuell = WertPosten(a, *liste, blatt.Info(), *wert);
    if (aktuell == kFailedNegative) return kDone;  // refused: nothing changed
  } else {
    KostenBlattZeile zeile;
    zeile.FeldSetzen(kSpalteWertText, a.Text(4, kE, 51));
    WertSetzen(zeile, *wert);
    zeile.FeldSetzen(kSpalteKennungMitNummer, code);
    if (MaskenKennzahl(a, 13, kE) == 1) {
      // Only a value line is replaced by a value line.
      if (!WertZeileGewaehlt(a.Maske(), *liste, aktuell)) return kDone;
      ZeileErsetzen(*liste, aktuell, zeile);
    } else {
      aktuell = AmEinfuegepunktEinfuegen(*liste, {zeile});
    }
  }
  Nachrechnen(a, blatt, aktuell, rechnung);
  return kDone;
}

// Sub-function 25: the escrow fee on the payouts of the block above the insertion point
// together, from the block's "_INST" or "_HEBE" line up to the point (HebeBlockVorEinfuegepunkt:
// where summary rows put in now would total them, as the recalculation does). Kind 1: the text
// "(Auszahlung <total> EUR)" into item 5 and the fee into item 6. Any other kind: the total with
// the currency appended to the text of item 5, the fee with the currency to that of item 6 (each
// in place of a total that a call before appended there), and the fees charged less the fee on
// the total into item 7; a text that would grow beyond 50 characters is refused and nothing is
// written.
// Items: 1 sheet field (cost mask), 2 kind (literal), 3 currency, 5, 6, 7 the results (calling
// mask).
int VerwahrgebuehrDesBlocks(const Aufruf& a) {
  FieldInfo blatt(a.Maske(), kK, a.Feld(1));
  TListBox* liste = blatt.List();
  if (const auto abgelehnt = OhneBlattzeile(a, liste, kDone)) return *abgelehnt;
  const std::string waehrung = a.Text(3, kE, 4);
  const HebeBlock b = HebeBlockVorEinfuegepunkt(*liste, waehrung, false);
  // A block that paid nothing out bears no escrow fee.
  if (!AuszahlungGueltig(a.Maske(), b.auszahlung)) return kDone;
  const double gebuehr = Verwahrgebuehr(b.auszahlung);
  if (a.Zahl(2) == 1) {
    a.TextSchreiben(5, kE, "(Auszahlung " + BetragsText(b.auszahlung) + " EUR)");
    a.DoubleSchreiben(6, kE, gebuehr);
    return kDone;
  }
  const std::string text =
      MitBlockSumme(a.Text(5, kE, kTextLaenge + 1), BetragsText(b.auszahlung), waehrung);
  const std::string gebuehrText =
      MitBlockSumme(a.Text(6, kE, kTextLaenge + 1), BetragsText(gebuehr), waehrung);
  for (const std::string* t : {&text, &gebuehrText})
    if (t->size() > kTextLaenge)
      return GroesseAbgelehnt(a.Maske(), "Länge des Textes der Auszahlung",
                              static_cast<long>(t->size()), kTextLaenge);
  a.TextSchreiben(5, kE, text);
  a.TextSchreiben(6, kE, gebuehrText);
  a.DoubleSchreiben(7, kE, Runden(b.gebuehren - gebuehr));
  return kDone;
}

// Sub-function 29: the payouts selected in the escrow movement list as an escrow block: under the
// heading "Abrechnung Masse-Nr. <mass>" with the kind at 81 (the nearest "_HEBE" line above the
// selection when it names both, else a new one), for each payout the text line "AHEBE0" and the
// payout line "(Auszahlung <payout> <currency> vom <date>)" with its escrow fee, both marked 'M'
// with the movement's record number at 96-108; the record numbers join the array. A payout that
// is no number or negative is refused before anything changes; a payout that the sheet holds
// already is taken once, and a call with nothing new changes nothing and says so. A
// recalculation that refuses the sheet, or an array that can not be stored, takes the lines
// back (the array as it was).
// Items: 1 sheet field (cost mask), 2 movement list (several selected), 3 flat-rate percentage, 4
// flat-rate maximum, 5 VAT rate, 7 mass number (8 characters), 8 kind (3), 9 change flag, 10
// count and 11 array of the record numbers, 12 currency (calling mask).
int VerwahrBlock(const Aufruf& a) {
  FieldInfo blatt(a.Maske(), kK, a.Feld(1));
  FieldInfo bewegungen(a.Maske(), kE, a.Feld(2));
  TListBox* liste = blatt.List();
  TListBox* quelle = bewegungen.List();
  // As sub-functions 15 and 21: a call that keeps the record-number array says when it has no
  // sheet or no list to keep it by.
  if (const auto abgelehnt = OhneBlattzeile(a, liste, kDone)) return *abgelehnt;
  if (!quelle) return ListeFehlt(a.Maske(), 2, kE, kDone);
  const std::vector<int> gewaehlt = SelectedLines(*quelle);
  if (gewaehlt.empty())
    return Verweigern(a.Maske(),
                      "In der Liste der Bewegungen ist keine Auszahlung gewählt. Es wurde nichts "
                      "geändert.",
                      kDone, "Fehler");
  const Nachrechnung rechnung{5, 3, 4, 12, 9};
  if (!RechnungsWerteGueltig(a, rechnung)) return kDone;
  // A payout that the sheet holds already (its movement's number on a line marked 'M') is taken
  // once; a call with nothing new changes nothing and says so.
  const std::vector<int> auswahl = NeueAuszahlungen(a.Maske(), *liste, *quelle, gewaehlt);
  if (auswahl.empty()) return kDone;
  const std::string waehrung(TrimEnd(a.Text(12, kE, 4)));
  const std::string masse(TrimEnd(a.Text(7, kE, 9)));
  const std::string art(TrimEnd(a.Text(8, kE, 4)));

  std::vector<KostenBlattZeile> zeilen;
  if (!MasseKopfDa(*liste, liste->GetSelIndex(), masse, art)) {
    KostenBlattZeile kopf = NotarZeile(std::string(kMasseKopf) + masse, kennung::kHebeKopf, 0);
    kopf.FeldSetzen(kSpalteMasseKurz, art);
    zeilen.push_back(kopf);
  }
  std::vector<int32_t> nummern;
  Einwand fehler;
  for (int index : auswahl) {
    const std::string bewegung = ReadListLine(*quelle, index, kBewegungsZeile);
    const std::string betragText = LineFieldPadded(bewegung, kBewegungBetrag);
    const Geprueft<double> gelesen = ZahlLesen(betragText, "Die Auszahlung", kJedeEndlicheZahl);
    if (!gelesen) return AblehnungMelden(a.Maske(), gelesen.Fehler(), kFailedNegative);
    const double betrag = *gelesen;
    if (!AuszahlungGueltig(a.Maske(), betrag)) return kFailedNegative;
    const Geprueft<long> satzNummer =
        ZeilenAnzahl(bewegung, kBewegungNummer, "Die Nummer der Bewegung", {0, INT32_MAX});
    if (!satzNummer) return AblehnungMelden(a.Maske(), satzNummer.Fehler(), kFailedNegative);
    const auto nummer = static_cast<int32_t>(*satzNummer);
    nummern.push_back(nummer);
    const std::string nummerText = LongText(nummer, kSpalteTreuhandNummer.breite);
    KostenBlattZeile text = NotarZeile(kVerwahrText, KennungGross(kennung::kHebegebuehr), 0);
    KostenBlattZeile zeile =
        AuszahlungsZeile(kennung::kHebegebuehr, betrag, TrimStart(betragText), waehrung,
                         LineFieldPadded(bewegung, kBewegungDatum), betragText, fehler);
    if (fehler) return AblehnungMelden(a.Maske(), *fehler, kFailedNegative);
    for (KostenBlattZeile* z : {&text, &zeile}) {
      z->ZeichenSetzen(kSpalteTreuhandMarke.start, kTreuhandMarkeAuszahlung);
      z->FeldSetzen(kSpalteTreuhandNummer, nummerText);
    }
    zeilen.push_back(text);
    zeilen.push_back(zeile);
  }
  return AufnehmenGanzOderNicht(
      a.Maske(), *liste,
      [&] {
        return Nachrechnen(a, blatt, AmEinfuegepunktEinfuegen(*liste, zeilen), rechnung, true,
                           BeiVerweigerung::Zuruecknehmen);
      },
      RecordNumbers(a.Maske(), kE, a.Feld(10), a.Feld(11)), nummern, kFailedNegative);
}

}  // namespace kvi::gnotkg_eingabe
