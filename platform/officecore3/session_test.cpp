#include "officecore3/session.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(MapPath, BelowTheRootOnly) {
  struct Case {
    std::string windows;
    const char* expected;  // "" for a refused path
  };
  const Case cases[] = {
      {"\\sys\\sys.ini", "/r/sys/sys.ini"},
      {"C:\\KVI\\DATA\\", "/r/KVI/DATA"},
      {"d:/kvi/data", "/r/kvi/data"},
      {"DATA\\STAMM.DAT", "/r/DATA/STAMM.DAT"},
      {"\\\\server\\\\share\\\\x", "/r/server/share/x"},
      {".\\a\\.\\b", "/r/a/b"},
      {"\\", "/r"},
      {"C:", "/r"},
      {"a\\...\\b", "/r/a/.../b"},
      {"", ""},
      {"..\\x", ""},
      {"a\\..\\b", ""},
      {"\\a/../../etc/passwd", ""},
      {"C:..\\x", ""},
      {"a\\..", ""},
      {std::string("a\0b", 3), ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(kvi::MapPath(c.windows, "/r"), fs::path(c.expected)) << '"' << c.windows << '"';
}

TEST(Session, UserAndTempFolder) {
  kvi::Session saved = kvi::CurrentSession();
  fs::path root = fs::temp_directory_path() / ("officecore3_session_" + std::to_string(::getpid()));
  fs::remove_all(root);
  kvi::CurrentSession().root = root;
  kvi::CurrentSession().tempFolder.clear();

  EXPECT_EQ(kvi::MapPath("\\sys\\sys.ini"), root / "sys" / "sys.ini");

  char user[9];
  kvi::CurrentSession().user = "MUSTERMANN";
  EXPECT_STREQ(KVI_GetUser(user), "MUSTERMA");
  kvi::CurrentSession().user = "ADMIN";
  EXPECT_STREQ(KVI_GetUser(user), "ADMIN");

  char path[260];
  EXPECT_EQ(KVI_GetUserTempPath(path, sizeof path), 0);
  EXPECT_EQ(fs::path(path), root / "TEMP");
  EXPECT_TRUE(fs::is_directory(root / "TEMP"));

  kvi::CurrentSession().tempFolder = root / "user" / "tmp";
  EXPECT_EQ(KVI_GetUserTempPath(path, sizeof path), 0);
  EXPECT_EQ(fs::path(path), root / "user" / "tmp");
  EXPECT_TRUE(fs::is_directory(root / "user" / "tmp"));

  char tiny[4] = "xyz";
  EXPECT_EQ(KVI_GetUserTempPath(tiny, sizeof tiny), 1);
  EXPECT_STREQ(tiny, "");

  fs::remove_all(root);
  kvi::CurrentSession() = saved;
}

}  // namespace
