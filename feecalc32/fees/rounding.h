// Rounding and DM/EUR conversion of fee amounts: every rounding of the fee library is a named
// function of this header (the cent helpers that the notary library shares stand in
// sheetcore/money/cents.h and sheetcore/money/vat.h, included here).
//
// Every amount is a double in the office currency ("DM" or "EUR"). The rules every fee
// computation keeps:
// - DM fee amounts are rounded with `Glatt` (up to the next 0.10 DM).
// - EUR amounts are rounded to cents with `Betrag_DM` and an empty mode.
// - DM and EUR are converted only through `Betrag_DM` ("ED" EUR to DM, "DE" DM to EUR), which
//   rounds the result to cents in the same call.
// None of these functions keeps state, reads settings or reports anything.
#pragma once

#include <cstdint>

#include "feecalc32/exports.h"
#include "sheetcore/money/cents.h"
#include "sheetcore/money/euro_rate.h"
#include "sheetcore/money/vat.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"

// The exported roundings (exports.h):
// - Glatt(amount): a DM amount rounded to cents, then up to the next tenth: 12.34 gives 12.40,
//   12.30 stays, 12.301 gives 12.30 (the third decimal goes first). Negative amounts go towards
//   zero (-12.34 gives -12.30).
// - Runden(amount): an amount rounded to cents once, halves away from zero, on its decimal value
//   (the figure DoubleToString shows): 2.345 gives 2.35, 1.005 gives 1.01, 42.50 x 0.19 = 8.075
//   gives 8.08, 44.48456 gives 44.48.
// - Betrag_DM(amount, result, mode): `*result` = `amount` converted by `mode` and rounded to
//   cents with `Runden`. Mode "ED" converts EUR to DM, "DE" DM to EUR (both compared exactly,
//   case-sensitive); any other mode, the empty one and a null pointer included, only rounds.
//   `result` may point to the variable that was passed as `amount`.

// The DM step value of a DM fee table that an EUR amount was converted from (a matter value
// carried over at the euro changeover), so that the DM table prices it as before; an amount
// that is no converted step value gives its plain conversion into DM. One function per DM
// fee kind: J (from 07/94), N (until 06/94), Q (legal aid, new), A (until 12/86), P (legal aid,
// old, and every other kind without a function of its own). The steps are those of the kind's
// fee table itself (kvi::DMBaender, DMStufenBaender): every step of its bands and the limit of
// each band of a fixed fee.
double DMStufenwertJ(double euro);
double DMStufenwertN(double euro);
double DMStufenwertQ(double euro);
double DMStufenwertA(double euro);
double DMStufenwertP(double euro);
// The DM step value by fee kind: J, Q, N, A by their tables, any other kind by the table of P.
double DMStufenwert(kvi::GebuehrArt art, double euro);

// The amount as it reads when printed with `decimals` decimals: its shortest exact decimal
// form rounded half away from zero in the last decimal, read back as the nearest double. Zero
// comes back as +0. This is how the number texts of the office round, and the roundings above
// take their cents and decimals from it.
double DezimalRunden(double amount, int decimals);

namespace kvi {

// An amount rounded to cents, halves away from zero (Betrag_DM without conversion).
double CentRunden(double betrag);
// A DM fee: brought to cents, then up to the next tenth (Glatt).
double DMGebuehrRunden(double betrag);
// An amount in whole cents as a 32-bit number: rounded once on its decimal value, halves away
// from zero, when `runden` (1.005 gives 101), else × 100 cut toward zero (a share key).
int32_t InCent(double betrag, bool runden = true);
// A factor rounded to a tenth once on its decimal value, halves away from zero (0.85 gives 0.9).
double AufZehntelRunden(double faktor);

}  // namespace kvi
