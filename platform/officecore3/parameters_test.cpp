#include "officecore3/parameters.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "calljournal/file_journal.h"
#include "officecore3/testing.h"
#include "winapi/clock.h"
#include "winapi/files.h"
#include "winapi/profile.h"
#include "winapi/testing.h"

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

// A setting that decides where data go is never taken for its default while another
// workstation's call writes the system ini: outside a call its reading waits as inside one (2 s
// on the settable clock) and then answers no default but an empty text with 32, while the opening
// of the office refuses with a message (it never opens the files in place of a server the ini may
// name) and a folder of a kind is empty. Once the other workstation has let go, both read it.
TEST(Parameters, ASystemIniHeldByAnotherWorkstationIsAFailureNotTheDefault) {
  TestOffice office;
  office.Put("sys/sys.ini", "[SYSTEM_DB]\r\nServer=\r\n[SystemParameter]\r\nPath2=K:\\anlagen\r\n");
  kvi::SetClock(
      kvi::LocalTime{std::chrono::sys_days{std::chrono::year{2024} / 5 / 7}.time_since_epoch()});
  kvi::testing::OtherProcess other;
  ASSERT_TRUE(other.Start([] {
    kvi::dateijournal::Begin("", nullptr);
    WritePrivateProfileStringA("SystemParameter", "Path2", "K:\\neu", kvi::kSystemIni);
  }));
  const auto vorher = kvi::NowMs();
  char wert[64] = {};
  EXPECT_EQ(
      GetPrivateProfileStringA("SYSTEM_DB", "Server", "keiner", wert, sizeof wert, kvi::kSystemIni),
      0u);
  EXPECT_STREQ(wert, "");
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  EXPECT_GE(kvi::NowMs() - vorher, std::chrono::seconds(2));
  std::unique_ptr<CKVI_IsamKavi> zweite = office.Workstation();
  EXPECT_FALSE(zweite->IsOpen());
  EXPECT_NE(zweite->OpenError().find("ein anderer Arbeitsplatz ändert sie gerade"),
            std::string::npos)
      << zweite->OpenError();
  EXPECT_STREQ(KVI_GetPath(2), "");
  other.Finish();
  EXPECT_STREQ(KVI_GetPath(2), "K:\\anlagen\\");
  EXPECT_TRUE(office.Workstation()->IsOpen());
  kvi::ResetClock();
}

}  // namespace
