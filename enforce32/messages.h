// Numbers of the host's message table that only enforce32 reports; their texts are in
// enforce32/messages.txt. The numbers every deliverable reports (14236, 14249 and 12033 among
// them) are in common/messages.h. The boxes that enforce32 shows with texts of its own
// ("DiskontSatz nicht vorhanden", ...) are no numbered messages.
#pragma once

#include "common/messages.h"

// One entry a message, `M(name, number)`, with what it reports (and its detail text). None yet.
#define ENFORCE32_MESSAGES(M)

namespace kvi {

enum Enforce32Message : int { ENFORCE32_MESSAGES(KVI_MESSAGE_ENUMERATOR) };

}  // namespace kvi
