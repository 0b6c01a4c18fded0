// State changes of time bills (TBTBILL), time-sheet entries (TBSHEET), the sales statistics of
// time billing (TBSTASHE) and the deletion of a time bill's splits (TBTBILSP, TBBILSP2). The
// time-billing run, the invoice cancellation, the notary cancellation and the cost sheet call
// these exports with the table, record-definition and key numbers of the tables they work on;
// every field is found by name in that record definition.
#pragma once

#include <cstdint>

#include "common/mask_function.h"
#include "feecalc32/exports.h"

// UpdateFile: sets the state, billing stamp and amounts of one time bill or time-sheet entry (the
// record whose 4-byte key is `recordNumber`), or inserts a new time bill (mode 3). Every update
// also writes the change stamp (user, today, now, workstation).
//   mode  1 bill: status 1, billing stamp with `invoiceNumber`, type "1", assignment mark when
//           `flagText` begins with "1"          2 bill: billing taken back (status 0, stamp empty)
//         3 insert a bill (description, matter numbers, amount, fee-law text)
//         4 / 5 bill: work state 4 / 2          6 entry: billed into bill `firstInteger` with
//           `billedAmount` and `billedPercent`; owner, sales user and amount go to position
//           *counter of the four arrays, and *counter grows by one
//         7 entry: released                     8 / 9 entry: work state 8 / 4
//        10 entry: status 16 with billing stamp 11 entry: status 4, billing stamp empty
//        12 bill: status 4, taken over by `firstInteger`   13 bill: status 1, not taken over
//        14 bill: status 2                      15 entry: status 128 with billing stamp
// `day` is a day number, 0xFFFF for today. Texts shorter than their field are blank-filled.
// Result: 0 when done; mode 3 the number of the new time bill, 0 when none was inserted (no
// time bill has the number 0); mode 13 gives 4 without a message when no time bill has the key;
// 1000 after a reported failure (14232 no memory, 14230 record missing or not written).

// UpdateStatisticsBRAGO: the movement of a time-sheet entry from the recorded time (TIMESH) into
// the billed fees (BRA) in the sales statistics of `user` in `month` ("00" the year) of `year`
// (sales_statistics.h: the signs "-", "-KUM", "+", "+KUM", kind 1 posts and 2 reverses, the
// amounts and units A to D, `sameUsers` when owner and sales user are one user). A missing
// record is created for a posting into the billed stage and refused (14237) otherwise.
// Result: 0 when done, 1000 after a reported failure (14232, 14237, 21004).

// DeleteSP: deletes every split record of time bill `timeBill` (read by the key over
// D_TBTS_TBTB_AUTO) together with its second-level records. Result: the status of the read that
// ended the run (0 the next split belongs to another bill or the bill has no split, 9 end of the
// file), or 1000 after a reported failure (21003 a failed deletion, also one of the second level;
// 14232). Callers take 0 and 9 as success; splits deleted before a failure stay deleted.

// DeleteSP2: deletes the second-level split records of split `split` (key over D_TBS2_TBTS_AUTO).
// Result: 0 or 9 as for DeleteSP (0 also when the split has no second-level record), or 1000
// after a reported failure (21003 a failed deletion; 14232).
