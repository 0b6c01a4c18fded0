/*
 * Checks that the session functions follow changes to the session's fields: the user name is cut
 * to 8 characters, and the temporary folder is created below the current root.
 */
#include "officecore3/session.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(Session, UserAndTempFolder) {
  // Copies, not references: root and temporary folder are shared by the whole process and must be
  // put back at the end.
  fs::path savedRoot = kvi::CurrentSession().root;
  std::string savedTemp = kvi::CurrentSession().tempFolder;
  // The process number keeps test runs at the same time out of each other's folder.
  fs::path root = fs::temp_directory_path() / ("officecore3_session_" + std::to_string(::getpid()));
  fs::remove_all(root);
  kvi::CurrentSession().root = root;

  EXPECT_EQ(kvi::MapPath("\\sys\\sys.ini"), root / "sys" / "sys.ini");

  char user[9];
  kvi::CurrentSession().user = "MUSTERMANN";
  EXPECT_STREQ(KVI_GetUser(user), "MUSTERMA");
  kvi::CurrentSession().user = "ADMIN";
  EXPECT_STREQ(KVI_GetUser(user), "ADMIN");

  char path[260];
  EXPECT_EQ(KVI_GetUserTempPath(path, sizeof path), 0);
  EXPECT_STREQ(path, "C:\\TEMP");  // a Windows path, as the file functions take it
  EXPECT_TRUE(fs::is_directory(root / "TEMP"));

  kvi::CurrentSession().tempFolder = "\\Benutzer\\ADMIN\\Temp";
  EXPECT_EQ(KVI_GetUserTempPath(path, sizeof path), 0);
  EXPECT_STREQ(path, "\\Benutzer\\ADMIN\\Temp");
  EXPECT_TRUE(fs::is_directory(root / "Benutzer" / "ADMIN" / "Temp"));

  // Filled beforehand, so that the "" expected below must come from the failed call.
  char tiny[4] = "xyz";
  EXPECT_EQ(KVI_GetUserTempPath(tiny, sizeof tiny), 1);
  EXPECT_STREQ(tiny, "");

  fs::remove_all(root);
  kvi::CurrentSession().root = savedRoot;
  kvi::CurrentSession().tempFolder = savedTemp;
}

}  // namespace
