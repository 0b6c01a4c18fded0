// Moving and editing the lines of a claim-entry list.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "common/gate.h"
#include "enforce32/amounts/amount_text.h"
#include "enforce32/amounts/office_currency.h"
#include "enforce32/claim_entry_lists/list_modes.h"
#include "officecore3/officecore3.h"

namespace kvi::zv {

namespace {

// The selected lines of `von` appended to `nach`, then deleted from `von`.
void Verschieben(TListBox& von, TListBox& nach) {
  const std::vector<int> gewaehlt = SelectedLines(von);
  for (int index : gewaehlt) nach.AddString(ReadListLine(von, index).c_str());
  for (auto it = gewaehlt.rbegin(); it != gewaehlt.rend(); ++it) von.DeleteString(*it);
}

// The sum of the absolute values of three amount columns of a line; false (after the box) when
// one of them is no amount or the sum does not fit a line.
bool BetragsSumme(const ListenAufruf& c, const std::string& zeile, int index,
                  std::initializer_list<Spalte> spalten, double& summe) {
  summe = 0;
  for (Spalte s : spalten) {
    double betrag = 0;
    if (!ZeilenBetrag(c, zeile, s, index, true, betrag)) return false;
    summe += std::fabs(betrag);
  }
  return true;
}

}  // namespace

// Mode 13: the selected lines moved to the end of the list of field item 2.
int AuswahlHinueber(const ListenAufruf& c) {
  FieldInfo ziel = ListenFeld(c.Mask(), c.Feld(2));
  if (!c.Liste() || !ziel.List()) return kDone;
  Verschieben(*c.Liste(), *ziel.List());
  return kDone;
}

// Mode 14: the selected lines of the list of field item 2 moved to the end of this list.
int AuswahlHeruber(const ListenAufruf& c) {
  FieldInfo quelle = ListenFeld(c.Mask(), c.Feld(2));
  if (!c.Liste() || !quelle.List()) return kDone;
  Verschieben(*quelle.List(), *c.Liste());
  return kDone;
}

// Mode 21. Items: 2 = 1: from the last line up, with item 3 (a field) each line beginning with
// "mb" gives its amount 107-118 to field 3; a line whose amount 14-25 is 0 gets the sum of the
// absolute amounts 71-82, 83-94 and 95-106 there. Any other item 2: item 3 is a currency field
// (in an office that keeps its books in EUR, "EUR" there counts as blank). A line whose amount
// 35-46 is 0, or every line when the currency is "EUR", gets the sum of the absolute amounts
// 81-92, 93-104 and 105-116 there (converted from DM at 1,95583 and rounded to cents for
// "EUR"); an "ii" line (symbol at 118) with a text at 50 moves it to the line's start.
// A line with an amount that is no amount, or a sum that does not fit, is left as it is.
int BetraegeErgaenzen(const ListenAufruf& c) {
  TListBox* liste = c.Liste();
  // Without the list only the walk that hands an amount to field 3 has anything to answer.
  if (!liste) return c.Argumente().Long(2) == 1 ? ListeFehlt(c.Mask(), 1, 0) : kDone;
  if (c.Argumente().Long(2) == 1) {
    for (int i = liste->GetCount() - 1; i >= 0; --i) {
      std::string zeile = c.Zeile(i);
      if (c.Gegeben(3) && zeile.compare(0, 2, "mb") == 0) {
        double betrag = 0;
        if (!ZeilenBetrag(c, zeile, spalte::kBetrag107, i, true, betrag)) continue;
        WriteDouble(c.Mask(), 0, c.Feld(3), betrag);
      }
      double betrag = 0;
      if (!ZeilenBetrag(c, zeile, spalte::kBetrag14, i, true, betrag) || betrag != 0) continue;
      double summe = 0;
      if (!BetragsSumme(c, zeile, i, {spalte::kBetrag71, spalte::kBetrag83, spalte::kBetrag95},
                        summe))
        continue;
      const auto text = BetragsText(summe);
      if (!text) {
        BetragZuBreit(c, summe, i);
        continue;
      }
      SetLineField(zeile, spalte::kBetrag14, *text);
      ReplaceListLine(*liste, i, zeile);
    }
    return kDone;
  }
  std::string waehrung = ReadText(c.Mask(), 0, c.Feld(3), 5);
  const bool euro = waehrung.compare(0, 3, "EUR") == 0 && Buchwaehrung() != kBuecherEuro;
  constexpr double kDmJeEuro = 1.95583;
  for (int i = 0; i < liste->GetCount(); ++i) {
    std::string zeile = c.Zeile(i);
    bool geaendert = false;
    double betrag = 0;
    if (!ZeilenBetrag(c, zeile, spalte::kBetrag35, i, true, betrag)) continue;
    if (betrag == 0 || euro) {
      double summe = 0;
      if (!BetragsSumme(c, zeile, i, {spalte::kBetrag81, spalte::kBetrag93, spalte::kBetrag105},
                        summe))
        continue;
      if (euro) summe = Abrunden(summe / kDmJeEuro);
      const auto text = BetragsText(summe);
      if (!text) {
        BetragZuBreit(c, summe, i);
        continue;
      }
      SetLineField(zeile, spalte::kBetrag35, *text);
      geaendert = true;
    }
    const std::string text = LineFieldPadded(zeile, spalte::kTextII);
    if (LineFieldPadded(zeile, spalte::kSymbol) == "ii" &&
        text.find_first_not_of(' ') != std::string::npos) {
      SetLineField(zeile, {0, spalte::kTextII.breite}, text);
      SetLineField(zeile, spalte::kTextII, "");
      geaendert = true;
    }
    if (geaendert) ReplaceListLine(*liste, i, zeile);
  }
  return kDone;
}

// Mode 23: every line whose first two characters are "24" or "46" and whose number 90-94 is 0
// deleted.
int LeereKostenEntfernen(const ListenAufruf& c) {
  TListBox* liste = c.Liste();
  if (!liste) return kDone;
  auto kosten = [](const std::string& zeile) {
    return zeile.compare(0, 2, "24") == 0 || zeile.compare(0, 2, "46") == 0;
  };
  // A number that is no number is shown before any line goes: it is not taken for 0.
  for (int i = 0; i < liste->GetCount(); ++i) {
    const std::string zeile = c.Zeile(i);
    if (!kosten(zeile)) continue;
    if (const Geprueft<long> nummer =
            ZeilenAnzahl(zeile, spalte::kNummer90, "Die Nummer in Zeile " + std::to_string(i + 1));
        !nummer)
      return AblehnungMelden(c.Mask(), nummer.Fehler());
  }
  RemoveListLines(*liste, [&](const std::string& zeile) {
    if (!kosten(zeile)) return false;
    const Geprueft<long> nummer = ZeilenAnzahl(zeile, spalte::kNummer90, "Die Nummer");
    return nummer && *nummer == 0;
  });
  return kDone;
}

namespace {

constexpr int kDatumBreite = 10;

// Whether the field at `spalteTag` holds the text that mode 26 writes for a day number already:
// a date "TT.MM.JJJJ" that exists, or ten blanks (the day number of no date). The two bytes of
// a day number with the rest of the field behind them are no such text; ten blanks would be the
// day 09.07.1922 followed by eight blanks, which no claim line holds.
bool DatumGeschrieben(std::string_view zeile, int spalteTag) {
  const std::string_view feld = zeile.substr(spalteTag, kDatumBreite);
  if (feld.size() < kDatumBreite) return false;
  if (feld.find_first_not_of(' ') == std::string_view::npos) return true;
  if (feld[2] != '.' || feld[5] != '.') return false;
  const Geprueft<unsigned short> tag = ZeilenDatum(zeile, {spalteTag, kDatumBreite}, "Das Datum");
  return tag && *tag != KVI_NO_DATE;
}

}  // namespace

// Mode 26: the two-byte day numbers at columns 40 and 51 of every line replaced by their date
// texts (columns 40-49 and 51-60). A line too short to hold them is left as it is, and so is a
// field that holds its date text already: called again, the mode changes nothing.
int TagesnummernAlsDatum(const ListenAufruf& c) {
  TListBox* liste = c.Liste();
  if (!liste) return kDone;
  for (int i = 0; i < liste->GetCount(); ++i) {
    std::string zeile = c.Zeile(i);
    if (static_cast<int>(zeile.size()) < spalte::kTag51 + 2) continue;
    bool geaendert = false;
    for (int spalteTag : {spalte::kTag40, spalte::kTag51}) {
      if (DatumGeschrieben(zeile, spalteTag)) continue;
      geaendert = true;
      // The day number the line carries in its two bytes, turned into its date text.
      const auto tag = static_cast<unsigned short>(
          GespeicherteKennzahl(std::string_view(zeile).substr(spalteTag, 2)));
      char datum[11] = {};
      JulianDateToString(datum, kDatumBreite, tag);
      SetLineField(zeile, {spalteTag, kDatumBreite}, datum);
    }
    if (geaendert) ReplaceListLine(*liste, i, zeile);
  }
  return kDone;
}

// Mode 27. Items: 2 a literal index k; the lines from k to the end removed.
int ZeilenAbschneiden(const ListenAufruf& c) {
  TListBox* liste = c.Liste();
  if (!liste) return kDone;
  const long k = std::max(0L, c.Argumente().Long(2));
  for (int i = liste->GetCount() - 1; i >= k; --i) liste->DeleteString(i);
  return kDone;
}

}  // namespace kvi::zv
