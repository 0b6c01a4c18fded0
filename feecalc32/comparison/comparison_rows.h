// The rows of the two lists of the BRAGO/RVG comparison (`VergleichsZeile`): three columns
// separated by TAB, the text, the amount and an 80-character code block.
//
// | row code | text                                   | amount | code block                  |
// |----------|----------------------------------------|--------|-----------------------------|
// | `_WERT`  | "Gegenstandswert", value at 20 to 35   | empty  | "_WERT0", blank-filled      |
// | `aGEBU`  | description of the fee                 | fee    | code, digit 0, fields below |
// | `ADIFF`  | "13/20" or "5/10 Differenzprozeßgeb."  | empty  | code, digit 1               |
// | `aDIFF`  | "(WERT: ", the difference value, " EUR)" | fee  | code, digit 2               |
// | `aPAUS`  | description of the flat fee            | amount | "aPAUS" and nothing more    |
// | `_LEER`  | empty (the end row, always last)       | empty  | "_LEER" and nothing more    |
//
// The code block of a fee row: 0 the row code (5), 5 the sequence digit within the position (a
// block that ends after the code reads as 0), 6 the fee code (5), 11 the rate (8: the BRAGO
// numerator in tenths or the RVG factor, 2 decimals), 19 the BRAGO denominator (integer digits),
// 23 '1' a basis fee, 24 '1' the part-value limit cut the fee, 28 '1' a difference fee belongs
// to the fee. Positions count from 0.
#pragma once

#include <string>
#include <string_view>

#include "common/list_line.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"

class CKVI_ListView;

namespace kvi {

// The places in the code block and in the text of a value row: start and width.
inline constexpr std::size_t kBlockLaenge = 80;
inline constexpr Spalte kBlockCode{0, 5};
inline constexpr Spalte kBlockZiffer{5, 1};
inline constexpr Spalte kBlockGebuehrCode{6, 5};
inline constexpr Spalte kBlockSatz{11, 8};
inline constexpr Spalte kBlockNenner{19, 4};
inline constexpr Spalte kBlockBasis{23, 1};
inline constexpr Spalte kBlockGekappt{24, 1};
inline constexpr Spalte kBlockDifferenz{28, 1};
// The value in the text of a value row, and the length of its label.
inline constexpr Spalte kTextWert{20, 16};
inline constexpr std::size_t kWertLabelLaenge = 20;

// True for the side "BRAGO"; every other side text counts as "RVG".
bool IstBrago(std::string_view seite);

// Column `index` (0 text, 1 amount, 2 code block) of a row, the columns split at TAB; "" when
// the row has fewer.
std::string TabSpalte(const std::string& zeile, int index);
// An amount with 2 decimals and without leading blanks.
std::string BetragOhneBlanks(double betrag);
// The number of a column's text (decimal comma), read through the gate. The rows are the
// dialog's own, which it writes only with numbers: a column that is no number counts 0.
double ZahlDesTextes(std::string_view text);

// Appends to `zeile`, by `art`: "WERT" the value at text positions 20 to 35 after the
// 20-character label already in the row, " EUR", two TABs and the block; "LEER" the block
// alone; any other kind TAB, the amount right-aligned in 12 characters, TAB and the block. The
// block: a code of 6 characters fills positions 0 to 5; a shorter one 0 to 4 and the first
// character of `ziffer` goes to 5, and without a digit the block ends after the code; otherwise
// it is filled with blanks to 80 characters.
std::string& VergleichsZeileBilden(std::string& zeile, double betrag, const char* code,
                                   const char* ziffer, const char* art);

// A field of row `index` of `liste`: type 0 returns the sequence digit, type 1 puts the row code
// into `ausgabe`, type 2 the value of a value row (text positions 20 to 35). -1 (and "") for a
// row that is not there.
int VergleichsFeldLesen(CKVI_ListView* liste, int index, int typ, std::string& ausgabe);

// The row of a list as text; "" for a row that is not there.
std::string VergleichsZeileLesen(CKVI_ListView* liste, int index);

}  // namespace kvi
