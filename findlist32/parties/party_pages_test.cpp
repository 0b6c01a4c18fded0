// The debtor, creditor and party lists: both tabs of the bookkeeping lists with the same result
// form, the entry positioning each tab by its index, parties without a debtor number left out,
// and the client links of files in two column orders.
#include "findlist32/parties/party_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "findlist32/testing/list_testing.h"

namespace {

using namespace kvi::findlist::testing;
using kvi::ChooseTab;
using kvi::Click;
using kvi::DoubleClick;
using kvi::Select;

constexpr const char* kParteien =
    "table DEBITOR\n"
    "D_DEB_KONTO=1 D_DEBNR=10001 D_DEBSU=Meier\n"
    "D_DEB_KONTO=2 D_DEBNR=10002 D_DEBSU=Abel\n"
    "D_DEB_KONTO=3 D_DEBNR=10003 D_DEBSU=Zander\n"
    "table KREDITOR\n"
    "D_KRENR=70001 D_KRESU=Stadtwerke\n"
    "D_KRENR=70002 D_KRESU=Anwaltskammer\n"
    "table MAND2\n"
    "D_M2NR=1 D_M2SUNA=Huber D_M2NAME=Huber D_M2STRA=\"Weg 1\" D_M2ORT=Bonn D_M2GKENN=10001\n"
    "D_M2NR=2 D_M2SUNA=Schulz D_M2NAME=Schulz D_M2ORT=Köln\n"
    "D_M2NR=3 D_M2SUNA=Abel D_M2NAME=Abel D_M2RUNAM=Eva D_M2ORT=Ulm D_M2GKENN=10002\n"
    "table CMCATOAD\n"
    "D_CMCTA_AUTO=1 D_CMCTA_AZ_AUTO=5 D_CMCTA_M2_AUTO=1 D_CMCTA_BTYP=10 D_CMCTA_BTYP_U1=00 "
    "D_CMCTA_BTYP_U2=00\n"
    "D_CMCTA_AUTO=2 D_CMCTA_AZ_AUTO=5 D_CMCTA_M2_AUTO=2 D_CMCTA_BTYP=20 D_CMCTA_BTYP_U1=00 "
    "D_CMCTA_BTYP_U2=00\n"
    "D_CMCTA_AUTO=3 D_CMCTA_AZ_AUTO=6 D_CMCTA_M2_AUTO=3 D_CMCTA_BTYP=10 D_CMCTA_BTYP_U1=00 "
    "D_CMCTA_BTYP_U2=00\n"
    "D_CMCTA_AUTO=4 D_CMCTA_AZ_AUTO=7 D_CMCTA_M2_AUTO=2 D_CMCTA_M2PA_AUTO=9 D_CMCTA_BTYP=10 "
    "D_CMCTA_BTYP_U1=00 D_CMCTA_BTYP_U2=00\n"
    "D_CMCTA_AUTO=5 D_CMCTA_AZ_AUTO=8 D_CMCTA_M2_AUTO=2 D_CMCTA_BTYP=10 D_CMCTA_BTYP_U1=01 "
    "D_CMCTA_BTYP_U2=00\n";

class PartyPages : public ::testing::Test {
 protected:
  ListenBuero buero_{kParteien};
};

TEST_F(PartyPages, ListsTabsAndResults) {
  struct Case {
    const char* name;
    const char* liste;
    const char* startText;
    std::vector<kvi::UserAction> aktionen;
    std::vector<std::string> reiter;
    Rows zeilen;  // of the last start
    std::string ergebnis;
  };
  const Case cases[] = {
      {"debtors by number",
       "DEBLIST",
       "10002",
       {Select(101, {0}), Click(1)},
       {"Debitoren-Nr.", "Kurzname"},
       {"Abel\t10002", "Zander\t10003"},
       "10002~Abel"},
      // A short name positions the second tab; on the first it finds no number, which
      // disables "Übernehmen" for good: a double click still takes the row.
      {"debtors by name",
       "DEBLIST",
       "M",
       {ChooseTab(102, 1), DoubleClick(101, 0)},
       {"Debitoren-Nr.", "Kurzname"},
       {"Meier\t10001", "Zander\t10003"},
       "10001~Meier"},
      {"creditors by name",
       "KRELIST",
       "",
       {ChooseTab(102, 1), Select(101, {0}), Click(1)},
       {"Kreditoren-Nr.", "Kurzname"},
       {"Anwaltskammer\t70002", "Stadtwerke\t70001"},
       "70002~Anwaltskammer"},
      // Only parties with a debtor number.
      {"debtor numbers",
       "DBMA",
       "",
       {Select(101, {1}), Click(1)},
       {"Debitorennummern - Liste"},
       {"10001\tHuber\t\tWeg 1\tBonn\t\t\tHuber", "10002\tAbel\tEva\t\tUlm\t\t\tAbel"},
       "10002"},
      // Only the client links: type "10", subtypes "00", no party reference.
      {"client parties",
       "MADEB",
       "",
       {Select(101, {0}), Click(1)},
       {"Beteiligtenliste - Mandant"},
       {"Huber\tWeg 1\tBonn\t10001\t1", "Abel\t\tUlm\t10002\t3"},
       "1~Huber~10001"},
      {"client debtors",
       "DEBMA",
       "",
       {Select(101, {1}), Click(1)},
       {"Debitorenliste - Mandant"},
       {"10001\tHuber\tWeg 1\tBonn\t1", "10002\tAbel\t\tUlm\t3"},
       "3~10002~Abel"},
  };
  for (const Case& c : cases) {
    const Auswahl a = Lauf(buero_.Db(), c.liste, std::string(c.startText), c.aktionen);
    EXPECT_EQ(a.reiter, c.reiter) << c.name;
    ASSERT_FALSE(a.starts.empty()) << c.name;
    EXPECT_EQ(a.starts.back(), c.zeilen) << c.name;
    EXPECT_EQ(Ergebnis(a), c.ergebnis) << c.name;
  }
}

// A bookkeeping folder named after "|" serves both tabs; the pages see only the key.
TEST_F(PartyPages, BookkeepingFolderOfTheStartText) {
  buero_.Load("table DEBITOR path \\MANDANT1\\\nD_DEB_KONTO=9 D_DEBNR=20001 D_DEBSU=Fremd\n");
  const Auswahl a = Lauf(buero_.Db(), "DEBLIST", std::string("2|\\MANDANT1\\"),
                         {ChooseTab(102, 1), Select(101, {0}), Click(1)});
  ASSERT_EQ(a.starts.size(), 2u);
  EXPECT_EQ(a.starts[0], Rows{"Fremd\t20001"});
  EXPECT_EQ(a.starts[1], Rows{"Fremd\t20001"});
  EXPECT_EQ(a.startText, "2");
  EXPECT_EQ(Ergebnis(a), "20001~Fremd");
}

}  // namespace
