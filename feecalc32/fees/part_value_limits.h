// The part-value limit: when a fee is charged on part of the matter value while a fee of the
// same kind already stands on another part, both fees together may not exceed one fee on the
// summed value at the higher of the two rates (§ 13 III BRAGO, § 15 III RVG). These operations
// lower a new fee against the fee rows already in the cost sheet.
#pragma once

#include "sheetcore/sheet_line/cost_sheet_line.h"

// BRAGO: rows `fromLine` .. `toLine` - 1 are examined; the first fee row whose 5-character code
// is one of `codes` (concatenated 5-character codes) limits `newFee`, charged on `partValue`
// at `rateNum` / `rateDen` of the table of `kind` (J, N, A, P, Q, E or R). Returns the new fee,
// lowered where the limit demands.
double TeilwertBegrenzen(const TListBox* list, int fromLine, int toLine, double partValue,
                         double newFee, const char* codes, double share, kvi::GebuehrArt kind,
                         double rateNum, double rateDen, const char* currency);

// RVG: fee rows whose code forms a pair with `newCode` in the pair table of their catalogue
// version limit `newFee` (kind V or W, factor `newFactor`, RVG version text "1" to "5"). With
// additional clients, an increase row right after a matching fee row gives what is left for
// the new fee's increase in `*roomForIncrease` (untouched otherwise).
double TeilwertBegrenzenRVG(CKVI_Window* mask, const TListBox* list, int fromLine, int toLine,
                            double partValue, double newFee, const char* newCode,
                            kvi::GebuehrArt kind, double newFactor, int additionalClients,
                            double* roomForIncrease, const char* version);

// The amount of the subtracted row (code 's…', '1' at column 133) that belongs to the fee row
// at `line`, searched up to `toLine` - 1 within the position; 0 when there is none.
double AbzugBetragLesen(const TListBox* list, int line, int toLine);

// True when the two RVG fee codes form a pair in the pair table `VGEBRVG` .. `VGEBRVG5` of the
// catalogue version `version` ('1' to '5'), stored in either order.
bool RvgGebuehrPaarPruefen(CKVI_Window* mask, const char* code, const char* otherCode,
                           char version);
