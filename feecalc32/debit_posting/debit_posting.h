// KaViKorSoll, the mask function of the debit-posting masks, in which the invoices of a file are
// posted as debits and the invoices to be cancelled are chosen. Item 0 is the mode (modes.cpp).
// None of the modes writes a posting: they prepare and check what the mask posts or cancels.
// Tables arrive by name in the items (table, record definition, key number); the records are read
// at the offsets of the revenue entries (HONO), receivables (MAHN) and postings (MAND3), and the
// list rows by the columns of the invoice list row (bookkeeping/invoice_list_row.h). A mode
// whose list or control field the mask lacks does nothing. Modes 1, 3, 5 and 13 are those of
// the notary's debit-posting mask too (sheetcore/mask_helpers/debit_posting.h).
#pragma once

#include <string>

#include "common/mask_function.h"
#include "sheetcore/mask_helpers/debit_posting.h"

namespace kvi::soll {

// Modes on records and fields (debit_records.cpp).
int Platzhalter(CKVI_Window* mask, const Args& args);          // 2: placeholder debtor
int FelderDesSatzes(CKVI_Window* mask, const Args& args);      // 4: fields of one record
int ForderungDerZeile(CKVI_Window* mask, const Args& args);    // 6: receivable of a row
int ErloeseLoeschen(CKVI_Window* mask, const Args& args);      // 8: revenue entries deleted
int BuchungInZeilen(CKVI_Window* mask, const Args& args);      // 9: posting into the rows
int ErloesNetto(CKVI_Window* mask, const Args& args);          // 11: net revenue amount
int Steuerberatung(CKVI_Window* mask, const Args& args);       // 15: "STEUERBERATUNG"
int ErloesNettoInZeilen(CKVI_Window* mask, const Args& args);  // 18: net revenue in rows

// Modes on the invoice lists (invoice_lists.cpp).
int MitForderungEntfernen(CKVI_Window* mask, const Args& args);  // 7: rows with a receivable
int AuswahlTeiltRechnung(CKVI_Window* mask, const Args& args);   // 10: a split selection
int StornoPruefen(CKVI_Window* mask, const Args& args);          // 12: check before cancelling
int NeuestesJahrZuerst(CKVI_Window* mask, const Args& args);     // 14: rows by year
int GleicheZeileWaehlen(CKVI_Window* mask, const Args& args);    // 16: the same row selected
int ListenPaaren(CKVI_Window* mask, const Args& args);           // 17: pairing two lists
int ListenLesen(CKVI_Window* mask, const Args& args);            // 19: both lists read

}  // namespace kvi::soll
