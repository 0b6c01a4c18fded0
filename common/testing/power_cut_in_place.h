// A step of a library at every state that a power cut before one of its syncs could leave
// (the recorder of the system's own, common/testing/power_cut.h), rebuilt in the office's own
// folder: a commit over several folders names its super-journal by its path, which a copy
// elsewhere would not find. Only tests include it; their program links the recorder.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "common/testing/power_cut.h"
#include "officecore3/database.h"
#include "winapi/journal.h"

namespace kvi::testing {

// Records `schritt` on the office below `buero`, lets `schliessen` close every connection to it,
// then rebuilds each state in `buero` and opens the office there as the next workstation does
// (with the data dictionary in `woerterbuch`): the opening says nothing, and `pruefen` looks at
// the opened database (`wo` names the state). The number of states opened.
inline int ZustaendeNachStromausfall(
    const std::filesystem::path& buero, const std::filesystem::path& woerterbuch,
    const std::function<void()>& schritt, const std::function<void()>& schliessen,
    const std::function<void(CKVI_IsamKavi& db, const std::string& wo)>& pruefen) {
  PowerCut aufnahme(buero);
  schritt();
  aufnahme.Stop();
  schliessen();
  int zustaende = 0;
  for (std::size_t punkt = 0; punkt <= aufnahme.Syncs(); ++punkt)
    for (uint32_t saat : {0u, 1u, 2u}) {
      const std::string wo = "before " + aufnahme.Describe(punkt) + ", #" + std::to_string(punkt) +
                             ", seed " + std::to_string(saat);
      aufnahme.Rebuild(punkt, saat, buero);
      Journal::Instance().Clear();
      CKVI_IsamKavi db(buero, woerterbuch, DatabaseSettings{});
      if (!db.IsOpen()) {
        ADD_FAILURE() << wo << ": " << db.OpenError();
        continue;
      }
      EXPECT_TRUE(Journal::Instance().Lines().empty())
          << wo << ": " << Journal::Instance().Lines().front();
      pruefen(db, wo);
      ++zustaende;
    }
  return zustaende;
}

}  // namespace kvi::testing
