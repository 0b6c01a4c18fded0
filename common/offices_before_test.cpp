// Offices as the build before this one left them after killed calls (common/testdata/buero_vorher,
// made by that build: journals beside their files, with their held changes or their call's commit
// behind them, commit notes, register entries beside the database, marks naming journals by
// absolute paths, a rollback journal of the database): each opens under this build without a
// message, at another place than where it was written (so every absolute path in it names nothing
// here), and finishes or undoes what its killed call left, as the rules it was written under say.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "isamdb/fixture.h"
#include "officecore3/database.h"
#include "officecore3/session.h"
#include "winapi/files.h"
#include "winapi/journal.h"
#include "winapi/paths.h"

namespace offices_before_test {

namespace fs = std::filesystem;

const std::string kAlt = "KOPF0001\r\nSatz 1\r\n";
const std::string kNeu = "KOPF0002\r\nSatz 1\r\nSatz 2\r\n";

TEST(OfficesBefore, AnOfficeOfTheBuildBeforeOpensAndFinishesWhatItsKilledCallLeft) {
  struct Fall {
    const char* buero;
    bool gebucht;
    std::map<std::string, std::string> dateien;  // as the stand-in reads them afterwards
  };
  const Fall faelle[] = {
      // Killed after its commit: its held changes are written by the rules of the build before.
      {"nach_dem_commit", true, {{"MELD/BR.TXT", kNeu}}},
      // Killed before its commit after a cut: the database rolls back, the journal puts the
      // file back (its register entry says the call was killed).
      {"vor_dem_commit", false, {{"MELD/C.TXT", "0123456789abcdef"}}},
      // A call of one file without database work whose journal held its commit: finished.
      {"eine_datei_zugesagt", false, {{"MELD/BR.TXT", kNeu}}},
      // A call of two files whose commit notes stood: both kept.
      {"zwei_dateien_notiert", false, {{"MELD/N1.TXT", "eins+"}, {"MELD/N2.TXT", "zwei+"}}},
      // A call that ended: its mark still names its journal; nothing is left to do.
      {"beendet", true, {{"MELD/BR.TXT", kAlt + "Satz 2\r\n"}}},
  };
  const fs::path quelle = fs::path(KVI_SOURCE_DIR) / "common/testdata/buero_vorher";
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.buero);
    const fs::path root =
        fs::temp_directory_path() / ("kvi-buero-vorher-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::copy(quelle / f.buero, root, fs::copy_options::recursive);
    kvi::FileRoot() = root;
    kvi::CurrentSession().root = root;
    for (int mal = 1; mal <= 2; ++mal) {
      SCOPED_TRACE(mal == 1 ? "first opening" : "second opening");
      kvi::Journal::Instance().Clear();
      CKVI_IsamKavi db(root, KVI_DICTIONARY_DIR);
      ASSERT_TRUE(db.IsOpen()) << db.OpenError();
      kvi::CurrentSession().database = &db;
      EXPECT_EQ(kvi::Journal::Instance().Lines(), std::vector<std::string>{});
      std::string dump, fehler;
      EXPECT_TRUE(isam::DumpTable(db, "ABLAG", "", &dump, &fehler)) << fehler;
      EXPECT_EQ(!dump.empty(), f.gebucht);
      for (const auto& [name, bytes] : f.dateien) {
        std::string gelesen;
        EXPECT_TRUE(kvi::ReadWholeFile("\\" + name, gelesen)) << name;
        EXPECT_EQ(gelesen, bytes) << name;
      }
      std::vector<std::string> reste;
      for (const auto& e : fs::recursive_directory_iterator(root))
        if (const std::string n = e.path().filename().string();
            n.find(".~jrn") != std::string::npos || n.starts_with("KVI.DB-dj"))
          reste.push_back(n);
      EXPECT_EQ(reste, std::vector<std::string>{});
      kvi::CurrentSession().database = nullptr;
    }
    kvi::FileRoot().clear();
    kvi::CurrentSession().root.clear();
    fs::remove_all(root);
  }
}

}  // namespace offices_before_test
