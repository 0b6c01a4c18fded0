// Small operations on the notary's KostO cost sheet (a list of 150-character lines, columns in
// notary_columns.h) that the sheet filling, the recalculation, the sheet functions and the share
// handling share: the smallest earlier fee, the reading of a rate or share text, the building
// of a share line, the test for a marked fee, and the summing of a value determination.
//
// The list is the control of the cost-sheet field's descriptor (GetFeldInfo); a descriptor
// without a list holds no lines. A changed line is written back by deleting it and inserting
// the new text at the same index. `mask` owns the message of a failed allocation (14232).
#pragma once

#include "maskfield32/maskfield32.h"

namespace kvi {

class BlattZeilen;

// The smallest fee of the "aGEBU" lines above `line` that are not marked in column 99 (a fee
// of 0 does not count), up to and including the nearest value line ("_WERT" or "qWERT");
// `start` when none is smaller. 1000.0 after a reported allocation failure.
double KleinsteGebuehrSuchen(CKVI_Window* mask, const TFELDINFO* fieldDescriptor, int line,
                             double start);
// The same over the lines of a running recalculation, which has rewritten the fees above.
double KleinsteGebuehrSuchen(const BlattZeilen& zeilen, int line, double start);

// The rate or share in columns 24-46 of list line `index`: a fraction "5/10" gives 0.5 with
// numerator 5 and denominator 10 (rate 0 for a numerator of 0; a denominator of 0 gives rate 0
// and hands nothing back); a percentage "20%" gives 0.2 with the numerator in hundredths of a
// percent (2000) and the denominator 100, or 10000 below one percent ("0,5%": 50/10000); any
// other text gives 0 and hands nothing back. Numerator and denominator are handed back only
// when `mode` begins with 'E', or with 'S' for line 0. -1000.0 after a reported allocation
// failure.
double GebuehrSatzLesen(CKVI_Window* mask, const TFELDINFO* fieldDescriptor, int index,
                        int* numerator, int* denominator, const char* mode);

// Mode "H": a share line in `target` (a 151-byte line the caller has filled with blanks): the
// template's text with the share in place of "#1" (without template "Ihr Gebührenanteil ("
// share ") beträgt") at 0-49, the amount at 50-61 with " DM" for the currency "DM", else
// " EUR", code "oPROZ0" (percentage of 100) or "oQUOT0", numerator at 86-93, denominator at
// 94-99 and the amount again at 125-136. Any other mode: the share text "(" share "von "
// amount " " currency ")" in `target`, NUL-terminated, padded with blanks to 50 characters
// unless the mode's second character is '0'; a 'G' as the mode's first character writes
// " Anteil " behind a fraction. Nothing is written past column 149. Returns 0.
int AnteilZeileBilden(char* target, int numerator, int denominator, const char* templateText,
                      double amount, const char* mode, const char* currency);

// True when an "aGEBU" line marked '1' in column 74 stands between the instance header above
// `line` and `line`; false otherwise, also when no line buffer can be had.
bool MarkierteGebuehrVorhanden(CKVI_Window* mask, const TFELDINFO* fieldDescriptor, int line);

// Renumbers and sums the value determination whose heading is line `line`: its rows get their
// row numbers (the heading's plus 2 for the first item), its items the numbers 1, 2, ... (the
// text moves by a place where the number gains or loses a digit), and its sum line "qWERT" the
// sum of the item values and, with `withDM`, of their DM values. Returns the index of the sum
// line; without one the walk ends at the end of the list, nothing is changed and the number of
// lines is returned. 1000 after a reported allocation failure.
int WertermittlungSummieren(CKVI_Window* mask, const TFELDINFO* fieldDescriptor, int line,
                            bool withDM);

}  // namespace kvi
