// Numbers of the host's message table that only accident32 reports; their texts are in
// accident32/messages.txt. The numbers every deliverable reports (14232 for a lack of memory or
// a table, record or field the arguments name that the database does not give) are in
// common/messages.h.
#pragma once

#include "common/messages.h"

// One entry a message, `M(name, number)`, with what it reports (and its detail text). None yet:
// the statements and sums report only numbers of common/messages.h and boxes of their own.
#define ACCIDENT32_MESSAGES(M)

namespace kvi {

enum Accident32Message : int { ACCIDENT32_MESSAGES(KVI_MESSAGE_ENUMERATOR) };

}  // namespace kvi
