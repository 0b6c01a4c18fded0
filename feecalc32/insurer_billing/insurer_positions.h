// The positions of an invoice to a legal-expenses insurer (table RVGPOS): one record per line of
// the finished cost sheet that is not a value, empty, text or underline row, numbered from 1 for
// their invoice header, each with its kind ("rg" a fee or expense by the RVG schedule, "gh" an
// increase fee, "a" a credited fee, "sp" another expense, "sa" and "gg" money of third parties
// and court costs, "ft" a text or the VAT, "va" a deducted invoice or payment, "sz" an open
// invoice, "zs" a sub-total, "s" an end sum or grand total), the number of the fee or expense in
// the schedule, the text of its line group, rate, count, net amount, the value the fee is based
// on and whether VAT is due on it.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/mask_function.h"

namespace kvi {

// The result of VersichererPositionenSchreiben after a failed write.
constexpr int kPositionenFehlgeschlagen = -1;

// Writes the positions of every line of the cost-sheet list for the invoice header `kopf`,
// inside the running transaction. `mwst` above 0: the positions above the VAT line ("pMWST") are
// VAT-liable. `waehrung` is the sheet's currency ("EUR" or "DM"): on an EUR sheet the value of a
// DM fee kind is its DM copy. Returns the number of positions written (0 for an empty or
// missing list), or kPositionenFehlgeschlagen after a failed write: the failure is then shown
// ("RVGPOS konnte nicht geschrieben werden. Errorcode: n"), the transaction aborted and no later
// line read.
int VersichererPositionenSchreiben(CKVI_Window* mask, TListBox* liste, int32_t kopf, double mwst,
                                   std::string_view waehrung);

}  // namespace kvi
