// Postings of a file's account (MAND3): the next line numbers of an account and the reversal of
// a posting.
//
// Line numbers. The account header (day number 0, line counter 0) holds the last line number
// used. A new posting takes the next one: the header is read, its counter raised by the number of
// postings to be written and updated; the postings take the numbers above the old value.
//
// Reversal. A cancelled posting is marked 'S' and reversed by a new posting under the next line
// number, dated with the cancellation date, booking symbol "STO" for a cancellation and "STG"
// for a credit note (which carries the negated invoice amount as its second amount), the first
// amount negated (0 stays 0), mark 'S', and "ZV" as the last two characters of its text when the
// cancelled symbol is "RMZ". Every other byte is that of the cancelled posting.
//
// Partial reversal. A posting cancelled in part takes two line numbers at once: its reversal
// keeps the first amount, a credit note's reversal ("STG") negates the posting's own second
// amount, and no "ZV" is written; under the second number the posting is booked anew, as it was
// before it was marked, dated with the cancellation date and with the remaining amount as its
// second amount.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "sheetcore/bookkeeping/bookkeeping_tables.h"

namespace kvi::buchhaltung {

// Reserves `anzahl` (at least 1) new line numbers of account `konto` in the posting table of
// `satz`, whose record buffer it uses: `erste` receives the first of them. The header is read
// (missing: Lesen) and updated (Aendern).
Ausgang ZeilennummernVergeben(Record& satz, int32_t konto, int anzahl, uint16_t& erste);

// A posting to be cancelled and how.
struct Stornierung {
  int32_t konto = 0;  // the key of the cancelled posting
  unsigned short tag = 0;
  uint16_t zaehler = 0;
  unsigned short stornoTag = 0;  // the cancellation date
  bool gutschrift = false;       // a credit note ("STG") instead of a cancellation ("STO")
  double rechnungsBetrag = 0;    // the invoice amount; a credit note carries it negated
  // Whether the cancelled posting's booking symbol is taken: false where the caller's posting
  // mode books without symbols; the reversal then gets no "ZV".
  bool symbolBeachten = true;
  // A partial reversal (StornoBilden): the first amount kept, a credit note's second amount the
  // posting's own negated, no "ZV" (rechnungsBetrag is not read). BuchungStornieren and
  // BuchungTeilweiseStornieren set it themselves.
  bool teilweise = false;
};

// Turns the cancelled posting in the record buffer of `satz` into its reversal under line
// counter `zaehler`; `symbol` is the cancelled posting's booking symbol as the caller took it
// ("RMZ" adds "ZV" to the text).
void StornoBilden(Record& satz, const Stornierung& s, uint16_t zaehler, std::string_view symbol);

// What the reversal of a posting leaves for the steps after it.
struct Storno : Ausgang {
  uint16_t zaehler = 0;     // the reversal's line counter
  std::string symbol;       // the cancelled posting's booking symbol ("" when not taken)
  std::string gegenkonto;   // its counter-account (5 characters)
  double ersterBetrag = 0;  // its first amount, before the negation
  std::string satz;         // the reversal record as it was inserted
};

// Cancels a posting: the next line number of its account, the posting marked 'S', its reversal
// inserted. The three writes are one unit: a failure leaves every record as it was (inside a
// transaction of the caller, the caller rolls back).
Storno BuchungStornieren(Record& satz, const Stornierung& s);

// What the partial reversal of a posting leaves besides: the line counter of the posting booked
// anew, and the posting's receivable marks (its byte at 58).
struct TeilStorno : Storno {
  uint16_t neuZaehler = 0;
  std::string forderungsStatus;
};

// Cancels a posting in part: two line numbers of its account, the posting marked
// 'S', its partial reversal and the posting anew with `rest` as its second amount inserted. One
// unit as BuchungStornieren.
TeilStorno BuchungTeilweiseStornieren(Record& satz, const Stornierung& s, double rest);

// A cancellation or partial cancellation needs its date: without one (`tag` KVI_NO_DATE) it is
// refused with the box that says so, and nothing is changed.
bool StornoDatumVorhanden(CKVI_Window* mask, unsigned short tag);

// The box after the box of a failure that does not name the invoice: a cancellation run goes on
// with the next invoice, and the clerk learns which one stays as it was.
void NichtStorniertMelden(CKVI_Window* mask, std::string_view nummer);

}  // namespace kvi::buchhaltung
