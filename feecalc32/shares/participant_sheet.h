// One participant's copy of a cost sheet owed by several participants, and the share records
// of payments made for court costs.
//
// PostenAnteile: an integer array carried in an integer mask field, with its number of records
// in a second field. Each record holds P + 1 integers: the key, then participant i's share in
// cents (i = 0 ... P - 1), in the order of appending. The key of a payment taken from a payment
// list is the payment's record key; that of an amount entered in a field the amount in cents.
// A sheet keeps one such array for court-cost lines marked "MAND3P" (payments from the postings
// account) and one for lines marked "     P" (amounts taken from an amount field).
#pragma once

#include <cstdint>
#include <vector>

#include "common/frame.h"

namespace kvi {

using PostenAnteile = std::vector<int32_t>;

// Mode 32: rebuilds participant p's copy of the sheet from the share amounts.
int TeilnehmerBlatt(CKVI_Window* mask, const Args& args);
// Mode 33: appends one share record per selected payment, or for the amount of a field.
int PostenAnteileAnhaengen(CKVI_Window* mask, const Args& args);
// Mode 34: removes the share record of a key.
int PostenAnteilEntfernen(CKVI_Window* mask, const Args& args);

}  // namespace kvi
