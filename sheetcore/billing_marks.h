// Records that a booked invoice bills, marked as billed and linked to the invoice so that no
// later invoice bills them again: the postings of a file's account (their invoice assignment
// becomes 1 and an assignment record names invoice and posting), and records found by their
// 32-bit number (travel records, taxable disbursements, escrow movements), whose mark field
// receives the invoice number or a flag while a link record names invoice and record. A record
// marked before keeps its mark and gets no second link. A failure is reported with its table:
// 14237 a record that is missing, 14230 an update, 21004 an insert.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/record.h"

namespace kvi {

// An invoice number as a mark and in a link record: 10 characters, blank-filled.
constexpr std::size_t kRechnungsMarke = 10;

// The key of a posting of the account, as the sheet lines give it: day number and line counter.
struct BuchungsNummer {
  uint16_t tag;
  uint16_t zaehler;
};

// The keys of the postings that two lists give, the day numbers and the line counters (the low
// 16 bits of each element), as far as both reach.
std::vector<BuchungsNummer> BuchungsNummern(const std::vector<int32_t>& tage,
                                            const std::vector<int32_t>& zaehler);

// Marks the postings `nummern` of account `konto` in `buchungen` as billed (the number field
// `marke` of at most 4 bytes: 0 or a blank first byte is unmarked, marking writes 1) and links
// each one marked now to the invoice `rechnung` by an assignment record in `verweise`. All of
// them or none, in one transaction (inside a running one it joins that): true when done, false
// after a reported failure. An entry without day number and line counter (a place that no line
// filled) is passed over.
bool KontoBuchungenAbrechnen(CKVI_Window* mask, Record& buchungen, const TRECORDFIELD& marke,
                             Record& verweise, int32_t konto, std::string_view rechnung,
                             const std::vector<BuchungsNummer>& nummern);

// The billing mark of a record: its field, and what marking writes there (an invoice number, or
// "1" for a flag). The mark is the first bytes of the field, as many as the shorter of the two;
// blanks there are no mark.
struct Abrechnungsmarke {
  TRECORDFIELD feld{};
  std::string text;
};
// True when the record in `satz` carries the mark.
bool Markiert(const Record& satz, const Abrechnungsmarke& marke);

// Reads the record whose number is `nummer`: the 32-bit number at the start of a blank-filled key.
bool SatzLesen(Record& satz, int32_t nummer);

// Marks record `nummer` of `saetze` billed and links it to the invoice `rechnung` in `verweise`
// (0 at 0, the invoice number at 4, the record number at 14, blanks elsewhere), unless it
// carries the mark already. The caller runs the step in its transaction; false after a reported
// failure.
bool SatzAbrechnen(CKVI_Window* mask, Record& saetze, const Abrechnungsmarke& marke,
                   Record& verweise, std::string_view rechnung, int32_t nummer);

}  // namespace kvi
