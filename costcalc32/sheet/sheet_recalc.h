// Recalculating one instance of the notary's KostO cost sheet after a change. Every operation
// that inserts, deletes or edits lines of a KostO sheet ends with this call, in the sheet
// filling, the sheet operations and the GNotKG side alike.
//
// One call is one run over the lines of the instance that holds `line`, from its header
// "_INST" (row '0') down to its end line "eNDSU" (or the next header): it reads the values
// again, prices every fee and individual fee directly from the KostO tables and reductions,
// recomputes the collection fees of each collection block, sums the amount lines, and rewrites
// the share lines, the sub-total, the VAT, the payments and the end sum. Then the share lines
// behind the last end sum of the sheet and the grand total are brought up to date.
//
// The sheet currency decides how a fee is computed: a "DM" sheet computes in DM and rounds each
// fee up to the next 0.10 (Glatt); an "EUR" sheet with table A or N (a DM table on an EUR
// sheet) computes in DM as well, from the DM copies of the values, and converts each finished
// fee to EUR (Betrag_DM "DE"); every other sheet computes in EUR and rounds to the cent. VAT and
// shares are rounded half away from zero to the cent.
#pragma once

#include "maskfield32/maskfield32.h"

namespace kvi {

// `sheetField`: the field descriptor of the cost-sheet field (its list holds the lines);
// `vatRate` the VAT rate in percent; `line` any line of the instance; `regionFactor` 1.0 or the
// region percentage divided by 100; `tableCode` its first character the KostO table ('A', 'N',
// 'E'); `currency` the sheet currency "DM" or "EUR", also written into the texts of the lines.
// Returns 0 after the run (also when the field holds no list); 1000 after message 14232 when
// the lines can not be had, the sheet then unchanged. The selection is left to the caller.
int KostenBlattRechnen(CKVI_Window* mask, const TFELDINFO* sheetField, double vatRate, int line,
                       double regionFactor, const char* tableCode, const char* currency);

}  // namespace kvi
