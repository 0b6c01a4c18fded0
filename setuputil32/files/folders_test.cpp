/*
 * Exercises the folder probe, the temporary folder and the shortcut removal through the library's
 * exports. A SetupDesk supplies the folder tree: what a test puts below desk.Path() is what the
 * export sees below "C:\", so "Ziel" there is "C:\Ziel" to the call. The tests check both the
 * returned number and what is left on the disk afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "setuputil32/exports.h"
#include "sheetcore/setup/setup_testing.h"

namespace {

namespace fs = std::filesystem;

TEST(ISDirCanLongName, AFolderThatTakesTheFileAndOneThatDoesNot) {
  kvi::testing::SetupDesk desk;
  fs::create_directories(desk.Path() / "Ziel");
  fs::create_directories(desk.Path() / "Gesperrt");
  // Named without a drive, yet it is the folder the case below calls "C:\Gesperrt"; the probe file
  // can not be created in it.
  kvi::MarkFolderReadOnly("\\Gesperrt");
  struct Case {
    const char* folder;
    int answer;
  };
  const Case cases[] = {
      {"C:\\Ziel", 0}, {"C:\\Ziel\\", 0}, {"C:\\Gesperrt", -1}, {"C:\\Fehlt", -1}};
  for (const Case& c : cases) {
    // 5 is neither possible answer, so a call that left the variable alone would be noticed.
    int answer = 5;
    EXPECT_EQ(ISDirCanLongName(c.folder, &answer), 0);
    EXPECT_EQ(answer, c.answer) << c.folder;
  }
  EXPECT_FALSE(fs::exists(desk.Path() / "Ziel" / "123456789.1"));
  EXPECT_EQ(ISDirCanLongName(nullptr, nullptr), -1);
}

TEST(IsGetTempPath, TheUsersTemporaryFolder) {
  kvi::testing::SetupDesk desk;
  // 254 characters and the closing zero, the most IsGetTempPath writes.
  char buffer[255] = {};
  EXPECT_EQ(IsGetTempPath(buffer), 0);
  EXPECT_STREQ(buffer, "C:\\TEMP\\");
  EXPECT_EQ(IsGetTempPath(nullptr), -1);
}

TEST(ISDeleteOldLink, ShortcutsInTheTreeAndItsSubfolders) {
  kvi::testing::SetupDesk desk;
  desk.Put("Menue/Nordavel.lnk", "");
  desk.Put("Menue/Hilfe.lnk", "");
  desk.Put("Menue/bleibt.txt", "");
  desk.Put("Menue/Alt.lnk/Info.lnk", "");  // a subfolder matching the pattern
  desk.Put("Menue/.versteckt.lnk", "");
  desk.Put("Anderswo/ziel.lnk", "");
  // The target is relative to "Menue" and so leads to "Anderswo" beside it. The link's own name
  // matches "*.lnk", so the search meets it as an entry.
  fs::create_directory_symlink("../Anderswo", desk.Path() / "Menue" / "Verweis.lnk");
  EXPECT_EQ(ISDeleteOldLink("\"C:\\Menue\"", "*.lnk"), 0);
  EXPECT_FALSE(fs::exists(desk.Path() / "Menue/Nordavel.lnk"));
  EXPECT_FALSE(fs::exists(desk.Path() / "Menue/Hilfe.lnk"));
  EXPECT_FALSE(fs::exists(desk.Path() / "Menue/Alt.lnk"));
  // symlink_status looks at the link itself; a plain exists would follow it and answer for
  // "Anderswo".
  EXPECT_FALSE(fs::exists(fs::symlink_status(desk.Path() / "Menue/Verweis.lnk")));
  EXPECT_TRUE(fs::exists(desk.Path() / "Menue/bleibt.txt"));
  EXPECT_TRUE(fs::exists(desk.Path() / "Menue/.versteckt.lnk"));  // names beginning with a point
  EXPECT_TRUE(fs::exists(desk.Path() / "Anderswo/ziel.lnk"));     // the link is not followed
  EXPECT_EQ(ISDeleteOldLink("C:\\Menue\\", "*.doc"), 1);          // nothing matched
}

TEST(ISDeleteOldLink, NeverAnEmptyFolderOrARoot) {
  // Each form counts as a root: "C:\.\" loses its drive and "." is not counted, which leaves 0
  // parts, while "\\SERVER\KVI" has 2 parts and a share needs a third.
  for (const char* folder :
       {"", "\"\"", "C:", "C:\\", "\\", "\"C:\\\"", "C:\\.\\", "\\\\SERVER\\KVI"}) {
    kvi::testing::SetupDesk desk;
    desk.Put("alt.lnk", "");
    desk.Put("Ordner/alt.lnk", "");
    EXPECT_EQ(ISDeleteOldLink(folder, "*.*"), 1) << folder;
    EXPECT_TRUE(fs::exists(desk.Path() / "alt.lnk")) << folder;
    EXPECT_TRUE(fs::exists(desk.Path() / "Ordner/alt.lnk")) << folder;
  }
  EXPECT_EQ(ISDeleteOldLink(nullptr, "*.*"), -1);
}

}  // namespace
