// Numbers of the host's message table that only costcalc32 reports; their texts are in
// costcalc32/messages.txt. The numbers every deliverable reports (14232 for a lack of memory
// among them) are in common/messages.h, and a number that the fee library reports with the same
// text belongs there too, with its text in the platform's file.
#pragma once

#include "common/messages.h"

// One entry a message, `M(name, number)`, with what it reports (and its detail text). The text of
// 21214 and 21215 are the platform's.
#define COSTCALC32_MESSAGES(M)                                                              \
  M(kMsgSchonImRegister, 21214)  /* an instance's register sums are already in the table */ \
  M(kMsgNichtGeschlossen, 21215) /* a table can not be closed (detail: table) */

namespace kvi {

enum Costcalc32Message : int { COSTCALC32_MESSAGES(KVI_MESSAGE_ENUMERATOR) };

}  // namespace kvi
