// What the tests of the claims-account functions share: the walk over the records of one
// account of MAND3 in key order (header first), which each test prints in its own short form.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "common/record.h"

namespace kvi::testing {

inline void KontoDurchgehen(CKVI_Window* mask, int32_t konto,
                            const std::function<void(const kvi::Record& satz)>& besuchen) {
  kvi::Record satz(mask, "MAND3", "MAND3SA", 1);
  satz.FillKey('\0');
  satz.SetKey(0, std::string(reinterpret_cast<const char*>(&konto), 4));
  for (int status = satz.Read(ISAM_GET_GREATER_OR_EQUAL);
       status == ISAM_OK && satz.Long(0) == konto; status = satz.Read(ISAM_GET_NEXT))
    besuchen(satz);
}

// Whether the record is an account header (day 0, counter 0).
inline bool IstKontoKopf(const kvi::Record& satz) {
  return satz.Word(4) == 0 && satz.Word(6) == 0;
}

}  // namespace kvi::testing
