// Open receivables (MAHN) of an invoice, walked by I_REJANR: the 12-character invoice key (the
// two year digits and the invoice number) and a 32-bit 0 with get greater or equal, then get
// next while the record's invoice key at offset 68 is still the invoice's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "sheetcore/bookkeeping/bookkeeping_tables.h"

namespace kvi::buchhaltung {

// Calls `besuchen()` with each receivable of the invoice key in the record buffer of `satz`, in
// key order, until it returns true; the walk starts at the receivable number `ab`. Returns
// whether the invoice has a receivable at all (false: no record at or after the key); `ende`,
// when given, receives the status of the read that ended the walk (0 when `besuchen` did).
template <class Besuchen>
bool ForderungenDurchgehen(Record& satz, std::string_view rechnungsSchluessel, Besuchen besuchen,
                           int32_t ab = 0, int* ende = nullptr) {
  satz.FillKey('\0');
  satz.SetKey(0, rechnungsSchluessel);
  satz.SetKey(mahn::kRechnungsSchluessel,
              std::string_view(reinterpret_cast<const char*>(&ab), sizeof ab));
  int status = satz.Read(ISAM_GET_GREATER_OR_EQUAL);
  const bool gefunden = status == ISAM_OK;
  for (; status == ISAM_OK &&
         satz.Bytes(mahn::kRechnung, mahn::kRechnungsSchluessel) == rechnungsSchluessel;
       status = satz.Read(ISAM_GET_NEXT))
    if (besuchen()) break;
  if (ende) *ende = status;
  return gefunden;
}

}  // namespace kvi::buchhaltung
