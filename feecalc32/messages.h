// Numbers of the host's message table that only feecalc32 reports; their texts are in
// feecalc32/messages.txt (the numbers every deliverable reports are in common/messages.h).
#pragma once

#include "common/messages.h"

// One entry a message, `M(name, number)`, with what it reports (and its detail text).
#define FEECALC32_MESSAGES(M)                                         \
  M(kMsgLineEmpty, 14227)       /* the selected list line is empty */ \
  M(kMsgRateDenominator, 21002) /* a rate has a denominator of 0 (detail: the fee's name) */

namespace kvi {

enum Feecalc32Message : int { FEECALC32_MESSAGES(KVI_MESSAGE_ENUMERATOR) };

}  // namespace kvi
