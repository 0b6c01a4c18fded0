// The invoice positions of an issued invoice: one record per kind of amount (fees by VAT rate,
// court costs, trust money, a further kind), keyed by the invoice number (12 characters) and
// the file number (10 characters at key position 12), in a table that the caller names; and the
// small list and text operations of the invoice masks around them.
#pragma once

#include "common/frame.h"
#include "feecalc32/exports.h"

// KaViKorInString (exports.h): Item 0 is the mode:
//   0 write the positions of one invoice in one transaction: at most C old positions of the
//     invoice go, then the fee (kind " 1" at 14 %, " 2" at 0 %, "12" at 15 %, "13" at 7 %, "16"
//     at 16 %, "19" at 19 %; any other rate is refused), the court costs " 3", the trust money
//     " 6" and the amount of kind "-1" are written when not 0
//   1 amounts as "%.2f" texts and the count of further amounts that are not 0
//   2 the amount of each list line's stored position of a kind beginning with '-' into the line
//   3 amounts that are not 0 as texts of 7 characters (an amount of 0 empties its field)
//   4 the open records of a key into a list   5 mark the records of the selected lines
//   6 up to six selected lines into pairs of fields
//  16 the invoice-number text of a number and the current year ("0000123/26")
// Result: 0 when done (also when a list field does not exist), 1000 after a reported error.
