// The dunning list of one file: the year widened by the pivot on both sides, a start text
// beginning with a blank, an emptied edit, the start key bytes, the condition, the rows without
// the century and the result "number~identifier".
#include "findlist32/dunning/dunning_page.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "findlist32/testing/list_testing.h"

namespace {

using namespace kvi::findlist::testing;
using kvi::Click;
using kvi::Select;
using kvi::Type;

constexpr const char* kMahnungen =
    "table BUERO\n"
    "D_OF_SO_JAHR=2030\n"
    "table MAHN\n"
    "D_MANR=1 D_RECHNR2000=000012342004 D_RECHNR=0000123404 D_AZMAHN=1/04 D_ZUKENN=1 "
    "D_KURNAM=Meier D_VORDAT=01.03.2004\n"
    "D_MANR=2 D_RECHNR2000=000012352004 D_RECHNR=0000123504 D_AZMAHN=1/04 D_ZUKENN=2 "
    "D_KURNAM=Meier\n"
    "D_MANR=3 D_RECHNR2000=000012362004 D_RECHNR=0000123604 D_AZMAHN=2/04 D_ZUKENN=1 "
    "D_KURNAM=Schulz\n"
    "D_MANR=4 D_RECHNR2000=000000111930 D_RECHNR=0000001130 D_AZMAHN=1/04 D_KURNAM=Alt\n"
    "D_MANR=5 D_RECHNR2000=000000122031 D_RECHNR=0000001231 D_AZMAHN=1/04 D_KURNAM=Neu\n";

class DunningPage : public ::testing::Test {
 protected:
  ListenBuero buero_{kMahnungen};
};

const std::string kEins("\x01", 1);

TEST_F(DunningPage, StartKeyRowsAndResult) {
  struct Case {
    const char* name;
    std::string startText;
    std::vector<kvi::UserAction> aktionen;
    std::string key;  // as declared: the text key ends before the record number's zero bytes
    std::vector<std::string> erste;
    std::string ergebnis;
  };
  const Case cases[] = {
      // Every later invoice of the file in the order of year and number, also the one of 2031
      // with the smaller number 12, which the comparison of the shown texts left out before this
      // was mended.
      {"invoice",
       "00001234041/04",
       {Select(101, {1}), Click(1)},
       "200400001234" + kEins,
       {"0000123404", "0000123504", "0000001231"},
       "0000123504~2"},
      // The invoice typed starts the list.
      {"typed",
       "00001234041/04",
       {Type(212, "0000123504"), Click(100), Click(1)},
       "200400001235" + kEins,
       {"0000123504", "0000001231"},
       "null"},
      // A text that is no invoice as the list shows it keeps the start text's invoice as the key
      // and limits the rows by its text.
      {"typed text",
       "00001234041/04",
       {Type(212, "00001235"), Click(100), Click(1)},
       "200400001234" + kEins,
       {"0000123504"},
       "null"},
      // Emptied: from the start, every invoice of the file.
      {"emptied",
       "00001235041/04",
       {Type(212, ""), Click(100), Click(1)},
       "            " + kEins,
       {"0000001130", "0000123404", "0000123504", "0000001231"},
       "null"},
      // A start text beginning with a blank names no invoice.
      {"blank",
       "          1/04",
       {Select(101, {0}), Click(1)},
       "            " + kEins,
       {"0000001130", "0000123404", "0000123504", "0000001231"},
       "0000001130~0"},
      // The pivot 30: 30 is 2030, 31 is 1931.
      {"pivot 30", "00000012301/04", {}, "203000000012" + kEins, {"0000001231"}, "null"},
      {"pivot 31",
       "00000012311/04",
       {},
       "193100000012" + kEins,
       {"0000123404", "0000123504", "0000001231"},
       "null"},
      // A text shorter than its positions reads blanks (no file reference: no row).
      {"short", "0000", {}, "20  0000    " + kEins, {}, "null"},
  };
  for (const Case& c : cases) {
    const Auswahl a = Lauf(buero_.Db(), "MAHNLIST", c.startText, c.aktionen);
    EXPECT_EQ(a.startKey, c.key) << c.name;
    ASSERT_FALSE(a.starts.empty()) << c.name;
    EXPECT_EQ(Erste(a.starts.back()), c.erste) << c.name;
    EXPECT_EQ(Ergebnis(a), c.ergebnis) << c.name;
    EXPECT_TRUE(a.reiter.empty()) << c.name;
  }
}

TEST_F(DunningPage, StartTextConditionAndRows) {
  const Auswahl a = Lauf(buero_.Db(), "MAHNLIST", std::string("00001234041/04        "), {});
  EXPECT_EQ(a.startText, "0000123404");
  EXPECT_EQ(Terme(a), (std::vector<std::string>{"2 D_AZMAHN -1 1 \"1/04        \" 1",
                                                "2 D_RECHNR -1 5 \"\" 0"}));
  EXPECT_EQ(a.starts.at(0),
            (Rows{"0000123404\t1\tMeier\t01.03.2004", "0000123504\t2\tMeier\t          ",
                  "0000001231\t0\tNeu\t          "}));
}

TEST_F(DunningPage, PivotBelow2000Is50) {
  buero_.Load("table BUERO\nD_OF_SO_JAHR=1999\n");
  for (const auto& [text, jahr] : std::vector<std::pair<std::string, std::string>>{
           {"00000012501/04", "2050"}, {"00000012511/04", "1951"}}) {
    const Auswahl a = Lauf(buero_.Db(), "MAHNLIST", text, {});
    EXPECT_EQ(a.startKey.substr(0, 4), jahr) << text;
  }
}

TEST(DunningFormatter, DropsTheCentury) {
  for (const auto& [zeile, erwartet] : std::vector<std::pair<std::string, std::string>>{
           {"000012342004\t1", "0000123404\t1"}, {"123456789", "12345678"}, {"", ""}}) {
    char* z = strdup(zeile.c_str());
    MahnlistZeilenFormat(4, &z);
    EXPECT_EQ(std::string(z), erwartet) << zeile;
    std::free(z);
  }
}

}  // namespace
