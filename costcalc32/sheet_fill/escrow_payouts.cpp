// The collection fee of § 149 KostO on money a notary pays out of escrow: one payout typed into
// an entry mask, and the payouts selected in the escrow movement list, grouped under a heading
// per escrow mass; and the preparation of that list after the currency change.
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/list_line.h"
#include "costcalc32/pricing/collection_fee.h"
#include "costcalc32/sheet/escrow_block.h"
#include "costcalc32/sheet/notary_columns.h"
#include "costcalc32/sheet/notary_line.h"
#include "costcalc32/sheet_fill/sheet_fill.h"
#include "feecalc32/exports.h"
#include "sheetcore/sheet_line/insertion_point.h"

namespace kvi::kosto_fuellen {

namespace {

// The escrow movement list of the escrow entry mask (escrow_block.h), and what its preparation
// writes.
constexpr Spalte kBewegungAusgewaehlt{0, 1};  // 'X': a marked movement, after the preparation
constexpr Spalte kBewegungText{30, 50};       // the booking text, with line breaks until prepared
constexpr Spalte kBewegungMarkiert{92, 1};    // '1': a marked movement
constexpr Spalte kBewegungDMText{93, 3};      // "DM ": the amount was converted
constexpr Spalte kBewegungBetragDM{96, 15};   // the DM amount kept by the conversion
constexpr std::string_view kAuszahlung = "(Auszahlung ";
constexpr std::string_view kErmaessigt = "ermässigt nach §144a";
constexpr std::string_view kHebeText = "§ 149 KostO (Hebegebühr)";
constexpr std::string_view kMasseKopf = "Abrechnung Masse-Nr. ";

// The rows of a priced payout behind its text line: the "(Auszahlung ..." row and the row
// "ermässigt nach §144a" of a fee reduced under § 144a KostO, else the one amount row with the
// "(Auszahlung ..." text. The amount row holds the fee with the currency text and the payout as
// `auszahlung` gives it at 81-95.
std::vector<KostenBlattZeile> AuszahlungsZeilen(const Hebegebuehr& h, std::string_view code,
                                                const std::string& text,
                                                std::string_view auszahlung,
                                                std::string_view waehrung, Einwand& fehler) {
  std::vector<KostenBlattZeile> zeilen;
  if (h.ermaessigt) zeilen.push_back(NotarZeile(text, KennungGross(code), 1));
  KostenBlattZeile betrag =
      NotarZeile(h.ermaessigt ? kErmaessigt : text, KennungKlein(code), h.ermaessigt ? 2 : 1);
  if (h.ermaessigt) betrag.ZeichenSetzen(kSpalteHebeErmaessigt.start, '1');
  NotarBetragMitWaehrung(betrag, h.gebuehr, waehrung, fehler);
  betrag.FeldSetzen(kSpalteHebeAuszahlung, auszahlung);
  zeilen.push_back(betrag);
  return zeilen;
}

// The booking text of a movement with its line breaks (CR LF) joined into 50 characters: the
// first break disappears, so that the first two pieces join without a blank; every later break
// becomes two blanks at the end of the piece before it.
std::string BuchungstextVerbinden(std::string_view text) {
  std::string neu(kBewegungText.breite, ' ');
  // Characters [von, bis) of the text to position `nach` (never behind `von`).
  auto kopieren = [&](std::size_t von, std::size_t bis, std::size_t nach) {
    if (bis > von) neu.replace(nach, bis - von, text.substr(von, bis - von));
  };
  std::size_t p = 0;     // where the current piece begins
  bool umbruch = false;  // a break was met
  for (std::size_t k = 0; k + 1 < text.size(); ++k) {
    if (text[k] != '\r' || text[k + 1] != '\n') continue;
    if (umbruch)
      kopieren(p + 2, k, p);
    else
      kopieren(0, k, 0);
    umbruch = true;
    p = k;
  }
  kopieren(umbruch ? p + 2 : p, text.size(), p);
  return neu;
}

// A movement whose amount is not converted yet: its line ends before the DM text would be whole
// (shorter than 94 characters), or it has 95 characters with "DM" at 93-94.
bool NochNichtUmgerechnet(const std::string& zeile) {
  const std::size_t n = zeile.size();
  return n <= kBewegungDMText.start ||
         (n == kBewegungDMText.ende() - 1 && LineField(zeile, {kBewegungDMText.start, 2}) == "DM");
}

// The amount of a movement kept in DM behind "DM " at 93-95 and converted to EUR; the line ends
// behind the DM amount. A line shorter than 92 characters is first filled with blanks to 92:
// the DM amount would otherwise land before column 96.
// An amount that is no amount is refused and the line stays as it was.
Einwand InEuroUmrechnen(std::string& zeile) {
  const std::string betrag = LineFieldPadded(zeile, kBewegungBetrag);
  const Geprueft<double> dm = ZahlLesen(betrag, "Der Betrag der Bewegung");
  if (!dm) return dm.Fehler();
  double wert = 0;
  Betrag_DM(*dm, &wert, "DE");
  std::string neu = zeile;
  if (neu.size() < kBewegungMarkiert.start) neu.resize(kBewegungMarkiert.start, ' ');
  if (neu.size() == kBewegungMarkiert.start) neu += ' ';
  neu += neu.size() == kBewegungDMText.start ? "DM " : " ";
  neu.resize(kBewegungBetragDM.start, ' ');
  neu += betrag;
  if (Einwand e = ZeilenZahlSetzen(neu, kBewegungBetrag, wert, "Der Betrag der Bewegung")) return e;
  zeile = neu;
  return std::nullopt;
}

}  // namespace

// Sub-function 3 with item 2 = 3: the collection fee of one payout typed into an entry mask,
// inserted at the insertion point of the cost mask's sheet: the text line of the entry mask,
// then the amount row "(Auszahlung <amount> EUR)" with the fee, or for a fee reduced under
// § 144a KostO (table E) the row "(Auszahlung ...)" and the amount row "ermässigt nach §144a"
// marked at 110. On an EUR sheet with a DM table the payout carries its DM value at 130-145 (as
// entered in DM, else its DM step value) and the fee is computed in DM. WertZeile runs the
// closing recalculation; returns its current index.
// Items: 1 sheet field (cost mask), 2 3 (literal), 3 the amount paid out (E), 4 text of the text
// line (E; up to 50 characters), 5 VAT rate, 6 region text, 7 table version (K), 8 code with row
// digit (literal: "AHEBE0" or "aHEBE0"), 9 region percentage, 10 sheet currency (K), 11 the
// currency the amount was entered in (E; "DM" or other), 12 "44" on the mask of several subjects
// (literal), 13 changed flag (E), 14 '1': reduce under § 144a KostO (K).
int HebePosition(const Aufruf& a, TListBox& liste) {
  const std::string literal = a.Literal(8);
  const std::string code = literal.substr(0, kSpalteKennung.breite);
  const std::string waehrung = a.Text(10, kK, 4);
  const std::string tabelle = a.Text(7, kK, 4);
  const std::optional<EingabeWert> gelesen =
      WertLesen(a, waehrung, tabelle, "Der ausgezahlte Betrag", {0.01, kHoechsterBetrag});
  if (!gelesen) return kFailedNegative;
  const EingabeWert& e = *gelesen;
  if (!AuszahlungGueltig(a.Maske(), e.wert)) return kFailedNegative;
  const Hebegebuehr h = HebegebuehrBerechnen(e.wert, e.dm, waehrung, TabellenBuchstabe(tabelle),
                                             RegionalerFaktor(a, {6, kK}, {9, kK}),
                                             a.Text(14, kK, 2).starts_with('1'));

  KostenBlattZeile text;
  TextBisSpalte49(text, 0, a.Text(4, kE, 51));
  text.FeldSetzen(kSpalteKennungMitNummer, KennungGross(literal));
  std::vector<KostenBlattZeile> zeilen = {text};
  const std::string auszahlung =
      std::string(kAuszahlung) + BetragsText(e.wert) + std::string(WaehrungsText(waehrung)) + ")";
  Einwand fehler;
  for (KostenBlattZeile& zeile :
       AuszahlungsZeilen(h, code, auszahlung, ZahlText(e.wert, 15, fehler), waehrung, fehler))
    zeilen.push_back(zeile);
  if (waehrung != "DM" && !tabelle.starts_with('E'))
    ZahlEintragen(zeilen.back(), kSpalteHebeBetragDM, e.dm, fehler);
  if (fehler) return AblehnungMelden(a.Maske(), *fehler, kFailedNegative);
  return AmEinfuegepunktEinfuegen(liste, zeilen);
}

// Sub-function 29: the collection fees of the payouts selected in the escrow movement list of
// the calling mask, inserted at the insertion point of the cost mask's sheet below the heading
// "Abrechnung Masse-Nr. <mass number>" of their mass (the nearest "_HEBE" heading above the
// selection when it names the mass and its short code, else a new one). Each payout: the text
// line "§ 149 KostO (Hebegebühr)" and the rows of the fee, marked 'M' with the movement's record
// number at 96-108 (the text and amount rows); the fee of an EUR sheet with a DM table is
// priced on the DM amount that the preparation kept, or on the amount converted to DM. The
// record numbers join the `SatzNrListe`; ends with the closing recalculation. A payout that the
// sheet holds already is taken once, and a call with nothing new changes nothing and says so. A
// recalculation that refuses the sheet, or a list that can not be stored, takes the lines back
// (the list as it was).
// Items: 1 sheet field (cost mask), 2 movement list (E, several selected), 3 VAT rate, 4 region
// text, 5 table version (K), 6 mass number (E, up to 8 characters), 7 short code of the mass (E,
// up to 3), 8 region percentage (K), 9 changed flag (E), 10 count and 11 the `SatzNrListe` (K,
// read and written), 12 sheet currency, 13 '1': reduce under § 144a KostO (K).
int TreuhandAuszahlungen(const Aufruf& a) {
  FieldInfo blatt(a.Maske(), kK, a.Feld(1));
  FieldInfo bewegungen(a.Maske(), kE, a.Feld(2));
  TListBox* liste = blatt.List();
  TListBox* quelle = bewegungen.List();
  if (!liste) return ListeFehlt(a.Maske(), 1, kK, kDone);
  if (!quelle) return ListeFehlt(a.Maske(), 2, kE, kDone);
  const int k = quelle->GetSelCount();
  if (k <= 0) return kDone;
  std::vector<int> gewaehlt(static_cast<std::size_t>(k), -1);
  quelle->GetSelIndexes(gewaehlt.data(), k);
  // A payout that the sheet holds already (its movement's number on a line marked 'M') is taken
  // once; a call with nothing new changes nothing and says so.
  const std::vector<int> auswahl = NeueAuszahlungen(a.Maske(), *liste, *quelle, gewaehlt);
  if (auswahl.empty()) return kDone;
  // Every payout, its number and its DM amount are checked before anything is written.
  struct Bewegung {
    double betrag;
    double dm;
    int32_t nummer;
  };
  std::vector<Bewegung> gelesen;
  for (int index : auswahl) {
    const std::string bewegung = ReadListLine(*quelle, index, kBewegungsZeile);
    const Geprueft<double> betrag =
        ZeilenZahl(bewegung, kBewegungBetrag, "Die Auszahlung", kJedeEndlicheZahl);
    if (!betrag) return AblehnungMelden(a.Maske(), betrag.Fehler(), kDone);
    if (!AuszahlungGueltig(a.Maske(), *betrag)) return kDone;
    const Geprueft<long> nummer =
        ZeilenAnzahl(bewegung, kBewegungNummer, "Die Nummer der Bewegung", {0, INT32_MAX});
    if (!nummer) return AblehnungMelden(a.Maske(), nummer.Fehler(), kDone);
    const Geprueft<double> dm =
        LineField(bewegung, {kBewegungDMText.start, 2}) == "DM"
            ? ZeilenZahl(bewegung, kBewegungBetragDM, "Der DM-Betrag der Auszahlung", kBetragAbNull)
            : Geprueft<double>(0.0);
    if (!dm) return AblehnungMelden(a.Maske(), dm.Fehler(), kDone);
    gelesen.push_back({*betrag, *dm, static_cast<int32_t>(*nummer)});
  }

  const std::string waehrung = a.Text(12, kK, 4);
  const std::string tabelle = a.Text(5, kK, 4);
  const bool nach144a = a.Text(13, kK, 2).starts_with('1');
  const double faktor = RegionalerFaktor(a, {4, kK}, {8, kK});
  const std::string masse(TrimEnd(a.Text(6, kE, 9)));
  const std::string kurz(TrimEnd(a.Text(7, kE, 4)));
  const Einfuegepunkt p = EinfuegepunktLesen(*liste);

  // The heading of the mass: the nearest collection block above the selection.
  const bool kopfDa = MasseKopfDa(*liste, p.S, masse, kurz);
  std::vector<KostenBlattZeile> zeilen;
  if (!kopfDa) {
    KostenBlattZeile kopf = NotarZeile(std::string(kMasseKopf) + masse, kennung::kHebeKopf, 0);
    kopf.FeldSetzen(kSpalteMasseKurz, kurz);
    zeilen.push_back(kopf);
  }

  std::vector<int32_t> nummern;
  for (std::size_t j = 0; j < auswahl.size(); ++j) {
    const std::string bewegung = ReadListLine(*quelle, auswahl[j], kBewegungsZeile);
    const std::string betragText = LineFieldPadded(bewegung, kBewegungBetrag);
    const double betrag = gelesen[j].betrag;
    const int32_t nummer = gelesen[j].nummer;
    nummern.push_back(nummer);
    const std::string nummerText = LongText(nummer, kSpalteTreuhandNummer.breite);

    double betragDM = 0;
    if (waehrung != "DM" && !tabelle.starts_with('E')) {
      if (LineField(bewegung, {kBewegungDMText.start, 2}) == "DM")
        betragDM = gelesen[j].dm;
      else
        Betrag_DM(betrag, &betragDM, "ED");
    }
    const Hebegebuehr h = HebegebuehrBerechnen(betrag, betragDM, waehrung,
                                               TabellenBuchstabe(tabelle), faktor, nach144a);

    KostenBlattZeile text = NotarZeile(kHebeText, KennungGross(kennung::kHebegebuehr), 0);
    std::vector<KostenBlattZeile> position = {text};
    const std::string auszahlung = std::string(kAuszahlung) + std::string(TrimStart(betragText)) +
                                   " " + waehrung + " vom " +
                                   LineFieldPadded(bewegung, kBewegungDatum) + ")";
    Einwand fehler;
    for (KostenBlattZeile& z :
         AuszahlungsZeilen(h, kennung::kHebegebuehr, auszahlung, betragText, waehrung, fehler))
      position.push_back(z);
    if (MitDMKopie(waehrung, tabelle))
      ZahlEintragen(position.back(), kSpalteHebeBetragDM, betragDM, fehler);
    if (fehler) return AblehnungMelden(a.Maske(), *fehler, kDone);
    for (KostenBlattZeile* z : {&position.front(), &position.back()}) {
      z->ZeichenSetzen(kSpalteTreuhandMarke.start, kTreuhandMarkeAuszahlung);
      z->FeldSetzen(kSpalteTreuhandNummer, nummerText);
    }
    zeilen.insert(zeilen.end(), position.begin(), position.end());
  }

  const bool ganz = AufnehmenUndNachrechnen(
      a, blatt,
      [&] {
        ZeilenEinfuegen einfuegen(*liste, p.S - p.R);
        for (const KostenBlattZeile& z : zeilen) einfuegen.Einfuegen(z);
        return einfuegen.SelektionDanach(p.S);
      },
      {{3, kK}, {4, kK}, {8, kK}, {5, kK}, {12, kK}, Posten{9, kE}}, 10, 11, nummern);
  return ganz ? kDone : kFailedNegative;
}

// Sub-function 28: the escrow movement list of the calling mask prepared, line by line: the line
// breaks of the booking text joined, a marked movement ('1' at 92) marked 'X' at 0, and on an EUR
// sheet the amount of a movement not yet converted kept in DM at 96-110 behind "DM " and
// converted to EUR. A line shorter than 92 characters is first filled with blanks to 92, so that
// its DM amount stays; a converted line is left as it is.
// Items: 1 movement list (E), 2 sheet currency (K).
int BewegungenVorbereiten(const Aufruf& a) {
  FieldInfo bewegungen(a.Maske(), kE, a.Feld(1));
  TListBox* liste = bewegungen.List();
  if (!liste) return kDone;
  const bool euro = a.Text(2, kK, 4) == "EUR";
  // Every line is prepared before the list is written: an amount that is no amount leaves the
  // whole list as it was.
  std::vector<std::string> zeilen;
  for (int i = 0; i < liste->GetCount(); ++i) {
    std::string zeile = ReadListLine(*liste, i, kBewegungsZeile);
    SetLineField(zeile, kBewegungText, BuchungstextVerbinden(LineField(zeile, kBewegungText)));
    if (LineChar(zeile, kBewegungMarkiert.start) == '1') zeile[kBewegungAusgewaehlt.start] = 'X';
    if (euro && NochNichtUmgerechnet(zeile))
      if (Einwand e = InEuroUmrechnen(zeile)) return AblehnungMelden(a.Maske(), *e);
    zeilen.push_back(std::move(zeile));
  }
  // Then the list is rewritten once with the prepared lines.
  std::size_t naechste = 0;
  JedeZeileUmschreiben(
      *liste,
      [&](std::string& zeile) {
        if (naechste < zeilen.size()) zeile = zeilen[naechste++];
        return true;
      },
      kBewegungsZeile);
  return kDone;
}

}  // namespace kvi::kosto_fuellen
