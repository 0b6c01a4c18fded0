// KaViKosSoll, the mask function of the debit-posting mask of notary cost invoices. It writes no
// posting: it prepares what the mask posts. Item 0 is the sub-function (modes.cpp). Sub-functions
// 1, 3, 5 and 8 are those of the lawyer's debit-posting masks
// (sheetcore/mask_helpers/debit_posting.h); the rest are the notary's own. Tables arrive by name
// in the items (table, record definition, key number); the list rows are read by the columns of
// the invoice list row (sheetcore/bookkeeping/invoice_list_row.h). A sub-function whose list or
// field the mask lacks does nothing.
#pragma once

#include "common/mask_function.h"

namespace kvi::notarsoll {

int Platzhalter(CKVI_Window* mask, const Args& args);           // 2: placeholder participant
int ForderungDerZeile(CKVI_Window* mask, const Args& args);     // 6: receivable of a row
int VorwaehlenUndZaehlen(CKVI_Window* mask, const Args& args);  // 7: preselect and count
int NeuestesJahrZuerst(CKVI_Window* mask, const Args& args);    // 9: rows by year
int ListenAbgleichen(CKVI_Window* mask, const Args& args);      // 10: two lists reconciled
int BetraegeZeigen(CKVI_Window* mask, const Args& args);        // 12: invoice amounts shown

}  // namespace kvi::notarsoll
