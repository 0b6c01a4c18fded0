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
#include <functional>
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

// Records marked billed by a flag of their own (single costs and fees, journal entries, taxable
// disbursements), as the telephone functions of the lawyer's and the notary's cost masks mark
// them: a one-character flag ('0' open, '1' billed), the invoice number in 10 characters and the
// billing day, a 16-bit day number in single costs and fees, a database date in journal entries
// and taxable disbursements. No link record is written.

// Where a record keeps its billed flag, invoice number and billing day (a field of 2 bytes
// holds a day number, one of 4 bytes a database date).
struct AbrechnungsFelder {
  TRECORDFIELD flag{};
  TRECORDFIELD rechnung{};
  TRECORDFIELD tag{};
};

// Which records a marking marks: those whose flag is '0', or every one whose flag is not '1'.
enum class Offen { NurNull, NichtEins };

// The fields of single costs and fees, by name: "D_PKABG", "D_PKRECH", "D_PKRDAT" in the table
// "PKELE", "D_PGABG", "D_PGRECH", "D_PGRDAT" in any other. False when the record definition
// lacks one; `fehlt` then names it.
bool EinzelkostenFelder(const Record& satz, AbrechnungsFelder& felder,
                        std::string* fehlt = nullptr);
// The fields of journal entries ("D_JOUR_PSABG", "D_JOUR_PSRECH", "D_JOUR_PSRDAT") in the table
// "TODOJOUR", and of taxable disbursements ("D_STPFLABG", "D_STPFLRNR", "D_STPFLRDAT") in any
// other. False when the record definition lacks one; `fehlt` then names it.
bool JournalOderSteuerFelder(const Record& satz, AbrechnungsFelder& felder,
                             std::string* fehlt = nullptr);

// A taxable disbursement of "STPFL" being billed: the VAT the invoice takes ("D_STPFLRUST"), and,
// when `restNullen`, nothing left to pay ("D_STPFLBREST", "D_STPFLNREST", "D_STPFLUREST" 0.0).
void SteuerRestSchreiben(Record& satz, double ust, bool restNullen);
// True for the table name of the taxable disbursements.
bool IstSteuerpflichtigeTabelle(std::string_view tabelle);

// Marks the records `nummern` of `saetze` billed: each record whose flag is open (`offen`) gets
// the flag '1', the invoice number `rechnung` (cut to or blank-filled to its field) and the day
// `tag`, then `weitere` writes what else the caller keeps there, and the record is updated. A
// record marked before stays as it is. All of them or none, in one transaction (inside the
// caller's it joins that one): true when done; false after a reported failure, 14237 with the
// table when a record is not found and 14230 with the table when one can not be updated, and
// nothing stays marked.
bool AbgerechnetMarkieren(CKVI_Window* mask, Record& saetze, const AbrechnungsFelder& felder,
                          Offen offen, std::string_view rechnung, uint16_t tag,
                          const std::vector<int32_t>& nummern,
                          const std::function<void(Record&)>& weitere = {});

}  // namespace kvi
