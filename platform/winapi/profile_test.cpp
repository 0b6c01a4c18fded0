#include "winapi/profile.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "winapi/testing.h"

namespace {

// The same ini text with LF and with CR LF line ends must read the same.
std::string WithLineEnds(const std::string& text, bool crlf) {
  if (!crlf) return text;
  std::string out;
  for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

const char* const kStammIni =
    "; Rechtsformen der Beteiligten\n"
    "[Beteilform]\n"
    "0=GmbH,Gesellschaft mit beschr\xE4nkter Haftung\n"
    "  1 =  AG  \n"
    "Leer=\n"
    "[Andere]\n"
    "2=anderer Abschnitt\n"
    "[BETEILFORM]\n"
    "2=KG\n"
    "0=nicht der erste\n";

TEST(GetPrivateProfileStringA, SectionsKeysDefaultsAndCuts) {
  struct Case {
    const char* section;
    const char* key;
    const char* defaultText;
    DWORD size;
    const char* expected;
  };
  const Case cases[] = {
      {"Beteilform", "0", "", 45, "GmbH,Gesellschaft mit beschr\xE4nkter Haftung"},
      {"beteilFORM", "1", "", 45, "AG"},  // case and blanks do not count
      {"Beteilform", "2", "", 45, "KG"},  // a second section of the name
      {"Beteilform", "Leer", "x", 45, ""},
      {"Beteilform", "3", "", 45, ""},
      {"Beteilform", "3", "Vorgabe  ", 45, "Vorgabe"},  // blanks at the end of the default go
      {"Beteilform", "3", nullptr, 45, ""},
      {"Fehlt", "0", "", 45, ""},
      {"Beteilform", "0", "", 5, "GmbH"},  // cut to the buffer
      {"Beteilform", "0", "", 1, ""},
  };
  kvi::testing::TestRoot root;
  for (bool crlf : {false, true}) {
    root.Put("KVI/BIN32/STAMM.INI", WithLineEnds(kStammIni, crlf));
    for (const Case& c : cases) {
      char buffer[64] = "alt";
      DWORD n = GetPrivateProfileStringA(c.section, c.key, c.defaultText, buffer, c.size,
                                         "C:\\KVI\\BIN32\\STAMM.INI");
      EXPECT_STREQ(buffer, c.expected) << c.section << " " << (c.key ? c.key : "-") << " " << crlf;
      EXPECT_EQ(n, std::string(c.expected).size()) << c.section << " " << (c.key ? c.key : "-");
    }
  }
}

// Without a key: the key names of the section (of every section of its name, each name once),
// each closed by a zero byte and the list by a second one; a list that does not fit ends after
// the last whole name.
TEST(GetPrivateProfileStringA, TheKeyNamesOfASection) {
  struct Case {
    const char* section;
    DWORD size;
    std::string expected;  // the buffer up to and with the list's two zero bytes
    DWORD answer;
  };
  const Case cases[] = {
      {"Beteilform", 40,
       std::string("0\0"
                   "1\0"
                   "Leer\0"
                   "2\0\0",
                   12),
       11},
      {"Beteilform", 9,
       std::string("0\0"
                   "1\0"
                   "\0\0",
                   6),
       7},  // "Leer" does not fit
      {"Fehlt", 40, std::string("\0\0", 2), 0},
  };
  kvi::testing::TestRoot root;
  root.Put("KVI/BIN32/STAMM.INI", kStammIni);
  for (const Case& c : cases) {
    char buffer[64];
    std::memset(buffer, 'x', sizeof buffer);
    const DWORD n = GetPrivateProfileStringA(c.section, nullptr, "V", buffer, c.size,
                                             "C:\\KVI\\BIN32\\STAMM.INI");
    EXPECT_EQ(std::string(buffer, c.expected.size()), c.expected) << c.section << " " << c.size;
    EXPECT_EQ(n, c.answer) << c.section << " " << c.size;
    EXPECT_EQ(buffer[c.size], 'x') << "written beyond the buffer";
  }
}

TEST(GetPrivateProfileStringA, MissingFilesAndPlainNames) {
  kvi::testing::TestRoot root;
  char buffer[16];
  EXPECT_EQ(GetPrivateProfileStringA("A", "k", "def", buffer, sizeof buffer, "\\fehlt.ini"), 3u);
  EXPECT_STREQ(buffer, "def");
  EXPECT_EQ(GetPrivateProfileStringA("A", "k", "def", buffer, sizeof buffer, "..\\x.ini"), 3u);
  EXPECT_STREQ(buffer, "def");
  root.Put("WINDOWS/UNFALL.INI", "[A]\nk=im Windows-Ordner\n");
  GetPrivateProfileStringA("A", "k", "", buffer, sizeof buffer, "UNFALL.INI");
  EXPECT_STREQ(buffer, "im Windows-Ordn");
}

// The system profile is win.ini in the Windows folder.
TEST(GetProfileStringA, TheSystemProfileInTheWindowsFolder) {
  kvi::testing::TestRoot root;
  root.Put("WINDOWS/win.ini", "[windows]\r\ndevice=HP,winspool,Ne00:\r\n");
  char buffer[32];
  EXPECT_EQ(GetProfileStringA("windows", "device", ",,", buffer, sizeof buffer), 17u);
  EXPECT_STREQ(buffer, "HP,winspool,Ne00:");
  EXPECT_TRUE(WriteProfileStringA("devices", "HP", "winspool,Ne00:"));
  EXPECT_EQ(root.Read("WINDOWS/win.ini"),
            "[windows]\r\ndevice=HP,winspool,Ne00:\r\n[devices]\r\nHP=winspool,Ne00:\r\n");
  GetProfileStringA("devices", "Fehlt", ",,", buffer, sizeof buffer);
  EXPECT_STREQ(buffer, ",,");
}

TEST(GetPrivateProfileIntA, NumbersOfTheWorkstationProfile) {
  kvi::testing::TestRoot root;
  root.Put("KVIWS.INI",
           "[Datenbank]\r\nMaxInsertPuffer=5000\r\nNegativ=-3\r\nText=abc\r\n"
           "Gemischt=12kB\r\n");
  struct Case {
    const char* key;
    int expected;
  };
  const Case cases[] = {
      {"maxinsertpuffer", 5000}, {"Negativ", -3}, {"Text", 0}, {"Gemischt", 12}, {"Fehlt", 65000}};
  for (const Case& c : cases)
    EXPECT_EQ(static_cast<int>(GetPrivateProfileIntA("Datenbank", c.key, 65000, "\\KVIWS.INI")),
              c.expected)
        << c.key;
}

}  // namespace

namespace {

TEST(WritePrivateProfileStringA, ChangesOnlyWhatItWrites) {
  kvi::testing::TestRoot root;
  root.Put("KVI/locale.ini", "; Arbeitsplatz\n[SystemDB]\nPfad=alt\n\n[Andere]\nx=1");
  const char* ini = "C:\\KVI\\locale.ini";
  struct Step {
    const char* section;
    const char* key;
    const char* value;
    const char* file;  // the whole file afterwards
  };
  const Step steps[] = {
      {"SystemDB", "PFAD", "neu", "; Arbeitsplatz\n[SystemDB]\nPFAD=neu\n\n[Andere]\nx=1"},
      {"systemdb", "PoBoxDB", "C:\\KVI\\PoBox",
       "; Arbeitsplatz\n[SystemDB]\nPFAD=neu\nPoBoxDB=C:\\KVI\\PoBox\r\n\n[Andere]\nx=1"},
      {"Neu", "k", "v",
       "; Arbeitsplatz\n[SystemDB]\nPFAD=neu\nPoBoxDB=C:\\KVI\\PoBox\r\n\n[Andere]\nx=1\r\n"
       "[Neu]\r\nk=v\r\n"},
      {"Andere", "x", nullptr,
       "; "
       "Arbeitsplatz\n[SystemDB]\nPFAD=neu\nPoBoxDB=C:\\KVI\\PoBox\r\n\n[Andere]\n[Neu]\r\nk="
       "v\r\n"},
      {"Andere", nullptr, nullptr,
       "; Arbeitsplatz\n[SystemDB]\nPFAD=neu\nPoBoxDB=C:\\KVI\\PoBox\r\n\n[Neu]\r\nk=v\r\n"},
      {"Fehlt", "k", nullptr,
       "; Arbeitsplatz\n[SystemDB]\nPFAD=neu\nPoBoxDB=C:\\KVI\\PoBox\r\n\n[Neu]\r\nk=v\r\n"},
      {"Neu", "k", "zwei\r\n[Zeilen]",
       "; Arbeitsplatz\n[SystemDB]\nPFAD=neu\nPoBoxDB=C:\\KVI\\PoBox\r\n\n[Neu]\r\nk=zwei  "
       "[Zeilen]\r\n"},
  };
  for (const Step& step : steps) {
    EXPECT_TRUE(WritePrivateProfileStringA(step.section, step.key, step.value, ini))
        << step.section;
    EXPECT_EQ(root.Read("KVI/locale.ini"), step.file) << step.section;
  }
  char buffer[32];
  GetPrivateProfileStringA("SystemDB", "PoBoxDB", "", buffer, sizeof buffer, ini);
  EXPECT_STREQ(buffer, "C:\\KVI\\PoBox");
}

TEST(WritePrivateProfileStringA, NewFilesAndRefusals) {
  kvi::testing::TestRoot root;
  EXPECT_TRUE(WritePrivateProfileStringA("S", "k", "v", "\\neu.ini"));
  EXPECT_EQ(root.Read("neu.ini"), "[S]\r\nk=v\r\n");
  EXPECT_TRUE(WritePrivateProfileStringA("S", "k", nullptr, "\\nichts.ini"));
  EXPECT_FALSE(std::filesystem::exists(root.Path() / "nichts.ini"));  // nothing to remove
  EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "v", "\\Fehlt\\x.ini"));
  EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "v", "\\..\\x.ini"));
  EXPECT_FALSE(std::filesystem::exists(root.Path().parent_path() / "x.ini"));
  // A plain name lies in the Windows folder, which is there on every machine.
  EXPECT_TRUE(WritePrivateProfileStringA("S", "k", "v", "UNFALL.INI"));
  EXPECT_EQ(root.Read("WINDOWS/UNFALL.INI"), "[S]\r\nk=v\r\n");
}

// The files that a write beside the workstation's own ini file left when its process was killed
// ("<ini>.~ini<process>-<n>") go with the next write of that ini, also those of a process of this
// number before; those of a process that still runs stay, and so do other names. A name that is
// taken makes the write take the next one.
TEST(WritePrivateProfileStringA, LeftoversOfKilledWritesGoWithTheNextWrite) {
  kvi::testing::TestRoot root;
  root.Put("WINDOWS/KVILOCAL.INI", "[A]\r\nB=1\r\n");
  const pid_t tot = fork();  // a process that has ended: its number is free
  if (tot == 0) _exit(0);
  ASSERT_GT(tot, 0);
  waitpid(tot, nullptr, 0);
  const std::string eigen = "KVILOCAL.INI.~ini" + std::to_string(getpid()) + "-";
  const std::string toter = "KVILOCAL.INI.~ini" + std::to_string(tot) + "-1";
  const std::string lebender = "KVILOCAL.INI.~ini1-1";  // the system's first process runs
  for (const std::string& name : {toter, lebender, std::string("KVILOCAL.INI.~iniX-1")})
    root.Put("WINDOWS/" + name, "[A]\r\nB=halb");
  for (int n = 1; n <= 60; ++n) root.Put("WINDOWS/" + eigen + std::to_string(n), "[A]\r\nB=alt");
  EXPECT_TRUE(WritePrivateProfileStringA("A", "B", "2", "KVILOCAL.INI"));
  EXPECT_EQ(root.Read("WINDOWS/KVILOCAL.INI"), "[A]\r\nB=2\r\n");
  std::set<std::string> namen;
  for (const auto& e : std::filesystem::directory_iterator(root.Path() / "WINDOWS"))
    namen.insert(e.path().filename().string());
  EXPECT_EQ(namen, (std::set<std::string>{"KVILOCAL.INI", lebender, "KVILOCAL.INI.~iniX-1"}));
}

}  // namespace
