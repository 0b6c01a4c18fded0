// The lines of the code lists that the fee-entry masks hand to the functions that enter fee
// codes into the cost sheet. A plain line is a fee code; the lines of the kinds that carry a
// value or an amount with the code have fixed columns, and so has the compact 50-character row
// of the saved-fee selection list, from which the entry takes whole saved fee lists over (read
// with common/list_line.h):
//
//   1-15   matter value, or the flat amount
//   16     fee code of the value, flat-amount and (BRAGO) part-value lines; BRAGO code of a
//          saved row (5 characters)
//   21     '1': a fee by rate, entered with its value row
//   22     '1': a flat amount
//   23     '1': a fee under StBGebV without amount, its hours (or value) at 24-31
//   24     RVG fee code of the part-value lines and of a saved row (6 characters)
//   26     a part-value line's mark of the limited fee (the fee row's column 99)
//   30     the character behind the RVG code of a saved fee (byte value 1: crediting marker)
//   33-47  the saved fee's own number, carried to column 105 of the rows it gives
#pragma once

#include <string>
#include <string_view>

#include "common/list_line.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi::code_zeile {

constexpr int kBreite = 50;                 // a compact row of the saved-fee selection list
constexpr Spalte kWert{1, 15};              // value or amount
constexpr int kKurzCode = 16;               // first column of the code of value and flat lines
constexpr Spalte kBragoCode{16, 5};         // BRAGO code of a saved row
constexpr int kMitGebuehr = 21;             // '1': fee by rate with its value row
constexpr int kPauschale = 22;              // '1': flat amount
constexpr int kStunden = 23;                // '1': StBGebV fee without amount, hours at 24
constexpr int kLangCode = 24;               // first column of the code of part-value lines
constexpr Spalte kRvgCode{24, 6};           // RVG code of a saved row
constexpr Spalte kStundenzahl{24, 8};       // hours (or the StBGebV value) of such a row
constexpr int kTeilwertZeichen = 26;        // part-value lines: the fee row's column 99
constexpr int kZeichenNachCode = 30;        // the character behind the RVG code
constexpr char kAnrechnungsMarke = '\x01';  // that character marks a fee to be credited
constexpr Spalte kNummer{33, 15};           // number of the saved fee

// The number of the saved fee, without blanks, right-aligned into column 105 of a row.
void NummerSetzen(KostenBlattZeile& zeile, std::string_view codeZeile);
// The hours row of a line marked at 23: "(2,5 Stunden à 80,00 EUR)" and its amount, the hours of
// columns 24-31 at twice the amount of columns 1-15, with the row number `nummer` and the saved
// fee's number.
KostenBlattZeile StundenZeile(std::string_view codeZeile, int nummer, const char* waehrung);

}  // namespace kvi::code_zeile
