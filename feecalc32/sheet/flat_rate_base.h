// The base of the flat rate for postage and telecommunication (§ 26 BRAGO, Nr. 7002 VV RVG) of
// a cost-sheet instance of the legal-aid fee kinds P, Q and W: every fee row is priced again
// from its value with the legal-aid tables, raised to the legal-aid minimum fee, held between
// the catalogue limits and the part-value limit, and summed with the increase, difference,
// individual, flat, collection and subtracted positions of the instance.
#pragma once

#include "sheetcore/sheet_line/cost_sheet_line.h"

// Walks rows `fromLine` to `toLine` (both included) of the cost-sheet list. `share` is the
// share factor of the sheet, `kind` the fee kind of the instance (updated to the kind of the
// last value row priced), `currency` the office currency. `feeLineCount` receives the number of
// fee rows, `minimumCount` the number of fees that ended at a minimum. Returns the base, or -1
// after a reported failure (a missing catalogue record, a rate with denominator 0).
double PauschaleGrundlageBerechnen(CKVI_Window* mask, const TListBox* list, int fromLine,
                                   int toLine, double share, kvi::GebuehrArt& kind,
                                   int* feeLineCount, int* minimumCount, const char* currency);
