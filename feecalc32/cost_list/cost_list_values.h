// The printed cost list of a family-law matter: for each part of the sheet a title, the
// breakdown of its matter values ("Streitwertaufschlüsselung") and the part's lines of the cost
// list.
//
// A breakdown array holds 88 amounts in cents: rows 0 to 8 of four values each (claims of the
// matter, integers 4r to 4r + 3), row 9 the sum of the claims pending in court (36-39), row 10
// the sum of those not pending (40-43), and a second block of the same rows from integer 44.
// The part text that comes with it marks with 'j' at position r the rows pending in court, and
// holds the labels of rows 7 and 8 that the office does not fix (positions 10-20 and 21-31).
// Column widths, alignments, headings and row labels come from the records "FKONST",
// "FBEZEI" and "FTEXTS" (kind S) or "FTEXTE" (other kinds) of the table FAMILY.
#pragma once

#include <cstdint>
#include <vector>

class CKVI_Window;
class TDocView;
class TListBox;

namespace kvi {

// Number of integers of a breakdown array.
constexpr int kStreitwertWerte = 88;

// Prints parts 1 to `teile` (0 counts as one) of the sheet: part 1 with array 1, part 2 with
// array 2, later parts with array 3, and array 3 in place of an absent array 1 or 2; a part
// without an array gets no breakdown. An array shorter than 88 integers reads 0 behind its end.
// Returns 0, or 1000 after an error message; the table is created before anything is read.
int StreitwertTabelle(CKVI_Window* mask, const TListBox* liste, int zeilen, const char* art,
                      const char* teilText1, const char* teilText2, const char* teilText3,
                      int teile, const std::vector<int32_t>* werte1,
                      const std::vector<int32_t>* werte2, const std::vector<int32_t>* werte3,
                      TDocView* view, const char* tabellenName, const char* waehrung);

}  // namespace kvi
