// The proposed-invoice list of the run: prepared and marked, its selection collected, one
// invoice read into the mask, and the result box at the end.
#include <optional>
#include <string>
#include <vector>

#include "common/gate.h"
#include "common/record_numbers.h"
#include "feecalc32/proposal_run/proposal_run.h"

namespace kvi::vorschlag {

namespace {

// The text of mode 0 (100 characters): the invoice's description at 12, its addition at 80.
constexpr std::size_t kTextLaenge = 100;
constexpr int kTextBezeichnung = 12;
constexpr int kTextZusatz = 80;

}  // namespace

// Mode 0: the proposed invoice whose list index stands at position (item 2) of the selection
// array (item 3): its three numbers, its text, "E" and its mark. A position outside the array or
// an index outside the list reads nothing.
// Items: 1 proposed-invoice list, 2 position in the selection array, 3 the selection array, 4-6
// receive the numbers of columns 80-91, 92-103 and 187-198, 7 receives a text of 100 characters
// (columns 104-158 at 12, 159-173 at 80), 8 receives "E", 9 (optional) receives the mark.
int VorschlagLesen(const Aufruf& a) {
  FieldInfo feld(a.Maske(), kE, a.Feld(1));
  const TListBox* liste = feld.List();
  if (!liste) return ListeFehlt(a.Maske(), 1, kE, kDone);
  const auto* auswahl = FieldObject<CarriedArray<int32_t>>(a.Maske(), kE, a.Feld(3));
  const int32_t position = MaskenKennzahl(a.Maske(), kE, a.Feld(2));
  if (!auswahl || position < 0 || static_cast<std::size_t>(position) >= auswahl->size())
    return kDone;
  const int32_t index = (*auswahl)[static_cast<std::size_t>(position)];
  if (index < 0 || index >= liste->GetCount()) return kDone;

  const std::string zeile = ReadListLine(*liste, index, kVorschlagsZeile);
  const auto nummer = [&](Spalte spalte) {
    return static_cast<int32_t>(ZeilenAnzahl(zeile, spalte, "Die Nummer", kJedeNummer).Wert());
  };
  const int32_t nummern[] = {nummer(kSpalteErsteNummer), nummer(kSpalteZweiteNummer),
                             nummer(kSpalteDritteNummer)};
  for (int i = 0; i < 3; ++i) a.LongSchreiben(4 + i, kE, nummern[i]);
  std::string text(kTextLaenge, ' ');
  SetLineField(text, {kTextBezeichnung, kSpalteBezeichnung.breite},
               LineFieldPadded(zeile, kSpalteBezeichnung));
  SetLineField(text, {kTextZusatz, kSpalteZusatz.breite}, LineFieldPadded(zeile, kSpalteZusatz));
  a.TextSchreiben(7, kE, text);
  a.TextSchreiben(8, kE, "E");
  if (a.Hat(9)) a.TextSchreiben(9, kE, std::string(1, LineChar(zeile, kSpalteMarke)));
  return kDone;
}

// Mode 1: the indexes of the selected lines of the proposed-invoice list, in list order, as the
// selection array (none when no line is selected) with its count. An item 1 that names no list
// is refused (the selection of the call before stood as this call's).
// Items: 1 proposed-invoice list, 2 receives the selection array, 3 receives the count.
int AuswahlSammeln(const Aufruf& a) {
  FieldInfo feld(a.Maske(), kE, a.Feld(1));
  const TListBox* liste = feld.List();
  if (!liste) return ListeFehlt(a.Maske(), 1, kE, kDone);
  const std::vector<int> zeilen = SelectedLines(*liste);
  RecordNumbers(a.Maske(), kE, a.Feld(3), a.Feld(2))
      .Replace(std::vector<int32_t>(zeilen.begin(), zeilen.end()));
  return kDone;
}

// Mode 5: how many proposed invoices the run billed, in a box "Systemmeldung" with the warning
// icon: "Es wurde 1 Vorschlagsrechnung abgerechnet." for one, "Es wurden <n>
// Vorschlagsrechnungen abgerechnet." for any other number.
// Items: 1 number of proposed invoices billed.
int LaufErgebnis(const Aufruf& a) {
  const int32_t n = MaskenKennzahl(a.Maske(), kE, a.Feld(1));
  const std::string text =
      n == 1 ? "Es wurde 1 Vorschlagsrechnung abgerechnet."
             : "Es wurden " + std::to_string(n) + " Vorschlagsrechnungen abgerechnet.";
  SystemMessage(a.Maske(), text.c_str());
  return kDone;
}

// Mode 7: a line billed before ('1' at column 185) leaves the list; every other line gets 'X' at
// column 0 unless column 186 holds '1'.
// Items: 1 proposed-invoice list.
int ListeVorbereiten(const Aufruf& a) {
  FieldInfo feld(a.Maske(), kE, a.Feld(1));
  TListBox* liste = feld.List();
  if (!liste) return kDone;
  ListeUmschreiben(
      *liste,
      [](std::string& zeile) {
        if (LineChar(zeile, kSpalteAbgerechnet) == '1') return false;
        if (LineChar(zeile, kSpalteGesperrt) != '1') SetLineField(zeile, {kSpalteMarke, 1}, "X");
        return true;
      },
      kVorschlagsZeile);
  return kDone;
}

}  // namespace kvi::vorschlag
