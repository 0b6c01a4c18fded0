// Records numbered under a code and a number: the key of such a table begins with the first two
// characters of a code and the first ten of a number, followed by a 32-bit counter, and the
// record holds the same twelve characters at byte 68 and its counter at byte 104. The lawyer's
// cost-list mask and the notary's cost masks find the next free counter of a code and number,
// and whether any record of it exists, alike.
#pragma once

#include "common/mask_function.h"

namespace kvi {

// The next free counter: the highest counter of the records of the code and number plus 1, or 1
// when there is none. Items: 1 table, 2 record definition, 3 key number (literals, known to the
// data dictionary, else reported and 1000), 4 text field of the code (2 characters), 5 text
// field of the number (10 characters), 6 integer field of the result.
int NaechsteLaufendeNummer(CKVI_Window* mask, const Args& args);

// 0 in the integer field of item 6 when a record of the code and number exists, else 1.
// Items (as NaechsteLaufendeNummer): 1 table, 2 record definition, 3 key number, 4 text field of
// the code, 5 text field of the number, 6 integer field of the result.
int LaufendeNummerFrei(CKVI_Window* mask, const Args& args);

}  // namespace kvi
