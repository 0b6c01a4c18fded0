/*
 * Runs the path correction against a simulated installation: a test lays down a sys.ini and
 * folders on a desk, calls DbPfadKorrektur, then checks the ini, the boxes or the journal. The
 * server root, the ini and the folders must be in place before the call, because the run finds the
 * ini through the root and picks the candidate by what exists.
 */
#include "dbpathfix/path_fix.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "sheetcore/setup/setup_testing.h"
#include "winapi/files.h"
#include "winapi/profile.h"

namespace {

namespace fs = std::filesystem;

// The default "<fehlt>" keeps a key that was never written apart from one written empty, which
// reads back as "".
std::string Wert(const char* key) {
  char text[600] = {};
  GetPrivateProfileStringA("SYSTEM_DB", key, "<fehlt>", text, sizeof text, "\\KVI\\sys\\sys.ini");
  return text;
}

TEST(DbPfadKorrektur, OrgDbPointsAtTheCandidateThatHoldsAddress) {
  struct Case {
    const char* name;
    const char* dataRoot;
    const char* orgDb;
    std::vector<const char*> entries;  // below the root: folders, or files ending in ".txt"
    const char* expected;
    // Expected "_OrgDB_old". It is "<fehlt>" only where OrgDB names an existing folder, as the run
    // then returns before the backup; the backup precedes the search, so it is there even when no
    // candidate is found.
    const char* old;
  };
  const Case cases[] = {
      {"existing folder left alone",
       "D:\\DATEN",
       "D:\\DATEN\\REF",
       {"DATEN/REF"},
       "D:\\DATEN\\REF",
       "<fehlt>"},
      {"empty counts as missing",
       "D:\\DATEN",
       "",
       {"DATEN/Original/address"},
       "D:\\DATEN\\Original",
       ""},
      {"one trailing backslash removed",
       "D:\\DATEN\\",
       "D:\\ALT",
       {"DATEN/Original/address"},
       "D:\\DATEN\\Original",
       "D:\\ALT"},
      {"address only below ger",
       "D:\\DATEN",
       "D:\\ALT",
       {"DATEN/Original/leer.txt", "DATEN/original/ger/address"},
       "D:\\DATEN\\original\\ger",
       "D:\\ALT"},
      {"address as a file",
       "D:\\DATEN",
       "D:\\ALT",
       {"DATEN/Original/address.txt"},
       "D:\\DATEN\\Original",
       "D:\\ALT"},
      {"no Original folder",
       "D:\\DATEN",
       "D:\\ALT",
       {"DATEN/original/ger/address"},
       "D:\\ALT",
       "D:\\ALT"},
      {"no candidate holds address",
       "D:\\DATEN",
       "D:\\ALT",
       {"DATEN/Original/leer.txt", "DATEN/original/ger/leer.txt"},
       "D:\\ALT",
       "D:\\ALT"},
  };
  for (const Case& c : cases) {
    kvi::testing::SetupDesk desk;
    desk.ServerRoot("C:\\KVI");
    desk.Put("KVI/sys/sys.ini", std::string("[Parameters]\r\nDataRoot=") + c.dataRoot +
                                    "\r\n[SYSTEM_DB]\r\nOrgDB=" + c.orgDb + "\r\n");
    for (std::string entry : c.entries) {
      // "DATEN/Original/address.txt" becomes a file "address" without the ending, showing that
      // mere existence counts. The size check comes first because size() - 4 would wrap around on
      // a shorter entry.
      if (entry.size() > 4 && entry.compare(entry.size() - 4, 4, ".txt") == 0)
        desk.Put(entry.substr(0, entry.size() - 4), "x");
      else
        fs::create_directories(desk.Path() / entry);
    }
    EXPECT_EQ(kvi::DbPfadKorrektur("silent"), 0) << c.name;
    EXPECT_EQ(Wert("OrgDB"), c.expected) << c.name;
    EXPECT_EQ(Wert("_OrgDB_old"), c.old) << c.name;
    EXPECT_TRUE(desk.Boxes().empty()) << c.name;
  }
}

TEST(DbPfadKorrektur, SilentAnywhereInTheCommandLineKeepsItQuiet) {
  struct Case {
    const char* commandLine;
    std::vector<std::string> shown;
  };
  // The complete journal of a loud, successful run, in order: announcement, result, then the ini
  // opened in the editor.
  const std::vector<std::string> alles = {
      "Box [Sys.Ini] Pfadkorrektur der Originaldateien in Sys.Ini  -> OK",
      "Box [Sys.Ini] Die Pfadkorrektur der Originaldateien wurde vorgenonnem.\r\n[SYSTEM_DB]\r\n"
      "OrgDB=D:\\DATEN\\Original -> OK",
      "Dienst Editor(\"C:\\KVI\\sys\\sys.ini\")"};
  // The match is a case-sensitive substring, so "silently" is quiet but "SILENT" is not; a null
  // command line counts as loud.
  const Case cases[] = {
      {"/silent", {}}, {"-x silently", {}}, {"", alles}, {"SILENT", alles}, {nullptr, alles}};
  for (const Case& c : cases) {
    // A new desk per case, since the whole journal is compared and lines of an earlier run would
    // spoil it.
    kvi::testing::SetupDesk desk;
    desk.ServerRoot("C:\\KVI");
    desk.Put("KVI/sys/sys.ini", "[Parameters]\r\nDataRoot=D:\\DATEN\r\n");
    fs::create_directories(desk.Path() / "DATEN/Original/address");
    EXPECT_EQ(kvi::DbPfadKorrektur(c.commandLine), 0);
    // The null case must not reach the stream as a char pointer, hence the replacement by "".
    EXPECT_EQ(kvi::Journal::Instance().Lines(), c.shown) << (c.commandLine ? c.commandLine : "");
    EXPECT_EQ(Wert("OrgDB"), "D:\\DATEN\\Original");
  }
}

// A system ini that can not be written: the box names it, the exit code is 1, also silent
// (the run answered 0 and, not silent, said the correction was made before this was mended).
TEST(DbPfadKorrektur, ASystemIniThatCanNotBeWrittenIsSaid) {
  for (const char* commandLine : {"", "silent"}) {
    kvi::testing::SetupDesk desk;
    desk.ServerRoot("C:\\KVI");
    const std::string ini =
        "[Parameters]\r\nDataRoot=D:\\DATEN\r\n[SYSTEM_DB]\r\nOrgDB=D:\\ALT\r\n";
    desk.Put("KVI/sys/sys.ini", ini);
    fs::create_directories(desk.Path() / "DATEN/Original/address");
    // Set only after the ini is in place, and lifted below so the next pass can put its own.
    kvi::MarkFolderReadOnly("C:\\KVI\\sys");
    EXPECT_EQ(kvi::DbPfadKorrektur(commandLine), 1) << commandLine;
    kvi::MarkFolderReadOnly("C:\\KVI\\sys", false);
    // The backup is the first write, so its failure ends the run before OrgDB is touched.
    EXPECT_EQ(desk.Read("KVI/sys/sys.ini"), ini) << commandLine;
    const std::vector<std::string> boxen = desk.Boxes();
    if (*commandLine) {
      EXPECT_TRUE(boxen.empty());
    } else {
      // Box 0 is the announcement; the assertion stops the test before boxen[1] could be read out
      // of range.
      ASSERT_EQ(boxen.size(), 2u);
      EXPECT_EQ(boxen[1],
                "Box [Sys.Ini] Die Datei C:\\KVI\\sys\\sys.ini kann nicht geschrieben werden. Die "
                "Pfadkorrektur der Originaldateien ist nicht vorgenommen. -> OK");
    }
  }
}

TEST(DbPfadKorrektur, EndsWithoutServerRootOrDataRoot) {
  kvi::testing::SetupDesk desk;
  desk.Put("KVI/sys/sys.ini", "[SYSTEM_DB]\r\nOrgDB=D:\\ALT\r\n");
  EXPECT_EQ(kvi::DbPfadKorrektur(""), 0);
  EXPECT_EQ(desk.Boxes().size(), 1u);  // only the first box
  // With the root known the run gets as far as the missing DataRoot, and returns before any write.
  desk.ServerRoot("C:\\KVI");
  EXPECT_EQ(kvi::DbPfadKorrektur("silent"), 0);
  EXPECT_EQ(desk.Read("KVI/sys/sys.ini"), "[SYSTEM_DB]\r\nOrgDB=D:\\ALT\r\n");
}

}  // namespace
