// The postings of a file's account (MAND3) and the assignments of postings to invoices
// (RECHZUR), as both sheets use them: their fixed byte offsets (the data dictionary places the
// fields exactly there), the key of a posting, and the cost-sheet lines taken from postings
// ("aGERI" court costs and "sZAHL" payments marked "MAND3" at 81, the posting's date at 87 and its
// line counter at 97), whose postings a booked invoice marks billed and a later one leaves out.
#pragma once

#include <cstdint>

#include "common/record.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi::buchhaltung {

// Postings of a file's account (MAND3). Key: account number, document date, line counter. The
// account header is the record with day number 0 and line counter 0; its counter at 8 is the
// last line number used in the account.
namespace mand3 {
constexpr int kKonto = 0;             // 32-bit account number: the file's internal number
constexpr int kBelegDatum = 4;        // D_BELDAT, day number
constexpr int kZaehler = 6;           // D_ZAEHLER, 16-bit line counter
constexpr int kKopfZaehler = 8;       // header: the last line number used, 16-bit
constexpr int kSchluesselLaenge = 8;  // account, day number, line counter
constexpr int kBuchSymbol = 8;        // D_BUCHSYMB, 3 characters ("RMZ", "STO", "STG")
constexpr int kSymbolLaenge = 3;
constexpr int kStornoMarke = 12;  // D_BUCHSTO: 'S' on a cancelled posting and its reversal
constexpr int kGegenkonto = 17;   // D_GEGKONTO, 5 characters
constexpr int kKontoLaenge = 5;
constexpr int kErsterBetrag = 22;      // D_BSTFRA, first amount, double
constexpr int kZweiterBetrag = 30;     // second amount, double
constexpr int kBuchDatum = 56;         // D_BUCDAT, booking date, day number
constexpr int kForderungsStatus = 58;  // D_FORDSTAT (1) and D_FORDKONR (2), copied on
constexpr int kForderungsLaenge = 3;   // into the copy of a reversal
constexpr int kZuordnung = 64;         // 16-bit: 1 while an invoice assignment holds the posting
constexpr int kText = 66;              // D_TEXT, 20 characters
constexpr int kTextLaenge = 20;
constexpr int kTextZV = 84;  // its last two characters: "ZV" on the reversal of an "RMZ"
}  // namespace mand3

// Invoice assignments (RECHZUR): each record assigns one posting of MAND3 to an invoice.
namespace rechzur {
constexpr int kNummer = 0;      // record number (automatic)
constexpr int kRechnung = 4;    // invoice number, 10 characters
constexpr int kKonto = 14;      // the posting's key: account number, 32-bit,
constexpr int kTag = 18;        // day number,
constexpr int kZaehler = 20;    // line counter
constexpr int kForderung = 22;  // D_RZ_MALFD: a receivable set aside in MAHNZUR, 0 for none
}  // namespace rechzur

// The key of a posting (account, day number, line counter) in the key buffer of `satz`.
void BuchungsSchluessel(Record& satz, int32_t konto, unsigned short tag, uint16_t zaehler);

}  // namespace kvi::buchhaltung

namespace kvi {

// A line taken from a posting of the file's account: "MAND3" at 81 (also "MAND3P", a shared one).
bool VonKontoBuchung(const KostenBlattZeile& zeile);
// A court-cost or payment line taken from a posting ("aGERI" or "sZAHL", VonKontoBuchung).
bool IstKontoZeile(const KostenBlattZeile& zeile);
// The day number of the posting's date at 87-96 (KVI_NO_DATE for a blank one), and its line
// counter at 97-106, read through the gate: a text that is no date or no counter refuses the
// step (Verweigert).
unsigned short BuchungsTag(const KostenBlattZeile& zeile);
uint16_t BuchungsZaehler(const KostenBlattZeile& zeile);

// True when the posting of line `zeile` in the account `konto` is found in `buchungen` and an
// invoice has billed it: its invoice assignment at 64 is the 16-bit value 1.
bool BuchungAbgerechnet(Record& buchungen, int32_t konto, const KostenBlattZeile& zeile);

}  // namespace kvi
