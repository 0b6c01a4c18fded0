// The time bill of a cancelled invoice (TBTBILL): its splits are deleted, the sales statistics of
// every time-sheet entry it billed are moved back, the entries return to the unbilled state and
// the time bill is deleted; for a file with a budget the run corrects the budget's value at the
// end. The time-billing tables are written through the services of the time billing.
#pragma once

#include <cstdint>
#include <string_view>

#include "feecalc32/cancellation/cancellation.h"
#include "sheetcore/bookkeeping/time_bill_reversal.h"

namespace kvi::storno {

using buchhaltung::kZeitRechnungItems;
using buchhaltung::ZeitRechnungWerte;

// Whether the time sheets of a credit note are to be released: asked with a box (Yes/No) before
// the invoice's work begins, so that no question waits while its records are held.
bool ZeitFreigabeFragen(CKVI_Window* mask);

// TBTBILL, for a run that dissolves time bills (share kind "1") and an invoice whose time sheets
// are released. The time bill of the invoice number and debtor, when there is one: its splits
// deleted (DeleteSP); for each of its time-sheet entries the statistics of the service month and
// of the billing month moved back, for the owner and, where another user has the sales, for
// that user too, in the months and then in the year (UpdateStatisticsBRAGO), and the entry
// released (UpdateFile); then the time bill deleted. Its amount and the entries' amounts go to
// the run's budget values when the file has a budget.
Ausgang ZeitRechnungSchritt(const Auftrag& a, const Tripel& t, const Rechnung& r, Lauf& lauf);

// Dissolves the time bill of invoice `nummer` and debtor `beteiligter` in the table of `t`
// (ZeitRechnungAufloesen of the shared bookkeeping) with the fee library's own services.
Ausgang ZeitRechnungAufloesen(CKVI_Window* mask, const Args& args, const Tripel& t,
                              std::string_view nummer, int32_t beteiligter,
                              ZeitRechnungWerte& werte);

// Whether the file has a budget: D_STA_BGT of its STAMM record is '1' or '2'.
bool AkteMitBudget(CKVI_Window* mask, int32_t akte);

}  // namespace kvi::storno
