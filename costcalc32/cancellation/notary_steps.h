// The steps of the notary cancellation, one per table name of the argument string's groups, and
// the correction of the file totals by the invoice.
#pragma once

#include "costcalc32/cancellation/notary_cancellation.h"
#include "sheetcore/bookkeeping/journal.h"

namespace kvi::notarstorno {

// A TBTBILL group takes its three items and the thirteen behind them: the next group starts 16
// items on.
constexpr int kZeitGruppeItems = 16;

// The step of the group `t` by its table name; a name without a step does nothing. `grundbuch`
// is the call's journal (null when the call names none).
Ausgang GruppenSchritt(const Auftrag& a, const Tripel& t, Rechnung& r,
                       buchhaltung::Grundbuch* grundbuch);

// MAND3: the account header's line counter raised by 1, the debit posting marked 'S' and its
// reversal inserted under the new line counter ("STO" for the kind "S", else "STG" with minus
// the gross amount as second amount), dated with the cancellation date.
Ausgang BuchungsSchritt(const Auftrag& a, const Tripel& t, Rechnung& r);

// MAHN: the first receivable of the invoice key for the invoice's recipient deleted; its number
// kept for MAHNGESA. MAHNGESA: the dunning totals of that receivable deleted.
Ausgang ForderungsSchritt(const Auftrag& a, const Tripel& t, Rechnung& r);
Ausgang MahnSummenSchritt(const Auftrag& a, const Tripel& t, const Rechnung& r);

// RENO: the cancellation entry (kind 1) or credit-note entry (kind 2) of the invoice, with the
// amount still standing, and the link handed on to another invoice of the link.
Ausgang EintragsSchritt(const Auftrag& a, const Tripel& t, Rechnung& r);

// MAND4: the accounts of the invoice and the parts of its amount (net fee, VAT, VAT on the
// disbursements).
Ausgang KontenSchritt(const Auftrag& a, const Tripel& t, Rechnung& r);

// GRUNDB: the reversal booked in the month of the cancellation date, or in the following month
// that is open.
Ausgang GrundbuchSchritt(const Auftrag& a, buchhaltung::Grundbuch& grundbuch, Rechnung& r);

// The items of invoice r.nummer in group `t` released, or handed on to the invoice that took over
// the link: TODOJOUR, PKELE, PGEBUE, STPFL (its open amounts anew with a.resteNeu), RECHZUR (the
// postings of `verbunden`), RECHMB (the escrow movements of `verbunden`), RECHRK (the travel costs
// of `verbunden`, only those billed on this invoice), TBTBILL (its time bill for r.empfaenger
// with the thirteen items behind the group). Another name does nothing.
Ausgang PostenGruppeFreigeben(const Auftrag& a, const Tripel& t, const Tripel& verbunden,
                              const Rechnung& r);

// NOJAHRLI, when a.registerLoeschen: every register entry of the invoice number deleted.
Ausgang RegisterLoeschen(const Auftrag& a, const Tripel& t, const Rechnung& r);

// The file record's totals corrected by the invoice: its gross amount off 192, in modes other
// than '1' the reversed debit posting's positive amount off 184 (not below 0), in mode '1' a
// negative second amount added to 176.
Ausgang AkteSchritt(const Auftrag& a, const Rechnung& r);

}  // namespace kvi::notarstorno
