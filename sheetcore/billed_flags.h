// Records that an invoice took (single costs and fees, journal entries, taxable disbursements),
// marked billed the way the telephone functions of the lawyer's and the notary's cost masks mark
// them: a one-character billed flag ('0' open, '1' billed), the invoice number in 10 characters
// and the billing day, a 16-bit day number in single costs and fees, a database date in journal
// entries and taxable disbursements. The records come as 32-bit record numbers, each read by get
// equal with the number at the start of a blank-filled key.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/record.h"

namespace kvi {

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
bool EinzelkostenFelder(const Record& satz, AbrechnungsFelder& felder, std::string* fehlt = nullptr);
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
