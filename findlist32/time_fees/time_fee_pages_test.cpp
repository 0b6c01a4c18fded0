// The time-billing lists: time entries from a typed running number (empty, too large), the fee
// or expense entries of one file with the caption by kind, the files still to be billed with
// their joined client, opponent and party in four columns, and the description codes without
// their kind letter.
#include "findlist32/time_fees/time_fee_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "findlist32/testing/list_testing.h"

namespace {

using namespace kvi::findlist::testing;
using kvi::Click;
using kvi::Select;
using kvi::Type;

// The data gives the conditions something to leave out: for H and 1/24 the N entry and file 2/24
// must not show, and the ZHONZUSA_B record must stay out of ZHONAZ. File 3/24 has no STAMM record,
// which exercises a join that finds nothing.
constexpr const char* kZeiten =
    "table STUND\n"
    "D_STUNDNR=100 D_SANWALT=MEI D_SSTUANZ=1,5 D_SHONKZ=BER D_SBELEGD=01.02.2024\n"
    "D_STUNDNR=250 D_SANWALT=MEI\n"
    "D_STUNDNR=251 D_SANWALT=KRA\n"
    "D_STUNDNR=300 D_SANWALT=KRA\n"
    "table ZHON\n"
    "D_ZKENNZ=H D_ZAZEICH=1/24 D_ZNUMAZ=1 D_ZANWALT=MEI D_ZHONKZ=BER\n"
    "D_ZKENNZ=H D_ZAZEICH=1/24 D_ZNUMAZ=2 D_ZANWALT=MEI D_ZHONKZ=TEL\n"
    "D_ZKENNZ=N D_ZAZEICH=1/24 D_ZNUMAZ=1 D_ZANWALT=MEI D_ZHONKZ=KOP\n"
    "D_ZKENNZ=H D_ZAZEICH=2/24 D_ZNUMAZ=1 D_ZANWALT=KRA D_ZHONKZ=BER\n"
    "table STAMM\n"
    "D_AZ=1/24 D_RUBMA=Meier D_RUBGE=Schulz\n"
    "table MAND2\n"
    "D_M2NR=1 D_M2SUNA=Huber\n"
    "table ZHONZU record ZHONZUSA_A\n"
    "D_ZAKTE=1/24 D_Z2M2NR=1\n"
    "D_ZAKTE=3/24\n"
    "table ZHONZU record ZHONZUSA_B\n"
    "D_ZAKTE=2/24\n"
    "table HOKUERZ record HOKUERZ_H\n"
    "D_HOKUERZ1=HBER D_HOBEZEI1=Beratung\n"
    "D_HOKUERZ1=HTEL D_HOBEZEI1=Telefonat\n"
    "table HOKUERZ record HOKUERZ_N\n"
    "D_HOKUERZ2=NKOP D_HOBEZEI2=Kopien\n"
    "table HOKUERZ record HOKUERZ_S\n"
    "D_HOKUERZ3=SWEG D_HOBEZEI3=Wegezeit\n";

class TimeFeePages : public ::testing::Test {
 protected:
  // Built anew for each test. Its constructor clears the journal and the queued actions, which are
  // shared instances, so one test leaves nothing there for the next.
  ListenBuero buero_{kZeiten};
};

TEST_F(TimeFeePages, ListsKeysAndResults) {
  // The fields key and erste describe the last start, after the queued actions have run, and not
  // the opening of the list.
  struct Case {
    const char* name;
    const char* liste;
    std::string startText;
    std::vector<kvi::UserAction> aktionen;
    std::string reiter;
    std::string key;
    std::vector<std::string> erste;
    std::string ergebnis;
  };
  // Typing into 212 and clicking 100 starts the list again at the typed number; selecting in 101
  // and clicking 1 returns a row. The cases without Click(1) therefore expect "null". Expected
  // keys end before their first zero byte, so 250 is the single byte FA.
  const Case cases[] = {
      // Empty: 0, a key of length 0, every entry.
      {"empty", "STULIST", "", {}, "V o r g ä n g e", "", {"100", "250", "251", "300"}, "null"},
      {"250",
       "STULIST",
       "",
       {Type(212, "250"), Click(100), Select(101, {0}), Click(1)},
       "V o r g ä n g e",
       "\xFA",
       {"250", "251", "300"},
       "250"},
      // Too large for the key: refused, from the first entry.
      {"too large",
       "STULIST",
       "",
       {Type(212, "99999999999"), Click(100)},
       "V o r g ä n g e",
       "",
       {"100", "250", "251", "300"},
       "null"},
      {"fees",
       "HONLIST",
       "       1H1/24        ",
       {Select(101, {1}), Click(1)},
       "V o r g ä n g e  (Honorar)",
       "H1/24        \x01",
       {"1", "2"},
       "2"},
      {"expenses",
       "HONLIST",
       "       1N1/24",
       {Select(101, {0}), Click(1)},
       "V o r g ä n g e  (Nebenkosten)",
       "N1/24        \x01",
       {"1"},
       "1"},
      {"to be billed",
       "ZHONAZ",
       "",
       {Select(101, {0}), Click(1)},
       "Abzurechnende Akten",
       "",
       {"1/24", ""},
       "1/24"},
      {"fee codes",
       "KUERZLIST",
       "",
       {Select(101, {1}), Click(1)},
       "Honorarkosten-Bezeichnung",
       "",
       {"BER", "TEL"},
       "TEL"},
      {"expense codes", "NEBENLIST", "", {}, "Nebenkosten-Bezeichnung", "", {"KOP"}, "null"},
      {"hour codes", "STUNDLIST", "", {}, "Bezeichnung für nichtb. Stunden", "", {"WEG"}, "null"},
  };
  for (const Case& c : cases) {
    // Lauf keeps the dialog until the start key has been read from its page. It also fails a case
    // that leaves queued actions unused.
    const Auswahl a = Lauf(buero_.Db(), c.liste, c.startText, c.aktionen);
    EXPECT_EQ(a.reiter, std::vector<std::string>{c.reiter}) << c.name;
    // An empty expected key also matches a page without any start key, because Lauf then leaves
    // startKey empty.
    EXPECT_EQ(a.startKey, c.key) << c.name;
    // ASSERT leaves the test here, since back() on an empty vector in the next line would be
    // undefined.
    ASSERT_FALSE(a.starts.empty()) << c.name;
    EXPECT_EQ(Erste(a.starts.back()), c.erste) << c.name;
    EXPECT_EQ(Ergebnis(a), c.ergebnis) << c.name;
  }
}

TEST_F(TimeFeePages, ConditionsAndColumns) {
  const Auswahl stunden = Lauf(buero_.Db(), "STULIST", std::string(""), {});
  // Unlike the start key, the condition value keeps its four bytes even when they are zero.
  EXPECT_EQ(Terme(stunden), std::vector<std::string>{"2 D_STUNDNR -1 5 \"<00><00><00><00>\" 0"});
  const Auswahl honorar = Lauf(buero_.Db(), "HONLIST", std::string("       1H1/24"), {});
  // The extra parentheses are needed because the preprocessor would take the comma between the
  // braces for one between macro arguments. The file is padded to 12 characters although the start
  // text ends after 1/24.
  EXPECT_EQ(Terme(honorar), (std::vector<std::string>{"2 D_ZKENNZ -1 1 \"H\" 1",
                                                      "2 D_ZAZEICH -1 1 \"1/24        \" 0"}));
  EXPECT_EQ(honorar.startText, "       1");
  // Six fields read, four columns shown.
  const Auswahl akten = Lauf(buero_.Db(), "ZHONAZ", std::string(""), {});
  // The file reference comes from STAMM: a file without its record shows none.
  EXPECT_EQ(akten.starts.at(0), (Rows{"1/24\tMeier\tSchulz\tHuber\t\t1", "\t\t\t\t\t0"}));
  // The journal holds the row as displayed, with four columns, while starts still carries six
  // fields, the last being the party's number 1.
  EXPECT_NE(std::find(akten.journal.begin(), akten.journal.end(), "    |1/24|Meier|Schulz|Huber|"),
            akten.journal.end());
}

}  // namespace
