// Advance and interim invoices in a final invoice: the selected ones deducted at their net
// amount, the marked ones that are still open added at their open amount, and below each end
// sum the VAT that the deducted invoices contained and the payments received on them.
#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/record_numbers.h"
#include "feecalc32/fees/rounding.h"
#include "feecalc32/sheet_fill/cost_sheet_fill_sums.h"
#include "feecalc32/sheet_fill/counted_place.h"
#include "feecalc32/sheet_functions/sheet_functions.h"

namespace kvi::funktion {

namespace {

using namespace vorschuss;

// Columns of a deduction row ("sRECH") besides the posting mark, date, record number and
// invoice number: the VAT the invoice contained and its rate.
constexpr Spalte kAbzugMwst{117, 12};
constexpr Spalte kAbzugMwstSatz{129, 5};

// "In der Vorschussrechnung <Nr> enthalten" or "Auf die Zwischenabrechnung <Nr> wurden": the kind
// of the invoice (column 0 of its list line) between `vor` and the number.
std::string RechnungsSatz(std::string_view vor, char art, std::string_view nummer,
                          std::string_view nach) {
  return std::string(vor) + (art == 'V' ? "Vorschussrechnung " : "Zwischenabrechnung ") +
         std::string(nummer) + std::string(nach);
}

// The VAT template with its first "#1" replaced by a rate, behind `anfang`.
KostenBlattZeile MwstVorlage(std::string_view anfang, const std::string& vorlage,
                             const std::string& satz) {
  char text[kZeilenPuffer] = {};
  anfang.copy(text, kSpalteText.breite);
  PlatzhalterEinsetzen(text, vorlage.c_str(), satz.c_str());
  return KostenBlattZeile(std::string_view(text));
}

// What mode 7 collects of a deduction row of the instance.
struct Abzug {
  std::string nummer;
  double mwst = 0;
  std::string satz;
};

// The first line of the invoice list with invoice number `nummer`; -1 when none.
int RechnungInListe(const TListBox& liste, std::string_view nummer) {
  for (int i = 0; i < liste.GetCount(); ++i)
    if (Listenzeile(liste, i, kPuffer).Feld(kNummer) == nummer) return i;
  return -1;
}

// The invoice number that a text row of mode 7 names ("In der Vorschussrechnung <Nr>
// enthalten", "Auf die Zwischenabrechnung <Nr> wurden"), with the part of the block it opens:
// empty when the row is none of them.
struct BlockKopf {
  std::string nummer;
  bool zahlungen = false;  // "Auf die ... wurden": the payments; else the VAT contained
};
BlockKopf BlockRechnung(const KostenBlattZeile& zeile) {
  if (!zeile.KennungIst(kennung::kText)) return {};
  std::string_view text = TrimEnd(zeile.Feld(kSpalteText));
  for (std::string_view vor : {"In der ", "Auf die "}) {
    if (!text.starts_with(vor)) continue;
    std::string_view rest = text.substr(vor.size());
    for (std::string_view art : {"Vorschussrechnung ", "Zwischenabrechnung "}) {
      if (!rest.starts_with(art)) continue;
      rest = rest.substr(art.size());
      for (std::string_view nach : {" enthalten", " wurden"})
        if (rest.ends_with(nach))
          return {SchluesselNormal(rest.substr(0, rest.size() - nach.size())), nach == " wurden"};
    }
  }
  return {};
}

// On the row "Auf die ... wurden" of an invoice whose payments are not on record: the paid
// amount of its list line before the payments of the block were counted into it (blank for 0),
// so that a block written anew counts its payments into that amount, not into the amount it left
// behind.
constexpr Spalte kGezahltVorher{117, 12};

// The rows that mode 7 wrote below an end sum for one deducted invoice: [anfang, ende), the
// empty row and "In der ... enthalten" with the VAT row, and "Auf die ... wurden" with a row
// "gezahlt am ..." per payment and, below a payment with VAT, its row "inklusive ...".
struct Block {
  std::string nummer;
  int anfang = 0, ende = 0;
  std::optional<double> gezahltVorher;
};
std::vector<Block> BloeckeUnterEndsumme(const ListenFeld& blatt, int von, int bis) {
  std::vector<Block> bloecke;
  const auto reihe = [&](int i, char ziffer) {
    const KostenBlattZeile z = blatt.Zeile(i);
    return i < bis && z.KennungIst(kennung::kText) && z.ZeilenNummer() == ziffer;
  };
  const auto textBeginnt = [&](int i, std::string_view anfang) {
    return TrimEnd(blatt.Zeile(i).Feld(kSpalteText)).starts_with(anfang);
  };
  for (int i = von; i < bis;) {
    BlockKopf kopf;
    Block block;
    block.anfang = i;
    if (reihe(i, '0') && OnlyBlanks(blatt.Zeile(i).Feld(kSpalteText)) && i + 1 < bis &&
        !(kopf = BlockRechnung(blatt.Zeile(i + 1))).nummer.empty() && !kopf.zahlungen) {
      block.nummer = kopf.nummer;
      i += 2;
      if (reihe(i, '2')) ++i;
      if (i < bis && BlockRechnung(blatt.Zeile(i)).nummer == block.nummer &&
          BlockRechnung(blatt.Zeile(i)).zahlungen)
        kopf = BlockRechnung(blatt.Zeile(i));
      else
        kopf = {};
    } else if (!(kopf = BlockRechnung(blatt.Zeile(i))).nummer.empty() && kopf.zahlungen) {
      block.nummer = kopf.nummer;
    } else {
      ++i;
      continue;
    }
    if (kopf.zahlungen) {
      const KostenBlattZeile z = blatt.Zeile(i);
      block.gezahltVorher = OnlyBlanks(z.Feld(kGezahltVorher)) ? 0.0 : z.Zahl(kGezahltVorher);
      ++i;
      while (reihe(i, '0') && textBeginnt(i, "gezahlt am ")) {
        ++i;
        // "inklusive " and the VAT template: without a template the row is that word alone.
        if (reihe(i, '1') && textBeginnt(i, "inklusive")) ++i;
      }
    }
    block.ende = i;
    bloecke.push_back(block);
  }
  return bloecke;
}

// The end of the text rows below an end sum (the rows mode 7 writes there): the first row below
// `von` that is no "_TEXT" row.
int TextEnde(const ListenFeld& blatt, int von) {
  int ende = von;
  while (ende < blatt.Anzahl() && blatt.Zeile(ende).KennungIst(kennung::kText)) ++ende;
  return ende;
}

}  // namespace

// Mode 10: the advance and interim invoices selected in the calling mask are deducted before the
// selected position of the sheet: the heading "Abzüglich", then for each invoice its title row
// and the row "vom <date> (netto)" with minus its net amount, the posting mark, the VAT it
// contained and its rate (an invoice the sheet deducts already, its number at 107 of a deduction
// row, is passed over, and a call with nothing new says so); a selected position at or below the
// VAT line of its instance (or none) puts them before the sub-total above that VAT line instead,
// since the net amount must leave the VAT base (fuellen::VorDerMwst). Each invoice is marked as
// taken ('X' at column 76). The record numbers of the invoices (with the kind switch 'E'; 0
// otherwise) join the array of the sheet mask. Then the instance is recomputed when lines follow,
// and the selected line stays selected. Items: 1 sheet list (P), 2 selection list (E, multiple
// selection), 3 flat-rate percentage, 4 VAT rate, 5 region marker, 6 flat-rate-with-factor flag, 7
// flat-rate maximum, 8 table code, 9 flat-rate-base flag, 10 region percentage (P), 11 count and 12
// array of the record numbers (integers, P), 13 kind switch (one character, P), 14 currency (P).
// A call without one of its lists, or without a chosen invoice, is refused naming it.
int VorschussRechnungenAbziehen(const Aufruf& a) {
  ListenFeld blatt(a.Maske(), kP, a.Feld(1));
  ListenFeld auswahl(a.Maske(), kE, a.Feld(2));
  if (!blatt) return ListeFehlt(a.Maske(), 1, kP, kFailedNegative);
  if (!auswahl) return ListeFehlt(a.Maske(), 2, kE, kFailedNegative);
  // Without a chosen invoice there is nothing to deduct: said so, not answered as done.
  if (SelectedLines(auswahl.Liste()).empty())
    return Verweigern(a.Maske(),
                      "Es ist keine Vorschuss- oder Zwischenrechnung gewählt, die abgezogen wird. "
                      "Es wurde nichts geändert.",
                      kFailedNegative, "Fehler");
  const RecordNumbers nummern(a.Maske(), kP, a.Feld(11), a.Feld(12));
  if (!nummern.CountFits("Anzahl der übernommenen Rechnungen")) return kFailedNegative;
  // An invoice that the sheet deducts already (a deduction row with its number) is taken once:
  // a second call passes it over, and one that finds nothing new says so.
  Uebernommen imBlatt(blatt.Liste(), herkunft::kRechnungAbzug);
  std::vector<int> gewaehlt;
  for (int index : SelectedLines(auswahl.Liste()))
    if (imBlatt.Nehmen(Listenzeile(auswahl.Liste(), index, kPuffer).Feld(kNummer)))
      gewaehlt.push_back(index);
  if (gewaehlt.empty()) {
    NichtsNeuesMeldenText(a.Maske(),
                          "Die gewählten Rechnungen sind bereits abgezogen. Es wurde nichts "
                          "geändert.");
    return kDone;
  }
  const bool eintragen = a.Text(13, kP, 2) == "E";
  const std::string waehrung = a.Text(14, kP, 4);
  const fuellen::Einfuegepunkt p = fuellen::EinfuegepunktLesen(blatt);

  // Every row, record number and list mark is made before anything is written: a line whose
  // amount or number is no number refuses the mode with sheet, list and array as they were.
  std::vector<KostenBlattZeile> zeilen = {Reihe("Abzüglich", kennung::kText, '0')};
  std::vector<std::pair<int, Listenzeile>> markiert;
  std::vector<int32_t> neu;
  for (int index : gewaehlt) {
    Listenzeile zeile(auswahl.Liste(), index, kPuffer);
    const std::string nummer = zeile.Feld(kNummer);
    KostenBlattZeile titel = Reihe(RechnungsTitel(zeile.Zeichen(kArt.start)) + nummer,
                                   KennungGross(kennung::kRechnungAbzug), '0');
    titel.FeldSetzen(kSpalteBezug, nummer);
    zeilen.push_back(titel);

    const double netto = zeile.Zahl(kBetrag);
    const double mwst = Runden(zeile.Zahl(kBrutto) - netto);
    KostenBlattZeile betrag = Reihe("vom " + zeile.Feld(kDatum) + " (netto)",
                                    kennung::kRechnungAbzug, '1', "BETRAG", -netto, waehrung);
    betrag.FeldSetzen(kSpalteMarke, marke::kMandant3);
    betrag.FeldSetzen(kSpalteZahlDatum, zeile.Feld(kDatum));
    betrag.FeldSetzen(kSpalteZahlSchluessel, zeile.Feld(kSatzNummer));
    betrag.FeldSetzen(kSpalteBezug, nummer);
    betrag.ZahlSetzen(kAbzugMwst, mwst);
    betrag.FeldSetzen(kAbzugMwstSatz, zeile.Feld(kMwstSatz));
    zeilen.push_back(betrag);
    neu.push_back(eintragen ? static_cast<int32_t>(zeile.Ganzzahl(kSatzNummer)) : 0);

    zeile.ZeichenSetzen(kUebernommen.start, 'X');
    markiert.emplace_back(index, std::move(zeile));
  }

  static constexpr NachrechnenPosten kPosten = {{3, kP},  {7, kP},           {4, kP}, {5, kP},
                                                {6, kP},  {8, kP},           {9, kP}, {10, kP},
                                                {14, kP}, fuellen::kOhneFlag};
  // The recalculation may refuse a figure: sheet and list are put back, and the invoices join
  // the array only once the sheet holds their rows.
  const int vor = fuellen::VorDerMwst(blatt, p.S - p.R);
  ZeilenEinfuegen einfuegen(blatt, vor);
  for (const KostenBlattZeile& zeile : zeilen) einfuegen.Einfuegen(zeile);
  for (const auto& [index, zeile] : markiert) ListenzeileErsetzen(auswahl.Liste(), index, zeile);
  const fuellen::NachDenNeuen danach = fuellen::NachDenNeuenZeilen(blatt, einfuegen, p, vor);
  fuellen::Nachrechnen(a, blatt, danach.rechnen, kPosten);
  blatt.Liste().SetSelIndex(danach.auswahl);
  nummern.Append(neu);
  return kDone;
}

// Mode 11: the marked invoices of the invoice list (not those the sheet deducts, which mode 10
// marked) move to the list of taken invoices; those
// still open are added before the selected position: once the underline and the sub-total of
// the instance down to the selection with the heading "Zuzüglich", then for each invoice its
// title row and the row "R<number> (brutto)" with the open amount. Without a selected line, or
// with one behind the end sum, they go before the end sum of the instance, which must count them
// (fuellen::VorDerEndsumme). The instance is recomputed when lines follow, and the last line is
// selected. An invoice that the sheet adds already (an
// "aRECH" row with its number at 107) is taken once: it stays in the list as it is, and a call
// whose marked invoices the sheet all holds changes nothing and says so.
// Items (E): 1 sheet list, 2 invoice list, 3 flat-rate percentage, 4 VAT rate, 5 region marker,
// 6 flat-rate-with-factor flag, 7 flat-rate maximum, 8 table code, 9 flat-rate-base flag,
// 10 region percentage, 11 list of the taken invoices, 12 currency.
int OffeneRechnungenHinzu(const Aufruf& a) {
  ListenFeld blatt(a.Maske(), kE, a.Feld(1));
  ListenFeld rechnungen(a.Maske(), kE, a.Feld(2));
  ListenFeld genommen(a.Maske(), kE, a.Feld(11));
  if (!blatt || !rechnungen || !genommen) return kDone;
  const std::string waehrung = a.Text(12, kE, 4);
  const fuellen::Einfuegepunkt p = fuellen::EinfuegepunktLesen(blatt);
  const int vor = fuellen::VorDerEndsumme(blatt, p.S - p.R);
  const int bis = vor < 0 ? blatt.Anzahl() : vor;
  const int anfang = InstanzVor(a, blatt, bis);
  const double zwischensumme = ZeilenBetraegeSummieren(a.Maske(), blatt.Info(), anfang, bis);

  const Uebernommen abgezogen(blatt.Liste(), herkunft::kRechnungAbzug);
  Uebernommen imBlatt(blatt.Liste(), herkunft::kRechnungOffen);
  bool schonDa = false;
  // The invoices that move and the rows of those still open are made before anything is
  // written: a line whose open amount is no number refuses the mode with sheet and lists as
  // they were.
  std::vector<int> bewegt;
  std::vector<std::string> bewegtText;
  std::vector<KostenBlattZeile> zeilen;
  for (int i = 0; i < rechnungen.Anzahl(); ++i) {
    const Listenzeile zeile(rechnungen.Liste(), i, kPuffer);
    // 'X' marks an invoice to add; one that mode 10 deducts (and marked) is not added back.
    if (zeile.Zeichen(kUebernommen.start) != 'X' || abgezogen.Enthaelt(zeile.Feld(kNummer)))
      continue;
    if (!imBlatt.Nehmen(zeile.Feld(kNummer))) {
      schonDa = true;
      continue;
    }
    bewegt.push_back(i);
    bewegtText.push_back(zeile.Text());
    const double offen = zeile.Zahl(kOffen);
    if (offen == 0) continue;
    if (zeilen.empty()) {
      zeilen = ZwischensummeZeilen(zwischensumme, waehrung);
      zeilen.push_back(Reihe("Zuzüglich", kennung::kText, '0'));
    }
    const bool vorschuss = zeile.Zeichen(kArt.start) == 'V';
    KostenBlattZeile titel =
        Reihe(vorschuss ? "offenstehender Vorschussrechnung" : "offenstehender Zwischenabrechnung",
              KennungGross(kennung::kRechnungOffen), '0');
    titel.FeldSetzen(kSpalteMarke, marke::kMandant3);
    zeilen.push_back(titel);
    const std::string nummer = zeile.Feld(kNummer);
    KostenBlattZeile betrag =
        Reihe("R" + nummer + " (brutto)", kennung::kRechnungOffen, '1', "BETRAG", offen, waehrung);
    betrag.FeldSetzen(kSpalteMarke, marke::kMandant3);
    betrag.FeldSetzen(kSpalteBezug, nummer);
    zeilen.push_back(betrag);
  }

  static constexpr NachrechnenPosten kPosten = {{3, kE},  {7, kE},           {4, kE}, {5, kE},
                                                {6, kE},  {8, kE},           {9, kE}, {10, kE},
                                                {12, kE}, fuellen::kOhneFlag};
  if (bewegt.empty() && schonDa) {
    NichtsNeuesMelden(a.Maske(), "Rechnungen");
    return kDone;
  }
  // The recalculation may refuse a figure: sheet and both lists are put back.
  for (const std::string& text : bewegtText) genommen.Liste().AddString(text.c_str());
  for (auto i = bewegt.rbegin(); i != bewegt.rend(); ++i) rechnungen.Liste().DeleteString(*i);
  ZeilenEinfuegen einfuegen(blatt, vor);
  for (const KostenBlattZeile& zeile : zeilen) einfuegen.Einfuegen(zeile);
  // Nothing added to the sheet: nothing to recompute.
  NachrechnenLetzteWaehlen(
      a, blatt,
      einfuegen.Anzahl() > 0 ? fuellen::NachDenNeuenZeilen(blatt, einfuegen, p, vor).rechnen : -1,
      kPosten);
  return kDone;
}

// Mode 7: below the end sum of each instance (its second underline), for every invoice that the
// instance deducts and that the invoice list holds: the VAT the invoice contained ("In der
// Vorschussrechnung ... enthalten" and the VAT template with the invoice's rate), and the
// payments received on it ("Auf die Vorschussrechnung ... wurden", "gezahlt am <date> (brutto)",
// and for a payment with VAT "inklusive" the template with its rate and the VAT in it). These
// rows are texts that no sum counts. An invoice whose payments are not on record (column 110
// '0') learns from the payment list what was paid on it and the VAT increase on that at the
// current rate; the net of the payments is taken at the rate of its own payments, else at the
// invoice's rate. An invoice whose rows stand below the end sum already (a text row that names
// it) is taken once: the same rows change nothing, and rows that differ (a payment received
// since) replace its block where it stands, the paid amount of its list line counted anew from
// what it was before the block; a call that finds nothing new changes nothing and says so.
// Items (E): 1 sheet list, 2 invoice list, 3 payment list, 4 currency, 5 VAT template (text,
// "#1" for the rate), 6 current VAT rate (double).
int AbgezogeneMwstUndZahlungen(const Aufruf& a) {
  ListenFeld blatt(a.Maske(), kE, a.Feld(1));
  ListenFeld rechnungen(a.Maske(), kE, a.Feld(2));
  ListenFeld zahlungen(a.Maske(), kE, a.Feld(3));
  if (!blatt || !rechnungen || !zahlungen) return kDone;
  if (blatt.Anzahl() == 0 || rechnungen.Anzahl() == 0) return kDone;
  const std::string waehrung = a.Text(4, kE, 4);
  const std::string vorlage = a.Text(5, kE, 51);
  const double satzJetzt =
      MaskenZahl(a.Maske(), kE, a.Feld(6), "Der Mehrwertsteuersatz", kvi::kMwstSatz).Wert();

  // The rows of one invoice's block; its list line learns the payments that are not on record.
  // `vorher`: the paid amount of the list line before a block of a call before counted into it.
  const auto blockZeilen = [&](const Abzug& abzug, int r, std::optional<double> vorher) {
    std::vector<KostenBlattZeile> zeilen;
    Listenzeile rechnung(rechnungen.Liste(), r, kPuffer);
    const char art = rechnung.Zeichen(kArt.start);
    if (abzug.mwst > 0) {
      zeilen.push_back(Reihe("", kennung::kText, '0'));
      zeilen.push_back(
          Reihe(RechnungsSatz("In der ", art, abzug.nummer, " enthalten"), kennung::kText, '1'));
      KostenBlattZeile mwst = MwstVorlage("", vorlage, abzug.satz);
      KostenBlattZeileBilden(mwst, abzug.mwst, kennung::kText, "2", "BETRAG", waehrung.c_str(), 0);
      zeilen.push_back(mwst);
    }
    const bool ohneZahlungen = rechnung.Zeichen(kZahlungen.start) == '0';
    double gezahlt = ohneZahlungen && vorher ? *vorher : rechnung.Zahl(kGezahlt);
    // Payments that are not on record count into what was paid while nothing is open.
    const bool zaehlen = ohneZahlungen && rechnung.Feld(kOffen) == ZahlFuerSpalte(0, 12);
    if (gezahlt <= 0 && !ohneZahlungen) return zeilen;

    KostenBlattZeile kopf =
        Reihe(RechnungsSatz("Auf die ", art, abzug.nummer, " wurden"), kennung::kText, '0');
    if (ohneZahlungen && gezahlt != 0) kopf.ZahlSetzen(kGezahltVorher, gezahlt);
    zeilen.push_back(kopf);
    double satzDerZahlungen = rechnung.Zahl(kMwstSatz);
    for (int z = 0; z < zahlungen.Anzahl(); ++z) {
      const Listenzeile zahlung(zahlungen.Liste(), z, zahlung::kPuffer);
      if (zahlung.Feld(zahlung::kNummer) != abzug.nummer) continue;
      const double erster = zahlung.Zahl(zahlung::kBetrag);
      if (erster < 0) continue;
      const double zweiter = zahlung.Zahl(zahlung::kZweiterBetrag);
      const double betrag = Runden(erster + zweiter);
      zeilen.push_back(Reihe("gezahlt am " + zahlung.Feld(zahlung::kDatum) + " (brutto)",
                             kennung::kText, '0', "BETRAG", betrag, waehrung));
      if (zaehlen) gezahlt += betrag;
      const std::string satz = zahlung.Feld(zahlung::kMwstSatz);
      if (satz == zahlung::kOhneMwst) continue;
      satzDerZahlungen = zahlung.Zahl(zahlung::kMwstSatz);
      KostenBlattZeile inklusive = MwstVorlage("inklusive ", vorlage, satz);
      KostenBlattZeileBilden(inklusive, Runden(zweiter - NettoAusBrutto(zweiter, satzDerZahlungen)),
                             kennung::kText, "1", "BETRAG", waehrung.c_str(), 0);
      zeilen.push_back(inklusive);
    }
    if (ohneZahlungen && gezahlt > 0) {
      gezahlt = Runden(gezahlt);
      const double netto = NettoAusBrutto(gezahlt, satzDerZahlungen);
      const double enthalten = gezahlt - netto;
      rechnung.ZahlSetzen(kGezahlt, gezahlt);
      rechnung.ZahlSetzen(kErhoehungZahlung, Runden(MwstBetrag(netto, satzJetzt) - enthalten));
      ListenzeileErsetzen(rechnungen.Liste(), r, rechnung);
    }
    return zeilen;
  };

  // The rows go in as each instance is walked (they move the lines behind them), and an amount
  // of the invoice or payment lists is read on the way: one that is no number refuses the mode,
  // and sheet and invoice list are put back as they were.
  std::vector<Abzug> abzuege;
  bool schonDa = false, neu = false;
  for (int i = 0; i < blatt.Anzahl(); ++i) {
    const KostenBlattZeile zeile = blatt.Zeile(i);
    if (zeile.KennungIst(kennung::kRechnungAbzug)) {
      abzuege.push_back({std::string(zeile.Feld(kSpalteBezug)), zeile.Zahl(kAbzugMwst),
                         std::string(zeile.Feld(kAbzugMwstSatz))});
      continue;
    }
    if (!zeile.KennungIst(kennung::kEndsummeStrich) || zeile.ZeilenNummer() != '2') continue;

    // The blocks of invoices new below this end sum go in behind the rows written there
    // before, one after the other; a block that differs replaces the old one in its place.
    const int textEnde = TextEnde(blatt, i + 1);
    const std::vector<Block> bloecke = BloeckeUnterEndsumme(blatt, i + 1, textEnde);
    std::set<std::string> genommen;  // an invoice deducted twice gets one block
    std::vector<KostenBlattZeile> anhang;
    std::vector<std::pair<Block, std::vector<KostenBlattZeile>>> ersetzen;
    for (const Abzug& abzug : abzuege) {
      const int r = RechnungInListe(rechnungen.Liste(), abzug.nummer);
      const std::string schluessel = SchluesselNormal(abzug.nummer);
      if (r < 0 || !genommen.insert(schluessel).second) continue;
      const auto alt = std::find_if(bloecke.begin(), bloecke.end(),
                                    [&](const Block& b) { return b.nummer == schluessel; });
      if (alt == bloecke.end()) {
        const std::vector<KostenBlattZeile> zeilen = blockZeilen(abzug, r, std::nullopt);
        anhang.insert(anhang.end(), zeilen.begin(), zeilen.end());
        continue;
      }
      const std::string listeVorher = ReadListLine(rechnungen.Liste(), r);
      std::vector<KostenBlattZeile> zeilen = blockZeilen(abzug, r, alt->gezahltVorher);
      std::vector<std::string> stehend, kommend;
      for (int k = alt->anfang; k < alt->ende; ++k) stehend.emplace_back(blatt.Zeile(k).Sicht());
      for (const KostenBlattZeile& z : zeilen) kommend.emplace_back(z.Sicht());
      if (stehend == kommend) {
        // The same rows: the list line stays as the call before left it.
        ReplaceListLine(rechnungen.Liste(), r, listeVorher);
        schonDa = true;
        continue;
      }
      ersetzen.push_back({*alt, std::move(zeilen)});
    }
    ZeilenEinfuegen einfuegen(blatt, textEnde);
    for (const KostenBlattZeile& z : anhang) einfuegen.Einfuegen(z);
    int mehr = einfuegen.Anzahl();
    // From the lowest block up, so that the places of those above stay as they were read.
    for (auto e = ersetzen.rbegin(); e != ersetzen.rend(); ++e) {
      for (int k = e->first.ende - 1; k >= e->first.anfang; --k) blatt.Liste().DeleteString(k);
      for (std::size_t k = 0; k < e->second.size(); ++k)
        blatt.Liste().InsertString(e->second[k].c_str(), e->first.anfang + static_cast<int>(k));
      mehr += static_cast<int>(e->second.size()) - (e->first.ende - e->first.anfang);
    }
    if (!anhang.empty() || !ersetzen.empty()) neu = true;
    i = textEnde + mehr - 1;
    // The next instance collects its own deductions.
    abzuege.clear();
  }
  if (schonDa && !neu)
    NichtsNeuesMeldenText(a.Maske(),
                          "Umsatzsteuer und Zahlungen der abgezogenen Rechnungen stehen bereits "
                          "unter der Endsumme. Es wurde nichts geändert.");
  return kDone;
}

}  // namespace kvi::funktion
