// One participant's copy of a cost sheet owed by several participants, and the share records
// of payments made for court costs.
//
// PostenAnteile (sheetcore/mask_helpers/item_shares.h): the share records carried in an integer
// mask field, with their number in a second field. Each record holds P + 1 integers: the key,
// then participant i's share in cents (i = 0 ... P - 1), in the order of appending, and knows the
// kind of its key: the record key of a payment taken from a payment list, or the cents of an
// amount entered in a field. A sheet keeps one such array for court-cost lines marked "MAND3P"
// (payments from the postings account) and one for lines marked "     P" (amounts taken from an
// amount field); a line finds its record by its key of the kind its mark names.
#pragma once

#include "common/mask_function.h"
#include "sheetcore/mask_helpers/item_shares.h"

namespace kvi {

// Mode 32: rebuilds participant p's copy of the sheet from the share amounts.
int TeilnehmerBlatt(CKVI_Window* mask, const Args& args);
// Mode 33: appends one share record per selected payment, or for the amount of a field.
int PostenAnteileAnhaengen(CKVI_Window* mask, const Args& args);
// Mode 34: removes the share record of a key.
int PostenAnteilEntfernen(CKVI_Window* mask, const Args& args);

}  // namespace kvi
