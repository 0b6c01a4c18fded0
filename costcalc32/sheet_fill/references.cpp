// The reference of a KostO cost sheet to the deed roll ("UR-Nr. ") or the cost register
// ("KR-Nr. "), put into the sheet from an entry mask.
#include <cstdint>
#include <string>
#include <vector>

#include "common/gate.h"
#include "costcalc32/sheet/notary_columns.h"
#include "costcalc32/sheet/notary_line.h"
#include "costcalc32/sheet/position_lines.h"
#include "costcalc32/sheet_fill/sheet_fill.h"

namespace kvi::kosto_fuellen {

// Sub-function 11: the reference to the deed roll ("UR-Nr. " and the number) or to the cost
// register ("KR-Nr. ") put into the cost mask's sheet at the insertion point, with a second line
// "- text -" on request. A full number (item 9 not '1') loses the name behind it and marks its
// last line with '1' at 99 and a number at 125-136: characters 20-31 of the number text (item 11
// 'Z'; what the text does not hold stays blank) or the number of item 12; with a second line,
// the first line is marked the same way. The code goes to a field of the cost mask and its
// counter of references goes up by one; ends with the closing recalculation. A failure is
// reported to the cost mask's window.
// Items: 1 sheet field (cost mask), 2 the number (E; up to 8 characters with item 9 '1', else up
// to 35), 3 field that receives the line code (K), 4 counter (K), 5 line code with its row digit
// (literal, 6 characters), 6 region text, 7 VAT rate, 8 table version (K), 9 '1' a short number
// (E), 10 'K' a cost-register number, else a deed-roll number (E), 11 'Z' the columns 125-136
// from the number text (E), 12 the number for those columns otherwise (E, integer), 13 region
// percentage, 14 sheet currency (K), 15 changed flag (E), 16 '1' a second line (E), 17 its text
// (E, up to 35 characters).
int UrkundenBezug(const Aufruf& a) {
  return GuardedInside(KostenMaske(a), kFailedNegative, [&] {
    FieldInfo blatt(a.Maske(), kK, a.Feld(1));
    TListBox* liste = blatt.List();
    if (!liste) return ListeFehlt(a.Maske(), 1, kK, kDone);
    kvi::UrkundenBezug bezug;
    bezug.kurz = a.Text(9, kE, 2).starts_with('1');
    bezug.kostenRegister = a.Text(10, kE, 2).starts_with('K');
    bezug.ausText = a.Text(11, kE, 2).starts_with('Z');
    bezug.gelesen = a.Text(2, kE, bezug.kurz ? 9 : 36);
    bezug.nummer = MaskenKennzahl(a, 12, kE);
    if (a.Text(16, kE, 2).starts_with('1')) bezug.zweiteZeile = a.Text(17, kE, 36);
    bezug.kennung = a.Literal(5).substr(0, kSpalteKennungMitNummer.breite);
    const auto zaehler = static_cast<int32_t>(
        MaskenAnzahl(a, 4, kK, "Der Zähler", {INT32_MIN, INT32_MAX - 1}).Wert());
    const std::vector<KostenBlattZeile> zeilen = UrkundenBezugsZeilen(bezug);
    const int aktuell = AmEinfuegepunktEinfuegen(*liste, zeilen);
    a.TextSchreiben(3, kK, bezug.kennung.substr(0, kSpalteKennung.breite));
    a.LongSchreiben(4, kK, zaehler + 1);
    Nachrechnen(a, blatt, aktuell, {{7, kK}, {6, kK}, {13, kK}, {8, kK}, {14, kK}, Posten{15, kE}});
    return kDone;
  });
}

}  // namespace kvi::kosto_fuellen
