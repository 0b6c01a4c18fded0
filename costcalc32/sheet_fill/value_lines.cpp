// The business values of a KostO cost sheet: value lines "_WERT" and value determinations, a
// heading with an underline, numbered items of one to three rows and a sum line "qWERT" that
// counts as one value.
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "common/gate.h"
#include "costcalc32/fees/dm_step_values.h"
#include "costcalc32/sheet/line_operations.h"
#include "costcalc32/sheet/notary_columns.h"
#include "costcalc32/sheet/notary_line.h"
#include "costcalc32/sheet/value_determination.h"
#include "costcalc32/sheet_fill/sheet_fill.h"
#include "feecalc32/exports.h"
#include "sheetcore/sheet_line/insertion_point.h"

namespace kvi::kosto_fuellen {

namespace {

// The code and row of the underline of a heading, as columns 75-81 hold them.
constexpr std::string_view kKopfStrich = "QWERT1 ";
constexpr Spalte kSpalteKennungUndZeile{kSpalteKennung.start, 7};
// The heading's underline.
constexpr std::string_view kStrichUnterKopf = "---------------";

// The value columns of a value line or of an item's last row: the value at 32-46 with the
// currency text at 47, and the DM copy at 130-145 with '1' at 147 for a value entered in DM.
void WertSetzen(KostenBlattZeile& zeile, const EingabeWert& e, std::string_view waehrung,
                Einwand& fehler) {
  ZahlEintragen(zeile, kSpalteNotarWert, e.wert, fehler);
  zeile.FeldSetzen(kSpalteNotarWertWaehrung, WaehrungsText(waehrung));
  if (e.dm > 0) {
    ZahlEintragen(zeile, kSpalteNotarWertDM, e.dm, fehler);
    zeile.FeldSetzen(kSpalteNotarWertInDM, e.inDM ? "1" : " ");
  }
}

// Sub-function 3 with item 2 = 1, where the sheet has a selected line or none is needed. Returns
// the current index of the closing recalculation.
int WertEintragen(const Aufruf& a, TListBox& liste, const TFELDINFO* feld) {
  const std::string code = a.Literal(8);
  const std::string waehrung = a.Text(10, kK, 4);
  const std::string tabelle = a.Text(7, kK, 4);
  const bool mitDM = MitDMKopie(waehrung, tabelle);
  const std::optional<EingabeWert> gelesen =
      WertLesen(a, waehrung, tabelle, "Der Gegenstandswert", kBetragAbNull);
  if (!gelesen) return kFailedNegative;
  const EingabeWert& wert = *gelesen;
  const Einfuegepunkt p = EinfuegepunktLesen(liste);
  const int w = p.S;

  if (code == std::string(kennung::kWertermittlung) + "0") {
    // The heading and its underline, before the position of the selected line.
    KostenBlattZeile kopf;
    TextBisSpalte49(kopf, 0, a.Text(4, kE, 51));
    kopf.FeldSetzen(kSpalteKennungMitNummer, code);
    const int aktuell = AmEinfuegepunktEinfuegen(
        liste, {kopf, NotarZeile(kStrichUnterKopf, kennung::kWertermittlung, 1)});
    return w < 0 ? aktuell : w - p.R + 2;
  }

  // A value is never negative, and no larger than the amounts the system holds.
  if (!WertGueltig(a.Maske(), wert.wert)) return kFailedNegative;

  if (code != kennung::kWertermittlung) {
    // A value line, new or in place of the selected line.
    KostenBlattZeile zeile;
    TextBisSpalte49(zeile, 0, a.Text(4, kE, 51));
    Einwand fehler;
    WertSetzen(zeile, wert, waehrung, fehler);
    if (fehler) return AblehnungMelden(a.Maske(), *fehler, kFailedNegative);
    zeile.FeldSetzen(kSpalteKennungMitNummer, code.substr(0, kSpalteKennungMitNummer.breite));
    if (a.Zahl(14) != 1) return AmEinfuegepunktEinfuegen(liste, {zeile});
    // Only a value line is replaced by a value line.
    if (!WertZeileGewaehlt(a.Maske(), liste, w)) return kFailedNegative;
    ZeileErsetzen(liste, w, zeile);
    return w + 1;
  }

  if (a.Zahl(14) != 0) {
    // The value of the item that holds the selected line; it stands on the item's last row,
    // with its DM copy.
    if (!PostenGewaehlt(a.Maske(), liste, w)) return kFailedNegative;
    const int zeile = PostenZeilen(liste, w).letzte;
    KostenBlattZeile letzte;
    ZeileLesen(liste, zeile, letzte);
    Einwand fehler;
    WertSetzen(letzte, wert, waehrung, fehler);
    if (fehler) return AblehnungMelden(a.Maske(), *fehler, kFailedNegative);
    ZeileErsetzen(liste, zeile, letzte);
    return WertermittlungSummieren(a.Maske(), feld, WertermittlungKopf(liste, zeile), mitDM) + 1;
  }

  // A new item. Inside the block (item 16 '1') it goes before the item that holds the selected
  // line (behind the underline for a selected heading, before the sum underline where that or
  // the sum is selected) and keeps the number the entry mask gives. Otherwise it gets the next
  // number and goes at the insertion point, or, where the selected line belongs to a value
  // determination, into that block as a continuation would (never above its heading). An item
  // inside a block has the block renumbered and summed.
  const bool fortsetzung = a.Text(16, kE, 2).starts_with('1');
  const bool imBlock = fortsetzung || InWertermittlung(liste, w);
  const int vor = PostenEinfuegepunkt(liste, w, imBlock);
  KostenBlattZeile oben;
  ZeileLesen(liste, vor - 1, oben);
  const int ersteZeile = ZeilenNummerInPosition(oben) + 1;
  // The item number the entry mask counts: one that can take no further item (or is below 1)
  // is refused before the sheet changes.
  const Zaehlbereich bereich =
      fortsetzung ? Zaehlbereich{1, INT32_MAX} : Zaehlbereich{0, INT32_MAX - 1};
  const Geprueft<long> zaehler = MaskenAnzahl(a, 15, kE, "Die Nummer des Postens", bereich);
  if (!zaehler) return AblehnungMelden(a.Maske(), zaehler.Fehler(), kFailedNegative);
  const auto nummer = static_cast<int32_t>(*zaehler + (fortsetzung ? 0 : 1));
  const std::optional<std::vector<std::string>> texte =
      PostenTexte(a.Maske(), a.Text(4, kE, kPostenText), nummer);
  if (!texte) return kFailedNegative;
  Einwand fehler;
  const std::vector<KostenBlattZeile> zeilen = PostenZeilenBilden(
      nummer, *texte, ersteZeile, kennung::kWertermittlung, [&](KostenBlattZeile& zeile) {
        WertSetzen(zeile, wert, waehrung, fehler);
        if (a.Literal(12) == "44") zeile.FeldSetzen(kSpalteEigenerGegenstand, "1");
      });
  if (fehler) return AblehnungMelden(a.Maske(), *fehler, kFailedNegative);
  ZeilenEinfuegen einfuegen(liste, vor);
  for (const KostenBlattZeile& zeile : zeilen) einfuegen.Einfuegen(zeile);
  a.LongSchreiben(15, kE, nummer);
  const int selektiert = einfuegen.SelektionDanach(w);
  if (!imBlock) return selektiert;
  const int summe = WertermittlungSummieren(a.Maske(), feld, WertermittlungKopf(liste, vor), mitDM);
  return summe < liste.GetCount() ? summe + 1 : selektiert;
}

}  // namespace

std::optional<EingabeWert> WertLesen(const Aufruf& a, std::string_view waehrung,
                                     std::string_view tabelle, std::string_view was,
                                     Zahlgrenzen grenzen) {
  const Geprueft<double> gelesen = MaskenZahl(a, 3, kE, was, grenzen);
  if (!gelesen) {
    AblehnungMelden(a.Maske(), gelesen.Fehler());
    return std::nullopt;
  }
  EingabeWert e;
  e.wert = *gelesen;
  if (!MitDMKopie(waehrung, tabelle)) return e;
  if (a.Text(11, kE, 4) == "DM") {
    e.dm = e.wert;
    Betrag_DM(e.wert, &e.wert, "DE");
    e.inDM = true;
  }
  if (e.dm == 0) e.dm = DMKopieDesWertes(TabellenBuchstabe(tabelle), e.wert);
  return e;
}

// Sub-function 3: a value line, or a heading, a new item or a changed item value of a value
// determination (item 2 = 1), or the collection fee of a payout (item 2 = 3, HebePosition in
// escrow_payouts.cpp), put into the cost mask's sheet. On an EUR sheet priced with a DM table
// every value carries its DM copy: as entered when the clerk gave the value in DM (which the line
// shows in EUR), else its DM step value. A value line goes in at the insertion point or replaces
// the selected line; a heading goes in with its underline at the insertion point; a new item goes
// in at the insertion point with the next number, or inside the block before the item that holds
// the selected line (or before the sum underline) with the number of the entry mask, and the
// block is renumbered and summed; a changed item value is written into the item's last row and
// the block summed again. Any other item 2 inserts nothing. Ends with the closing recalculation
// (the changed flag not on the mask of several subjects).
// Items: 1 sheet field (cost mask), 2 1 for this (literal), 3 the value (E), 4 its text (E; up to
// 50 characters, 120 for an item), 5 VAT rate, 6 region text, 7 table version "ALT", "NEU" or
// "EUR" (K), 8 line code (literal: "QWERT0" a heading, "QWERT" an item, else the code with its
// row digit of a value line, "_WERT0"), 9 region percentage, 10 sheet currency (K), 11 the
// currency the value was entered in (E; "DM" or other), 12 "44" on the mask of several subjects
// (literal), 13 changed flag (E), 14 value line: 1 replaces the selected line; item: not 0
// changes the value of the selected item (literal), 15 item counter (E), 16 '1' the new item
// inside the block (E).
int WertZeile(const Aufruf& a) {
  FieldInfo blatt(a.Maske(), kK, a.Feld(1));
  TListBox* liste = blatt.List();
  if (!liste) return kDone;
  const int w = liste->GetSelIndex();
  int aktuell = w + 1;
  Blattstand stand = Blattstand::Veraendert;
  if (a.Zahl(2) == 1) {
    // An item and a replaced value line need a selected line; a new value line or heading
    // without one goes behind the last line.
    const std::string code = a.Literal(8);
    const bool kopf = code == std::string(kennung::kWertermittlung) + "0";
    if (w < 0 && (code == kennung::kWertermittlung || (!kopf && a.Zahl(14) == 1))) return kDone;
    aktuell = WertEintragen(a, *liste, blatt.Info());
    if (aktuell == kFailedNegative) return kDone;  // a value or item number was refused
  } else if (a.Zahl(2) == 3) {
    aktuell = HebePosition(a, *liste);
    if (aktuell == kFailedNegative) return kDone;  // the payout was refused
  } else {
    stand = Blattstand::Unveraendert;
  }
  std::optional<Posten> geaendert;
  if (a.Literal(12) != "44") geaendert = Posten{13, kE};
  Nachrechnen(a, blatt, aktuell, {{5, kK}, {6, kK}, {9, kK}, {7, kK}, {10, kK}, geaendert},
              BeiVerweigerung::Behalten, stand);
  return kDone;
}

// Sub-function 8: the number of the next item of a value determination into a field of the
// entry mask: 1 on the heading's underline, the item's own number on any row of an item (the new
// item goes before it), and the last item's number + 1 on the sum underline and on the sum. The
// number stands on the first row of an item, which is found up to two rows above (a last item of
// three rows gave 1 on the sum underline, 0 on the sum).
// Items: 1 sheet field (cost mask), 2 integer field that receives the number (E).
int NaechsteWertNummer(const Aufruf& a) {
  FieldInfo blatt(a.Maske(), kK, a.Feld(1));
  TListBox* liste = blatt.List();
  if (!liste) return ListeFehlt(a.Maske(), 1, kK, kDone);
  int i = liste->GetSelIndex();
  KostenBlattZeile zeile;
  if (!ZeileLesen(*liste, i, zeile)) return kDone;
  int plus = 0;
  // The sum stands for its underline: a new item goes behind the last one there too (it gave 0).
  if (zeile.KennungIst(kennung::kWertermittlungSumme)) {
    zeile = KostenBlattZeile();
    ZeileLesen(*liste, --i, zeile);
  }
  if (IstSummenStrich(zeile)) {
    plus = 1;
    zeile = KostenBlattZeile();
    ZeileLesen(*liste, --i, zeile);
  }
  if (IstPostenZeile(zeile)) {
    zeile = KostenBlattZeile();
    ZeileLesen(*liste, PostenZeilen(*liste, i).erste, zeile);
  }
  int nummer = 1;
  if (zeile.Zeichen(0) != '-') {
    const std::string_view text = zeile.Feld(kSpalteText);
    nummer = ZahlAmTextAnfang(text.substr(0, text.find(')'))) + plus;
  }
  a.LongSchreiben(2, kE, nummer);
  return kDone;
}

// Sub-function 7 with item 4 = 2: the sum of the value determination above the selected line of
// the cost mask's sheet: the values of its items (on an EUR sheet with a DM table also their DM
// copies, the missing ones computed and written into the items), below them an underline and the
// sum line "qWERT", which counts as one value. A selected line that is not directly below the
// items is refused (21007) and nothing is inserted. The last line is selected afterwards; there
// is no recalculation.
// Items: 1 sheet field (cost mask), 2 code of the sum underline (literal, "QWERT"), 3 sheet
// currency (K), 5 table version (K).
int WertermittlungSumme(const Aufruf& a) {
  FieldInfo blatt(a.Maske(), kK, a.Feld(1));
  TListBox* liste = blatt.List();
  if (!liste) return kDone;
  const int w = liste->GetSelIndex();
  auto istZeileDerWertermittlung = [&](int index, KostenBlattZeile& zeile) {
    return ZeileLesen(*liste, index, zeile) && zeile.Kennung()[0] == kennung::kWertermittlung[0];
  };
  KostenBlattZeile oben, gewaehlt;
  if (!istZeileDerWertermittlung(w - 1, oben) || istZeileDerWertermittlung(w, gewaehlt)) {
    Abweisen(a.Maske(), kMsgSumNotAtSelection, nullptr, kDone);
    liste->SetSelIndex(liste->GetCount() - 1);
    return kDone;
  }
  const std::string code = a.Literal(2).substr(0, kSpalteKennung.breite);
  const std::string waehrung = a.Text(3, kK, 4);
  const std::string tabelle = a.Text(5, kK, 4);
  const bool mitDM = MitDMKopie(waehrung, tabelle);
  const int R = ZeilenNummerInPosition(oben) + 1;

  double summe = 0, summeDM = 0;
  bool inDM = false;
  // The DM copies and the sum line are built first: a figure that does not fit its columns
  // leaves the sheet as it was.
  Einwand fehler;
  std::vector<std::pair<int, KostenBlattZeile>> kopien;
  KostenBlattZeile zeile;
  for (int i = w - 1; i >= 0 && ZeileLesen(*liste, i, zeile); --i) {
    if (zeile.Feld(kSpalteKennungUndZeile) == kKopfStrich || zeile.Kennung()[0] == 'q') break;
    if (zeile.Kennung()[0] != kennung::kWertermittlung[0]) continue;
    const double wert = zeile.Zahl(kSpalteNotarWert);
    summe += wert;
    if (!mitDM) continue;
    const double dm = zeile.Zahl(kSpalteNotarWertDM);
    if (dm > 0) {
      summeDM += dm;
      if (zeile.Feld(kSpalteNotarWertInDM) == "1") inDM = true;
    } else if (zeile.Feld(kSpalteNotarWert).find_first_not_of(' ') != std::string_view::npos) {
      // A value entered in EUR gets its DM copy now; rows without a value stay as they are.
      const double kopie = DMKopieDesWertes(TabellenBuchstabe(tabelle), wert);
      summeDM += kopie;
      ZahlEintragen(zeile, kSpalteNotarWertDM, kopie, fehler);
      kopien.emplace_back(i, zeile);
    }
  }

  KostenBlattZeile strich;
  strich.FeldSetzen(kSpalteKennung, code);
  ZeilenNummerSetzen(strich, R);
  const int striche = kSpalteWertSumme.breite + static_cast<int>(WaehrungsText(waehrung).size());
  strich.FeldSetzen({kSpalteWertSumme.start, striche}, std::string(striche, '-'));
  KostenBlattZeile summenZeile = NotarZeile("", KennungKlein(code), R + 1);
  ZahlEintragen(summenZeile, kSpalteWertSumme, summe, fehler);
  summenZeile.FeldSetzen(kSpalteNotarWertWaehrung, WaehrungsText(waehrung));
  if (mitDM) {
    ZahlEintragen(summenZeile, kSpalteWertSummeDM, summeDM, fehler);
    if (inDM) summenZeile.FeldSetzen(kSpalteNotarWertInDM, "1");
  }
  if (fehler) return AblehnungMelden(a.Maske(), *fehler);
  for (const auto& [index, kopie] : kopien) ZeileErsetzen(*liste, index, kopie);
  AmEinfuegepunktEinfuegen(*liste, {strich, summenZeile});
  liste->SetSelIndex(liste->GetCount() - 1);
  return kDone;
}

}  // namespace kvi::kosto_fuellen
