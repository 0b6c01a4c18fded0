// Numbers of the host's message table that only formview32 reports; their texts are in
// formview32/messages.txt (the numbers every deliverable reports are in common/messages.h).
#pragma once

#include "common/messages.h"

// One entry a message, `M(name, number)`, with what it reports. None: the form window reports
// nothing through the host's message table; a job it can not read gives no window.
#define FORMVIEW32_MESSAGES(M)

namespace kvi {

enum Formview32Message : int { FORMVIEW32_MESSAGES(KVI_MESSAGE_ENUMERATOR) };

}  // namespace kvi
