// The revenue of a cancelled invoice (HONO): a reversing entry records the cancellation or the
// credit note, and an invoice issued under an invoice-number link (RNRLINK) hands the link and
// its billed items to another valid invoice of the link, when there is one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "feecalc32/cancellation/cancellation.h"
#include "sheetcore/bookkeeping/invoice_links.h"

namespace kvi::storno {

// HONO. For a posting that is not on the special counter-account: the entries of the first kind
// ('E', 'V', 'Z') that the invoice has for the debtor give the gross and net amount of its own
// entry, the sum of its earlier cancellations and credit notes, the file's account, lawyer and
// department (of the last entry) and the link (of the first). The reversing entry carries the
// gross amount less the earlier reversals, dated with the cancellation date: D_ESTO 1 and the
// recipient's address for a cancellation, D_ESTO 2, the credit note's own number and the number
// of the invoice it refers to for a credit note. An invoice without entry writes nothing.
// Under a link whose current number is the cancelled one, another invoice of the link that is
// still valid becomes the link's number and the successor of the cancelled one.
// For an "RMZ" posting on the special counter-account: only the invoice's own 'E' entry whose
// gross amount, to the cent, is the invoice amount is reversed, without link. Any other posting
// on the special counter-account writes no revenue.
Ausgang ErloesSchritt(const Auftrag& a, const Tripel& t, Rechnung& r);

// The entries of one kind of an invoice for its debtor, read from the one in the record buffer
// on: its own entry (D_ESTO 0, the first one) and what its cancellations and credit notes
// (D_ESTO 1 and 2) have reversed of its gross amount. `beschaedigt` when an entry's amounts are
// no amounts; the record buffer then holds that entry.
struct ErloesStand {
  std::string eigener;   // the bytes of the own entry; empty when there is none
  double brutto = 0;     // its gross amount
  double storniert = 0;  // the gross amounts of the reversals, summed
  bool beschaedigt = false;

  // What the reversals left of the gross amount, to the cent.
  double Rest() const;
  // Whether something is left to reverse: a rest of the own entry's sign.
  bool Offen() const;
};
ErloesStand ErloesStandLesen(Record& satz);

}  // namespace kvi::storno
