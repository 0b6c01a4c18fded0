// The account and the receivables of a cancelled invoice: the posting is reversed (MAND3), a copy
// of the reversal kept when the mask asks for it (MAND3SON), the reserve posting removed
// (RMAND3) and the invoice's receivable deleted (MAHN).
#pragma once

#include "feecalc32/cancellation/cancellation.h"

namespace kvi::storno {

// MAND3: the posting of the row cancelled and reversed under the next line number of its
// account (BuchungStornieren). Keeps the reversal's line counter, the posting's counter-account,
// booking symbol (not in posting mode '1') and first amount, and the reversal itself when a
// copy is asked for; an "RMZ" posting on the special counter-account adds the invoice amount to
// the run's "RMZ" sum.
Ausgang BuchungsSchritt(const Auftrag& a, const Tripel& t, Rechnung& r, Lauf& lauf);

// MAND3SON: the copy of the reversal, when one is asked for and the posting was reversed: the
// reversal's key, symbol, booking date, receivable marks and text, the file reference, the
// debtor and the negated invoice amount (twice); "ST", 1 and ten empty dates at their places,
// zeros elsewhere.
Ausgang KopieSchritt(const Auftrag& a, const Tripel& t, Rechnung& r);

// RMAND3: the reserve posting under the key of the cancelled posting is deleted, for a
// cancellation whose row has an offset amount.
Ausgang ReserveSchritt(const Auftrag& a, const Tripel& t, const Rechnung& r);

// MAHN: the first receivable of the invoice key for the debtor whose amount, to the cent, is the
// invoice amount is deleted; none is no failure. Keeps the table for the assignments that bring
// a receivable back.
Ausgang ForderungsSchritt(const Auftrag& a, const Tripel& t, const Rechnung& r, Lauf& lauf);

}  // namespace kvi::storno
