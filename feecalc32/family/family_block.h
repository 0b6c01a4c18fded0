// The values of a family-law proceeding as the masks carry them from call to call and the printed
// cost list breaks them down.
//
// The value block (FamilienWertBlock) holds 88 signed 32-bit amounts in whole cents, in two halves
// of 44. Each half has eleven rows of four value columns: rows 0 to 8 the matters (integers
// 4 × row + column), row 9 the sums of the matters pending in court (36-39), row 10 the sums of
// the others (40-43). An integer field of the mask carries the block.
//
// The mark-and-name text (FamilienMerkText, 32 characters) keeps what the block does not: the
// pending marks ('j') of the matters 0 to 8, a flag of the mask, and the names that a user gave
// the "Sonstige" matters.
#pragma once

#include <cstdint>
#include <vector>

#include "sheetcore/sheet_line/cost_sheet_line.h"

class CKVI_Window;

namespace kvi::familie {

constexpr int kWerte = 88;                // integers of a block
constexpr int kHaelfte = 44;              // integers of a half
constexpr int kSachen = 9;                // matters 0 to 8
constexpr int kWertSpalten = 4;           // value columns of a row
constexpr int kSummeAnhaengig = 9;        // row of the sums of the pending matters
constexpr int kSummeNichtAnhaengig = 10;  // row of the sums of the others

using WertBlock = std::vector<int32_t>;

// Index of row `zeile`, column `spalte` in half `haelfte`.
constexpr int WertIndex(int haelfte, int zeile, int spalte) {
  return kHaelfte * haelfte + kWertSpalten * zeile + spalte;
}

// The mark-and-name text: marks of the matters at 0-8, the mask's flag at 9, the first name at
// 10-20 (matter 8 of the divorce catalogue, matter 7 of the other one), the second at 21-31
// (matter 8 of the other catalogue).
constexpr int kMerkTextLaenge = 32;
constexpr int kMerkFlagge = 9;
constexpr Spalte kMerkName1{10, 11};
constexpr Spalte kMerkName2{21, 11};
constexpr char kAnhaengig = 'j';       // the mark of a matter pending in court
constexpr char kNichtAnhaengig = 'n';  // the mark of one that is not

// The block that the integer field carries in the calling mask; null when it carries none (or
// an object that is no block of 88 amounts).
WertBlock* BlockImFeld(CKVI_Window* mask, int feld);

// The largest amount a block holds: 2^31 - 1 cents. Amounts enter a block as whole cents,
// halves away from zero (InCent: 1.15 is 115 cents, not the 114 that cutting the binary product
// gives).
constexpr double kHoechsterWert = 21'474'836.47;

// True when every amount is a matter value that fits a block: never negative, within the limit.
// Otherwise the first that is not is reported ("Der Wert ... liegt nicht zwischen ...", caption
// "Fehler") and the answer is false.
bool WertePassen(CKVI_Window* mask, const std::vector<double>& betraege);

}  // namespace kvi::familie
