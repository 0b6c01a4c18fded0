// The lawyer and department lists over REFRAE: each kind of entry by its record kind, the
// lawyer tab by the office type, the start key and the result of the department/lawyer list.
#include "findlist32/lawyers/lawyer_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "findlist32/testing/list_testing.h"

namespace {

using namespace kvi::findlist::testing;
using kvi::Click;

constexpr const char* kKanzlei =
    "table REFRAE record RERA\n"
    "D_RERAKZ=\"ZIV MEI\" D_RFNA=Zivilrecht D_RANA=Meier\n"
    "D_RERAKZ=\"ARB KRA\" D_RFNA=Arbeitsrecht D_RANA=Krause\n"
    "table REFRAE record RAE\n"
    "D_RAEKZ=MEI D_RAENA=Meier D_RAEUSER=MEIER\n"
    "D_RAEKZ=KRA D_RAENA=Krause\n"
    "table REFRAE record REFERAT\n"
    "D_REFKZ=ZIV D_REFNA=Zivilrecht\n"
    "table REFRAE record WRAEKOMB\n"
    "D_RKOKZ=MK D_RKONA=\"Meier und Krause\"\n";

class LawyerPages : public ::testing::Test {
 protected:
  ListenBuero buero_{kKanzlei};
};

// Each page lists only its own kind of entry.
TEST_F(LawyerPages, EachPageListsItsKind) {
  struct Case {
    const char* liste;
    const char* reiter;
    Rows zeilen;
  };
  const Case cases[] = {
      {"RERALIST",
       "Kombination Referate / Rechtsanwälte",
       {"ARB KRA\tArbeitsrecht\tKrause\t!R!ARB KRA", "ZIV MEI\tZivilrecht\tMeier\t!R!ZIV MEI"}},
      {"REFLIST", "Referate", {"ZIV\tZivilrecht\t!REFE!"}},
      {"RKOLIST", "Ra-Kombinationen", {"MK\tMeier und Krause\t!!RKO!!"}},
  };
  for (const Case& c : cases) {
    const Auswahl a = Lauf(buero_.Db(), c.liste, "", {});
    EXPECT_EQ(a.reiter, std::vector<std::string>{c.reiter}) << c.liste;
    EXPECT_EQ(a.starts.at(0), c.zeilen) << c.liste;
  }
}

TEST_F(LawyerPages, TheLawyerTabIsNamedByTheOfficeType) {
  struct Case {
    int typ;
    std::vector<std::string> reiter;
  };
  const Case cases[] = {{2, {"Rechtsanwälte"}},
                        {32, {"Rechtsanwälte"}},
                        {16, {"Notare"}},
                        {1, {"Notare"}},
                        {3, {"Rechtsanwälte/Notare"}},
                        {24, {"Rechtsanwälte/Notare"}},
                        {0, {}},
                        {5, {}}};
  for (const Case& c : cases) {
    buero_.Load("table BUERO\nD_OF_EI_TYP=" + std::to_string(c.typ) + "\n");
    const Auswahl a = Lauf(buero_.Db(), "RAELIST", "", {kvi::Select(101, {1}), Click(1)});
    EXPECT_EQ(a.reiter, c.reiter) << c.typ;
    // Without a tab the page is still created and shown.
    EXPECT_EQ(a.starts.at(0), (Rows{"KRA\tKrause\t!!RAE!!", "MEI\tMeier\t!!RAE!!"})) << c.typ;
    EXPECT_EQ(Ergebnis(a), "MEI");
  }
}

TEST_F(LawyerPages, DepartmentAndLawyer) {
  struct Case {
    const char* startText;
    std::vector<kvi::UserAction> aktionen;
    std::string feld;  // edit 212 when the dialog closes
    std::string key;
    std::string ergebnis;
  };
  const Case cases[] = {
      {"    ", {Click(1)}, "", "", "null"},             // four blanks count as none
      {"   ,x", {Click(1)}, "   ", "       ", "null"},  // other blanks are shown
      {"z", {kvi::Select(101, {0}), Click(1)}, "z", "Z      ", "ZIV ~MEI"},
      // At most seven characters are read, all in upper case as the codes are: the list starts
      // at the typed combination.
      {"ziv meier", {Click(1)}, "ziv meier", "ZIV MEI", "null"},
      {"ziv m", {kvi::Select(101, {0}), Click(1)}, "ziv m", "ZIV M  ", "ZIV ~MEI"},
      {"", {kvi::DoubleClick(101, 0)}, "", "", "ARB ~KRA"},
  };
  for (const Case& c : cases) {
    const Auswahl a = Lauf(buero_.Db(), "RERALIST", c.startText, c.aktionen);
    EXPECT_NE(std::find(a.journal.begin(), a.journal.end(), "  Eingabe 212: " + c.feld),
              a.journal.end())
        << c.startText;
    EXPECT_EQ(a.startKey, c.key) << c.startText;
    EXPECT_EQ(Ergebnis(a), c.ergebnis) << c.startText;
  }
}

}  // namespace
