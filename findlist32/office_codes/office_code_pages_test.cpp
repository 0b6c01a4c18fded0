// The office code lists on small code tables: the start keys the shaping pages build from what
// the clerk typed (upper case, blank filling, the width read), the conditions (the symbol 0xF8,
// the follow-up codes by host program, the record kinds of the shared tables), the rows and the
// results.
#include "findlist32/office_codes/office_code_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "findlist32/testing/list_testing.h"
#include "officecore3/session.h"
#include "winapi/winapi.h"

namespace {

using namespace kvi::findlist::testing;
using kvi::Click;
using kvi::Type;

constexpr const char* kBueroCodes =
    "table PAMNATIO\n"
    "D_AMNA_NATIONID=A D_AMNA_NAME=Österreich\n"
    "D_AMNA_NATIONID=D D_AMNA_NAME=Deutschland\n"
    "D_AMNA_NATIONID=DK D_AMNA_NAME=Dänemark\n"
    "D_AMNA_NATIONID=Dk D_AMNA_NAME=Klein\n"
    "D_AMNA_NATIONID=\" D\" D_AMNA_NAME=Blank\n"
    "table GMKZ\n"
    "D_GMKZ=AB D_GMKOM=Abel\n"
    "D_GMKZ=Ab D_GMKOM=Abt\n"
    "D_GMKZ=ABCDE D_GMKOM=Lang\n"
    "table AZSTSYM\n"
    "D_AZSTSYM=A D_AZSTBEZ=aktiv\n"
    "D_AZSTSYM=ø D_AZSTBEZ=intern\n"
    "D_AZSTSYM=øø D_AZSTBEZ=zwei\n"
    "table UKONST record SORTKRI\n"
    "D_SORTKZ=01 D_SORTNA=Name\n"
    "table UKONST record WINEINSA\n"
    "D_WE_UMBRUCH=1\n"
    "table NKONST record URGEGST\n"
    "D_NGEGKZ=KV D_NGEGBZ=Kaufvertrag\n"
    "table NKONST record UREINST\n"
    "D_NEINNUL=1\n"
    "table NVKONST record NVKVERKZ\n"
    "D_NVKKZKENN=ABC D_NVKKZKOMM=Abschrift\n"
    "D_NVKKZKENN=Abd D_NVKKZKOMM=klein\n"
    "table NVKONST record NVKVERBG\n"
    "D_NVKBGKENN=ABC D_NVKBGKOMM=Bogen\n"
    "table PTODO\n"
    "D_PTOD_NAME=Frist D_PTOD_TYP_STEP=F D_PTOD_GROUP=4 D_PTOD_TYP=21\n"
    "D_PTOD_NAME=\"Wiedervorlage mit einem langen Text, der länger ist als sechzig Zeichen zählt\" "
    "D_PTOD_TYP_STEP=W D_PTOD_GROUP=4 D_PTOD_TYP=3\n"
    "D_PTOD_NAME=Termin D_PTOD_TYP_STEP=T D_PTOD_GROUP=5 D_PTOD_TYP=21\n";

class OfficeCodes : public ::testing::Test {
 protected:
  void TearDown() override { kvi::HostProgramPath() = "C:\\KANZLEI\\BIN32\\KANZLEI.EXE"; }
  ListenBuero buero_{kBueroCodes};
};

// The start key from what the clerk typed (and pressed "Starten"), the first row it shows.
TEST_F(OfficeCodes, StartKeysFromTheTypedEntry) {
  struct Case {
    const char* liste;
    const char* eingabe;
    std::string key;
    std::string ersteZeile;
  };
  const Case cases[] = {
      // A nationality sign is taken in capitals as a whole (only its first letter was, before
      // this was mended: "dk" started at "Dk ", behind "DK").
      {"NKZLIST", "d", "D  ", "D\tDeutschland"},
      {"NKZLIST", " d", " D ", " D\tBlank"},
      {"NKZLIST", "dk", "DK ", "DK\tDänemark"},
      {"NKZLIST", "", "   ", " D\tBlank"},
      {"NKZLIST", "dkx9", "DKX", "Dk\tKlein"},  // at most three characters are read
      {"GM", "ab", "Ab   ", "Ab\tAbt"},
      {"GM", "abcdefg", "Abcde", ""},  // cut to five characters; nothing after them
      {"VERFLIST", "abc", "Abc", "Abd\tklein"},
      {"VERFLIST", "", "", "ABC\tAbschrift"},
      {"VERFLIST", "abcdefghijklmn", "Abcdefghijk", ""},
      {"AZSTLIST", "A", "A", "A\taktiv"},
  };
  for (const Case& c : cases) {
    const Auswahl a = Lauf(buero_.Db(), c.liste, "", {Type(212, c.eingabe), Click(100)});
    ASSERT_EQ(a.starts.size(), 2u) << c.liste << " " << c.eingabe;
    EXPECT_EQ(a.startKey, c.key) << c.liste << " " << c.eingabe;
    EXPECT_EQ(a.starts[1].empty() ? "" : a.starts[1][0].substr(0, c.ersteZeile.size()),
              c.ersteZeile)
        << c.liste << " " << c.eingabe;
  }
}

TEST_F(OfficeCodes, RowsTabsAndResults) {
  struct Case {
    const char* liste;
    const char* reiter;
    Rows zeilen;
    std::string ergebnis;  // of the first row
  };
  const Case cases[] = {
      // The symbol 0xF8 alone never shows; a longer symbol that begins with it does.
      {"AZSTLIST", "Aktenstatuskürzel", {"A\taktiv", "øø\tzwei"}, "A"},
      {"LSOKR", "Sortierkriterien-Kürzel", {"01\tName\t!!SORT!!"}, "01"},
      {"UGEGLIST", "Gegenstände Urkundenrolle", {"KV\tKaufvertrag\t**********"}, "KV"},
      {"VERFLIST", "Verfügungskürzel", {"ABC\tAbschrift", "Abd\tklein"}, "ABC"},
      {"VERBLIST", "Verfügungsbögen", {"ABC\tBogen"}, "ABC"},
      {"GM", "Großmandantenkürzel", {"AB\tAbel\t", "ABCDE\tLang\t", "Ab\tAbt\t"}, "AB"},
  };
  for (const Case& c : cases) {
    const Auswahl a = Lauf(buero_.Db(), c.liste, "", {kvi::Select(101, {0}), Click(1)});
    EXPECT_EQ(a.reiter, std::vector<std::string>{c.reiter}) << c.liste;
    ASSERT_EQ(a.starts.size(), 1u) << c.liste;
    EXPECT_EQ(a.starts[0], c.zeilen) << c.liste;
    EXPECT_EQ(Ergebnis(a), c.ergebnis) << c.liste;
  }
}

// Follow-up codes: group 4, and in the major-client programme (its path names MERLO32 in any
// case) only type 21; the result is the number, "~" and at most 60 characters of the text.
TEST_F(OfficeCodes, FollowUpCodesByHostProgram) {
  struct Case {
    const char* programm;
    Rows zeilen;
    std::vector<std::string> terme;
  };
  const std::string lang =
      "Wiedervorlage mit einem langen Text, der länger ist als sechzig Zeichen zählt";
  const Case cases[] = {
      {"C:\\KANZLEI\\BIN32\\KANZLEI.EXE",
       {"Frist\tF\t1", lang + "\tW\t2"},
       {"2 D_PTOD_GROUP -1 1 \"<04><00><00><00>\" 0"}},
      {"C:\\Programme\\Merlo32\\merlo.exe",
       {"Frist\tF\t1"},
       {"2 D_PTOD_GROUP -1 1 \"<04><00><00><00>\" 1", "2 D_PTOD_TYP -1 1 \"<15><00><00><00>\" 0"}},
  };
  for (const Case& c : cases) {
    kvi::HostProgramPath() = c.programm;
    const Auswahl a = Lauf(buero_.Db(), "WV", "", {kvi::DoubleClick(101, 0)});
    EXPECT_EQ(a.reiter, std::vector<std::string>{"Wiedervorlage-Kürzel"});
    EXPECT_EQ(a.starts.at(0), c.zeilen) << c.programm;
    EXPECT_EQ(Terme(a), c.terme) << c.programm;
    EXPECT_EQ(Ergebnis(a), "1~Frist");
  }
  kvi::HostProgramPath() = "C:\\KANZLEI\\BIN32\\KANZLEI.EXE";
  const Auswahl a = Lauf(buero_.Db(), "WV", "", {kvi::DoubleClick(101, 1)});
  EXPECT_EQ(Ergebnis(a), "2~" + lang.substr(0, 60));
}

}  // namespace
