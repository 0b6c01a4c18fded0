// What a cancelled invoice billed is released: its billable activities (TODOJOUR), single costs
// (PKELE), single fees (PGEBUE) and taxable disbursements (STPFL), its assignments to account
// postings (RECHZUR) with the receivables they set aside, and its travel costs (RECHRK with
// REISEKO). Under an invoice-number link with a successor the items, activities and travel costs
// pass to the successor's number instead and stay billed. A credit note changes none of them.
#pragma once

#include "feecalc32/cancellation/cancellation.h"
#include "sheetcore/bookkeeping/item_release.h"

namespace kvi::storno {

// The walks over the billed items, shared with the notary's cancellation.
using buchhaltung::AbgerechneteAendern;
using buchhaltung::FestePostenFelder;
using buchhaltung::PostenFelder;
using buchhaltung::PostenFelderNachNamen;
using buchhaltung::PostenFreigeben;
using buchhaltung::ReisekostenFreigeben;
using buchhaltung::SteuerpflichtigeFreigeben;
using buchhaltung::ZuordnungenAufheben;
using buchhaltung::ZuordnungsTabellen;

// TODOJOUR, PKELE, PGEBUE: released or handed to the successor. STPFL: always released, its VAT
// taken into the invoice set to 0 and, in posting modes other than '1', each remaining amount
// (gross, net, VAT) again the total less the paid.
Ausgang PostenSchritt(const Auftrag& a, const Tripel& t, const Rechnung& r);

// RECHZUR, with the posting table of items 3 to 5 and its companion (the set-aside receivables)
// in the triple behind it. Each assignment of the invoice whose posting is still marked as
// assigned: the mark is taken off the posting, the assignment deleted, and a receivable it set
// aside goes back into the receivables. When one came back, the invoice's receivable of the
// debtor is deleted. An assignment whose posting is not marked stays.
Ausgang ZuordnungsSchritt(const Auftrag& a, const Tripel& t, const Rechnung& r, const Lauf& lauf);

// RECHRK, with its companion (the travel costs) in the triple behind it. Each travel cost billed
// on the invoice is released, or carried over to the successor together with a new link; the
// old link is deleted. A travel cost billed on another number and its link stay.
Ausgang ReisekostenSchritt(const Auftrag& a, const Tripel& t, const Rechnung& r);

}  // namespace kvi::storno
