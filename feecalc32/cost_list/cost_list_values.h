// The printed cost list of a family-law matter: for each part of the sheet a title, the
// breakdown of its matter values ("Streitwertaufschlüsselung") and the part's lines of the cost
// list.
//
// A breakdown array is the value block of an instance (family/family_block.h): rows 0 to 8 of
// four values each (claims of the matter), row 9 the sums of the claims pending in court, row 10
// the sums of those not pending, in two halves. The part text that comes with it is the
// instance's mark-and-name text: it marks with 'j' at position r the rows pending in court, and
// holds the labels of rows 7 and 8 that the office does not fix.
// Column widths, alignments, headings and row labels come from the records "FKONST",
// "FBEZEI" and "FTEXTS" (kind S) or "FTEXTE" (other kinds) of the table FAMILY.
#pragma once

#include <cstdint>
#include <vector>

class CKVI_Window;
class TDocView;
class TListBox;

namespace kvi {

// Prints parts 1 to `teile` (0 counts as one) of the sheet: part 1 with array 1, part 2 with
// array 2, later parts with array 3, and array 3 in place of an absent array 1 or 2; a part
// without an array gets no breakdown. An array shorter than a value block reads 0 behind its end.
// Returns 0, or 1000 after an error message; the table is created before anything is read.
int StreitwertTabelle(CKVI_Window* mask, const TListBox* liste, int zeilen, const char* art,
                      const char* teilText1, const char* teilText2, const char* teilText3,
                      int teile, const std::vector<int32_t>* werte1,
                      const std::vector<int32_t>* werte2, const std::vector<int32_t>* werte3,
                      TDocView* view, const char* tabellenName, const char* waehrung);

}  // namespace kvi
