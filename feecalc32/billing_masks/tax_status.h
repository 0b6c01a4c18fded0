// The client's tax status in the invoice masks (KaViKorListenFuellen): whether VAT is charged
// domestically, under the EU rules or not at all follows from the client's nation code, its EU
// membership and its VAT identification number (sheetcore/client_nation.h).
//
// Tax status digit: '0' domestic client, '1' client of another EU member state, '2' client of a
// third country (a client that is not found included).
//
// A party line (ParteiZeile) of an invoice mask's party list:
//   63-66   "0000" on the line of a party of its own, anything else on a line that belongs to
//           another party
//   67-69   the party's nation code
//   70      the tax status digit
//   80-91   the party's own number (lines with "0000")
//   120-131 the number of the party the line belongs to (the other lines)
#pragma once

#include "common/frame.h"
#include "sheetcore/client_nation.h"

namespace kvi::abrechnung {

char SteuerStatusZiffer(SteuerStatus status);

// Modes of KaViKorListenFuellen (billing_masks/modes.cpp).
int ParteienSteuerStatus(CKVI_Window* mask, const Args& args);
int MandantSteuerStatus(CKVI_Window* mask, const Args& args);
int AuslandMitUStId(CKVI_Window* mask, const Args& args);

}  // namespace kvi::abrechnung
