// The costs of one proposed invoice: the record numbers and sums of its cost lists, the
// telephone, copy and postage lines put into its cost sheet, and the sums of the sheet.
#include <algorithm>
#include <string>
#include <vector>

#include "common/gate.h"
#include "feecalc32/fees/rounding.h"
#include "feecalc32/proposal_run/proposal_run.h"
#include "feecalc32/sheet_fill/counted_place.h"
#include "feecalc32/telephone/telephone_line.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"
#include "sheetcore/sheet_line/insertion_point.h"
#include "sheetcore/sheet_line/line_class.h"
#include "sheetcore/sheet_line/share_line.h"
#include "sheetcore/sheet_line/taken_once.h"

namespace kvi::vorschlag {

namespace {

constexpr int kGruppen = 3;
constexpr int kPositionsTexte = 3;
constexpr int kTextPuffer = 51;  // a text of up to 50 characters and its NUL

// The rows of a copy or postage position: one a text (its leading non-empty texts, at most
// three, or one empty row), the row digit its index; the last row holds the amount and the code
// in lower case, the others no amount and the code in upper case.
std::vector<KostenBlattZeile> KostenPosition(const Aufruf& a, int erstesItem, ZeilenKennung code,
                                             double betrag, const std::string& waehrung) {
  const std::vector<std::string> texte =
      PositionsTexte(a, erstesItem, kPositionsTexte, kTextPuffer);
  std::vector<KostenBlattZeile> zeilen;
  const std::size_t letzte = texte.size() - 1;
  for (std::size_t j = 0; j < texte.size(); ++j) {
    KostenBlattZeile zeile(texte[j]);
    const std::string ziffer(1, static_cast<char>('0' + j));
    if (j == letzte)
      KostenBlattZeileBilden(zeile, betrag, code, ziffer.c_str(), "BETRAG", waehrung.c_str(), 0);
    else
      KostenBlattZeileBilden(zeile, 0, KennungGross(code), ziffer.c_str(), "LEER", waehrung.c_str(),
                             0);
    zeilen.push_back(zeile);
  }
  return zeilen;
}

// A cost position of the run in the sheet: its amount row (telephone "aTELE", copies "aCOPY",
// postage "aPORT") marked "VORSL" at 81, and the text rows of its code in upper case directly
// above it. The run keeps one position of each kind in a proposal's sheet.
bool VorschlagsBetrag(const KostenBlattZeile& z, ZeilenKennung code) {
  return z.KennungIst(code) && z.Feld(kvi::kSpalteMarke) == marke::kVorschlag;
}

// The rows [anfang, ende) of the run's position of `code` in the sheet; empty when it has none.
struct Stelle {
  int anfang = 0, ende = 0;
  bool Leer() const { return anfang == ende; }
};
Stelle PositionImBlatt(const TListBox& blatt, ZeilenKennung code) {
  KostenBlattZeile zeile;
  for (int i = 0; ZeileLesen(blatt, i, zeile); ++i) {
    if (!VorschlagsBetrag(zeile, code)) continue;
    int anfang = i;
    while (anfang > 0 && ZeileLesen(blatt, anfang - 1, zeile) &&
           zeile.KennungIst(KennungGross(code)))
      --anfang;
    return {anfang, i + 1};
  }
  return {};
}

}  // namespace

// Mode 2: for each of the three cost lists that exists and whose number of lines to take is
// above 0 (at most the lines it has): the record numbers of columns 1-15 as an array, and the
// sum of the numbers of copies (columns 20-24, first list) or of the amounts (columns 20-31).
// Items: 1 a list field that must exist; for the groups g = 0, 1, 2: 4g+2 cost list, 4g+3
// number of its lines to take, 4g+4 receives the sum (integer for group 0, else double), 4g+5
// receives the record-number array. An item 1 that names no list is refused (the sums and
// arrays of the call before stood as this call's); a cost list that is not there is passed over.
int KostenSammeln(const Aufruf& a) {
  if (!FieldInfo(a.Maske(), kE, a.Feld(1)).List()) return ListeFehlt(a.Maske(), 1, kE, kDone);
  // Every group is read through the gate before the first field is written.
  struct Gruppe {
    int item;
    CarriedArray<int32_t> nummern;
    double kopien = 0;
    double summe = 0;
  };
  std::vector<Gruppe> gruppen;
  for (int g = 0; g < kGruppen; ++g) {
    const int item = 4 * g;
    FieldInfo feld(a.Maske(), kE, a.Feld(item + 2));
    const TListBox* liste = feld.List();
    if (!liste) continue;
    const int n = std::min(
        static_cast<int32_t>(
            MaskenAnzahl(a.Maske(), kE, a.Feld(item + 3), "Die Anzahl", kvi::kJedeNummer).Wert()),
        static_cast<int32_t>(liste->GetCount()));
    if (n <= 0) continue;
    Gruppe gruppe{item, {}};
    for (int i = 0; i < n; ++i) {
      const std::string zeile = ReadListLine(*liste, i);
      gruppe.nummern.push_back(static_cast<int32_t>(
          ZeilenAnzahl(zeile, kSpalteSatzNummer, "Die Nummer des Satzes", kJedeNummer).Wert()));
      if (g == 0)
        gruppe.kopien += ZeilenAnzahl(zeile, kSpalteKopien, "Die Zahl der Kopien").Wert();
      else
        gruppe.summe += ZeilenZahl(zeile, kSpalteKostenBetrag, "Der Betrag der Kosten").Wert();
    }
    if (g == 0)
      AnzahlPruefen(gruppe.kopien, "Die Zahl der Kopien").Wert();
    else
      ZahlPruefen(gruppe.summe, "Die Summe der Kosten").Wert();
    gruppen.push_back(std::move(gruppe));
  }
  for (Gruppe& gruppe : gruppen) {
    if (gruppe.item == 0)
      a.LongSchreiben(gruppe.item + 4, kE, static_cast<int32_t>(gruppe.kopien));
    else
      a.DoubleSchreiben(gruppe.item + 4, kE, gruppe.summe);
    ReplaceFieldObject(a.Maske(), kE, a.Feld(gruppe.item + 5), Carry(std::move(gruppe.nummern)));
  }
  return kDone;
}

// Mode 3: before the position that holds the selected line of the cost sheet the telephone line,
// the copy position and the postage position, each where its amount is above 0, one below the
// other; where the selected line stands at or behind the VAT line of its instance, or none is
// selected, before the sub-total above the VAT line, where the sums count them (they bear VAT;
// once they went between the rows of a position, or behind the end sum where no sum counted them);
// each amount row marked as the run's ("VORSL" at 81). The sheet is not recomputed here (mode 4
// totals it). A position of a kind that the run put into the sheet before is taken once: the same
// figures change nothing, new ones (a proposal whose telephone calls or copies have grown since)
// replace its rows where they stand; a call that finds every position as it stands changes nothing
// and says so. Items: 1 cost-sheet list, 2 number of copies, 3 telephone amount, 4 copy amount, 5
// postage amount, 6-8 texts of the copy position, 9-11 texts of the postage position, 12 currency,
// 13 day up to which the telephone costs run.
int KostenZeilenEinfuegen(const Aufruf& a) {
  FieldInfo feld(a.Maske(), kE, a.Feld(1));
  TListBox* blatt = feld.List();
  if (!blatt) return kDone;
  const double telefon = MaskenZahl(a.Maske(), kE, a.Feld(3), "Der Betrag").Wert();
  const double kopien = MaskenZahl(a.Maske(), kE, a.Feld(4), "Der Betrag").Wert();
  const double porto = MaskenZahl(a.Maske(), kE, a.Feld(5), "Der Betrag").Wert();
  const std::string waehrung = a.Text(12, kE, 4);

  struct Position {
    ZeilenKennung code;
    std::vector<KostenBlattZeile> zeilen;
  };
  std::vector<Position> positionen;
  if (telefon > 0)
    positionen.push_back(
        {kennung::kTelefon,
         {TelefonZeile(telefon, ReadDate(a.Maske(), kE, a.Feld(13)), waehrung.c_str())}});
  if (kopien > 0) {
    positionen.push_back(
        {kennung::kKopie, KostenPosition(a, 6, kennung::kKopie, kopien, waehrung)});
    positionen.back().zeilen.back().FeldSetzen(
        kSpalteCopyZahl,
        LongText(MaskenKennzahl(a.Maske(), kE, a.Feld(2)), kSpalteCopyZahl.breite));
  }
  if (porto > 0)
    positionen.push_back({kennung::kPorto, KostenPosition(a, 9, kennung::kPorto, porto, waehrung)});
  for (Position& position : positionen)
    position.zeilen.back().FeldSetzen(kvi::kSpalteMarke, marke::kVorschlag);

  // A position the sheet holds with other figures is replaced where it stands; the place of the
  // new positions, the first row of the position that holds the selected line, moves with the
  // rows above it.
  const Einfuegepunkt p = EinfuegepunktLesen(*blatt);
  int vor = p.S < 0 ? -1 : p.S - p.R;
  std::vector<KostenBlattZeile> neu;
  bool schonDa = false, ersetzt = false;
  for (const Position& position : positionen) {
    const Stelle alt = PositionImBlatt(*blatt, position.code);
    if (alt.Leer()) {
      neu.insert(neu.end(), position.zeilen.begin(), position.zeilen.end());
      continue;
    }
    std::vector<std::string> stehend, kommend;
    for (int i = alt.anfang; i < alt.ende; ++i)
      stehend.emplace_back(KostenBlattZeile(ReadListLine(*blatt, i)).Sicht());
    for (const KostenBlattZeile& zeile : position.zeilen) kommend.emplace_back(zeile.Sicht());
    if (stehend == kommend) {
      schonDa = true;
      continue;
    }
    for (int i = alt.ende - 1; i >= alt.anfang; --i) blatt->DeleteString(i);
    for (std::size_t j = 0; j < position.zeilen.size(); ++j)
      blatt->InsertString(position.zeilen[j].c_str(), alt.anfang + static_cast<int>(j));
    const int mehr = static_cast<int>(position.zeilen.size()) - (alt.ende - alt.anfang);
    if (vor >= alt.ende)
      vor += mehr;
    else if (vor > alt.anfang)
      vor = alt.anfang + static_cast<int>(position.zeilen.size());
    ersetzt = true;
  }
  if (neu.empty() && !ersetzt && schonDa) {
    NichtsNeuesMeldenText(a.Maske(),
                          "Die Kosten des Vorschlags stehen bereits im Kostenblatt. Es wurde "
                          "nichts geändert.");
    return kDone;
  }
  // The costs bear VAT: where the selected line stands at or behind the VAT line of its instance,
  // or nothing is selected, they go before the sub-total above it, where the sums count them.
  ZeilenEinfuegen einfuegen(*blatt, fuellen::VorDerMwst(*blatt, vor));
  for (const KostenBlattZeile& zeile : neu) einfuegen.Einfuegen(zeile);
  return kDone;
}

// Mode 4: the sums of the invoice the cost sheet makes, by the class of each line as the sums of
// the sheet count it: the amounts taken from time bills ("aTIBI"), the other amounts of the
// invoice (fees and their credits, expenses, the deducted invoices and expenses and the other
// subtractions, court costs, money held and interest), the VAT rows, and the three together,
// each to the cent. A payment received is no part of the invoice. A share row stands for the
// amounts above it in its instance: the time-bill amounts become their share, the other amounts
// the rest of the share. Rows between an end sum and the next instance header stand in no sum.
// Items: 1 cost-sheet list, 2-5 receive the time-bill sum, the sum of the other amounts, the
// total and the VAT sum.
int BlattSummen(const Aufruf& a) {
  FieldInfo feld(a.Maske(), kE, a.Feld(1));
  const TListBox* blatt = feld.List();
  if (!blatt) return ListeFehlt(a.Maske(), 1, kE, kDone);
  // The sums of the instances closed, and those of the one the walk is in.
  double zeit = 0, andere = 0, mwst = 0;
  double instanzZeit = 0, instanzAndere = 0;
  bool offen = true;  // rows before the first header form an instance too
  auto schliessen = [&] {
    zeit += instanzZeit;
    andere += instanzAndere;
    instanzZeit = instanzAndere = 0;
  };
  for (int i = 0; i < blatt->GetCount(); ++i) {
    KostenBlattZeile zeile;
    ZeileLesen(*blatt, i, zeile);
    const ZeilenKennung code = zeile.Kennung();
    if (code == kennung::kInstanz) {
      schliessen();
      offen = true;
      continue;
    }
    if (!offen) continue;
    const double betrag = zeile.Betrag();
    switch (KlasseDerKennung(code)) {
      case Zeilenklasse::Zeitbeleg:
        instanzZeit += betrag;
        break;
      case Zeilenklasse::Mwst:
        mwst += betrag;
        break;
      case Zeilenklasse::Anteil:
        if (code.starts_with("oQ") || code.starts_with("oP")) {
          instanzZeit = Anteilig(instanzZeit, AnteilsFaktor(zeile));
          instanzAndere = betrag - instanzZeit;
        }
        break;
      case Zeilenklasse::Endsumme:
        schliessen();
        offen = false;
        break;
      case Zeilenklasse::Zahlung:
      case Zeilenklasse::Zwischensumme:
      case Zeilenklasse::Gesamt:
      case Zeilenklasse::Ohne:
        break;
      default:
        instanzAndere += betrag;
        break;
    }
  }
  schliessen();
  a.DoubleSchreiben(2, kE, Runden(zeit));
  a.DoubleSchreiben(3, kE, Runden(andere));
  a.DoubleSchreiben(4, kE, Runden(zeit + andere + mwst));
  a.DoubleSchreiben(5, kE, Runden(mwst));
  return kDone;
}

// Mode 6: the field gets the cost kinds that the run bills.
// Items: 1 receives the text.
int KostenArtenText(const Aufruf& a) {
  a.TextSchreiben(1, kE, "(Porto-, Fax-, Telefon-, Kopierkosten)");
  return kDone;
}

}  // namespace kvi::vorschlag
