#include "officecore3/parameters.h"

#include <gtest/gtest.h>

#include <string>

#include "officecore3/testing.h"

namespace {

using kvi::testing::TestOffice;

TEST(Parameters, FromTheSystemIniOrTheirDefaults) {
  TestOffice office;
  EXPECT_STREQ(GetSystemParameter()->systemPath, "\\sys");
  EXPECT_STREQ(GetSystemParameter()->poBoxPath, "");
  EXPECT_STREQ(GetOfficeParameter("KVI")->dataPath, "\\DATA\\");
  EXPECT_STREQ(GetOfficeParameter("KVI")->documentPath, "\\DATA\\DOC\\");

  office.Put("sys/sys.ini",
             "[SystemParameter]\r\nSystemPath=K:\\data\\sys\r\nPoBoxPath=K:\\post\r\n"
             "[KVI]\r\nDocPath=K:\\dok\\\r\n");
  const char* block = reinterpret_cast<const char*>(GetSystemParameter());
  EXPECT_STREQ(block, "K:\\data\\sys");
  EXPECT_STREQ(block + 2084, "K:\\post");
  const char* office_ = reinterpret_cast<const char*>(GetOfficeParameter("KVI"));
  EXPECT_STREQ(office_ + 260, "K:\\dok\\");
  EXPECT_STREQ(GetOfficeParameter("ANDERE")->documentPath, "\\DATA\\DOC\\");
  EXPECT_STREQ(GetLocaleParameter(), "KVILOCAL.INI");
}

TEST(Parameters, FoldersOfAKindEndWithASeparator) {
  TestOffice office;
  EXPECT_STREQ(KVI_GetPath(2), "\\DATA\\MAHNANL\\");
  EXPECT_STREQ(KVI_GetPath(4), "\\DATA\\BENUTZER\\");
  EXPECT_STREQ(KVI_GetPath(7), "");
  office.Put("sys/sys.ini", "[SystemParameter]\r\nPath2=K:\\anlagen\r\nPath4=K:\\ber\\\r\n");
  EXPECT_STREQ(KVI_GetPath(2), "K:\\anlagen\\");
  EXPECT_STREQ(KVI_GetPath(4), "K:\\ber\\");
}

// The program folder is the registry's "MappingRoot"; without it there is none.
TEST(Parameters, TheProgramFolder) {
  TestOffice office;
  EXPECT_STREQ(KVI_GetLocaleParameter(), "");
  office.Put("registry.txt",
             "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Kalvinta GmbH\\Nordavel\\Options]\n"
             "\"MappingRoot\"=sz:C:\\KVI\n");
  EXPECT_STREQ(KVI_GetLocaleParameter(), "C:\\KVI");
}

TEST(Parameters, TheUsersOfficeBlock) {
  TestOffice office(
      "table USER\nD_US_AUTO=3 D_US_KUERZEL=MEIER D_US_NAME=\"Eva Meier\"\n"
      "table BUERO\nD_OF_SO_KDID=KD4711\n");
  kvi::Session& session = kvi::CurrentSession();
  kvi::Session saved = session;
  session.user = "MEIER";
  session.userNumber = 3;
  const char* block = reinterpret_cast<const char*>(KVI_GetUserOffice());
  EXPECT_STREQ(block + 4, "MEIER");
  EXPECT_STREQ(block + 187, "KD4711");
  EXPECT_STREQ(KVI_GetUserOffice()->name, "Eva Meier");
  EXPECT_EQ(KVI_GetUserOffice()->userNumber, 3);
  session.user = saved.user;
  session.userNumber = saved.userNumber;
}

TEST(Parameters, FoldersAreMadeBelowTheRoot) {
  TestOffice office;
  EXPECT_EQ(MakeDir("K:\\data\\sys\\PoBox\\OUT\\"), 0);
  EXPECT_TRUE(std::filesystem::is_directory(office.Root() / "data/sys/PoBox/OUT"));
  EXPECT_EQ(MakeDir("\\data\\sys\\PoBox\\OUT"), 0);  // there already
  EXPECT_EQ(MakeDir("\\data\\..\\..\\fremd"), 1);
  EXPECT_EQ(MakeDir(""), 1);
  office.Put("datei", "x");
  EXPECT_EQ(MakeDir("\\datei"), 1);  // a file of that name
}

}  // namespace
