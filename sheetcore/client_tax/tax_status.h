// The client's tax status in the invoice masks of the lawyer and the cost masks of the notary:
// whether VAT is charged domestically, under the EU rules or not at all follows from the client's
// nation code, its EU membership and its VAT identification number (client_nation.h). Both list
// functions offer the same three operations with the same items, so both mode tables name the
// handlers of this file.
//
// Tax status mark: '0' domestic client, '1' client of another EU member state, '2' client of a
// third country (a client that is not found included).
//
// A party line (ParteiZeile) of a party or participant list, at most 300 characters:
//   63-66   "0000" on the line of a party of its own (a main entry), anything else on a line that
//           belongs to another party
//   67-69   the party's nation code
//   70      the tax status mark
//   80-91   the party's own number (lines with "0000")
//   120-131 the number of the party the line belongs to (the other lines)
#pragma once

#include "common/mask_function.h"
#include "sheetcore/client_tax/client_nation.h"

namespace kvi {

char SteuerStatusZiffer(SteuerStatus status);

// Modes of KaViKorListenFuellen (feecalc32/billing_masks/modes.cpp) and sub-functions of
// KaViKosListenFuellen (costcalc32/cost_mask_lists/modes.cpp).
int ParteienSteuerStatus(CKVI_Window* mask, const Args& args);
int MandantSteuerStatus(CKVI_Window* mask, const Args& args);
int AuslandMitUStId(CKVI_Window* mask, const Args& args);

}  // namespace kvi
