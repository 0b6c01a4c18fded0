// The bookkeeping of a cancelled invoice: its accounts, found in the chart (MAND4) by their
// features, the parts of the invoice amount (fee, VAT, the part booked apart, disbursements and
// their VAT), and the lines of one booking in the month's journal (GRUNDB).
#pragma once

#include <cstdint>
#include <string>

#include "feecalc32/cancellation/cancellation.h"
#include "sheetcore/bookkeeping/chart_of_accounts.h"

namespace kvi::storno {

// MAND4. The receivables account; in posting modes other than '1' also the revenue account (an
// advance on the advance accounts, a recipient in another EU country on its own; the revenue
// account for recipients outside the EU replaces it when one is set), the VAT account (VAT not
// yet payable, but in posting mode '2' that of the rate or of another EU country), the account
// of the 3 % VAT feature for cancellations after 01.01.2007 and for earlier ones of an invoice
// with a part booked apart (its line's counter-account), and the parts of the invoice amount
// (BetragAufteilen). A missing feature is Lesen; a missing 3 % account is named with the table.
Ausgang KontenSchritt(const Auftrag& a, const Tripel& t, Rechnung& r);

// The parts of the invoice amount A: the net fee N (the revenue entry's net amount where the
// posting is not on the special counter-account and that amount or the disbursements give one,
// else the net of A at the rate), the VAT V = A - N less the part booked apart and the
// disbursements with their VAT W (the rate's share of them, to the cent).
void BetragAufteilen(const Auftrag& a, Rechnung& r);

// GRUNDB. The booking's journal numbers in the month of the cancellation date (or a later one
// when that month is closed) and its lines: the fee line, the offset line, the VAT line, the
// line of the part booked apart, and under the next number the disbursements and their VAT.
// Posting mode '1' writes the fee line alone, with the gross amount on the credit side. A part
// booked apart without its 3 % account is refused as KontenSchritt refuses it, before any line.
// A month that takes no booking refuses the invoice (Unentschieden). The journal and the month it
// has reached live in the run (Lauf).
Ausgang GrundbuchSchritt(const Auftrag& a, const Tripel& t, const Rechnung& r, Lauf& lauf);

// One line of a booking in the journal: its journal number, the amount on the debit or the
// credit side, whether it carries the VAT rate (not the VAT lines), its account and
// counter-account, and the line counter of the account posting it belongs to.
struct JournalZeile {
  int32_t nummer = 0;
  double soll = 0;
  double haben = 0;
  bool mitSatz = false;
  std::string konto;
  std::string gegenkonto;
  uint16_t zaehler = 0;
};

// Inserts a line into the journal table of `satz` (the month folder's): the fields of the line,
// and those of the booking: dated with the cancellation date, the invoice number as voucher, the
// row's posting text and code, the file reference, cost centre and shares; in posting modes
// other than '1' the department and the first lawyer's code, and the codes of the further shares
// where the call names them. A failed insert is Einfuegen.
Ausgang JournalZeileSchreiben(Record& satz, const Auftrag& a, const Rechnung& r,
                              const JournalZeile& z);

using buchhaltung::HonorarEGNKontoLesen;

// The advance switch of the billing parameters "!PARAKORE!" (D_KORE_VORSCH): '1' books advances
// as fee revenue; ' ' when the parameters are missing.
char VorschussParameterLesen(CKVI_Window* mask);

}  // namespace kvi::storno
