// The escrow-mass lists of two notaries: masses by number with four- and two-digit years (the
// pivot on both sides), the fill of typed numbers, the trust accounts with their masses, the
// header, and both tabs parsing the start text as the host passed it.
#include "findlist32/notary/escrow_mass_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "findlist32/page/start_texts.h"
#include "findlist32/testing/list_testing.h"

namespace {

using namespace kvi::findlist::testing;
using kvi::ChooseTab;
using kvi::Click;
using kvi::Select;
using kvi::Type;

constexpr const char* kMassen =
    "table BUERO\n"
    "D_OF_SO_JAHR=2030\n"
    "table NKONST record UREINST\n"
    "D_NEINMASNUL=1\n"
    "table USER\n"
    "D_US_AUTO=1 D_US_KUERZEL=MEIER D_US_NAME=\"Dr. Eva Meier\"\n"
    "table REFRAE record RAE\n"
    "D_RAEKZ=MEI D_RAEUSER=MEIER\n"
    "table MVBSALDO\n"
    "D_MVBSAKENN=M D_MVBSANOT=MEI D_MVBSAJAHR=1998 D_MVBSAZAEHL=0005 D_MVBSABEZ=Altmasse\n"
    "D_MVBSAKENN=M D_MVBSANOT=MEI D_MVBSAJAHR=2023 D_MVBSAZAEHL=0001 D_MVBSAURNR=0011/23 "
    "D_MVBSABEZ=\"Kaufpreis Albers\" D_MVBSAKONTO=DE01\n"
    "D_MVBSAKENN=M D_MVBSANOT=MEI D_MVBSAJAHR=2024 D_MVBSAZAEHL=0002 D_MVBSAURNR=0012/24 "
    "D_MVBSABEZ=\"Kaufpreis Huber\" D_MVBSAKONTO=DE02\n"
    "D_MVBSAKENN=M D_MVBSANOT=MEI D_MVBSAJAHR=2024 D_MVBSAZAEHL=0012 D_MVBSABEZ=Erbteil "
    "D_MVBSAKONTO=DE03\n"
    "D_MVBSAKENN=S D_MVBSANOT=MEI D_MVBSAJAHR=2024 D_MVBSAZAEHL=0003 D_MVBSABEZ=Saldo\n"
    "D_MVBSAKENN=M D_MVBSANOT=KRA D_MVBSAJAHR=2024 D_MVBSAZAEHL=0001 D_MVBSAKONTO=DE04\n"
    "table ANDERKTO\n"
    "D_ANKTOKONTO=DE01 D_ANKTOBANK=Sparkasse D_ANKTONOTAR=MEI D_ANKTOJAHR=23\n"
    "D_ANKTOKONTO=DE02 D_ANKTOBANK=Volksbank D_ANKTONOTAR=MEI D_ANKTOJAHR=24\n"
    "D_ANKTOKONTO=DE03 D_ANKTOBANK=Commerzbank D_ANKTONOTAR=MEI D_ANKTOJAHR=24\n"
    "D_ANKTOKONTO=DE04 D_ANKTOBANK=Postbank D_ANKTONOTAR=KRA D_ANKTOJAHR=24\n"
    "D_ANKTOKONTO=DE05 D_ANKTOBANK=Kreissparkasse D_ANKTONOTAR=MEI D_ANKTOJAHR=22\n"
    "D_ANKTOKONTO=DE06 D_ANKTOBANK=Landesbank D_ANKTONOTAR=MEI D_ANKTOJAHR=98\n";

class EscrowMassPages : public ::testing::Test {
 protected:
  ListenBuero buero_{kMassen};
};

std::vector<std::string> Spalte(const Rows& zeilen, std::size_t n) {
  std::vector<std::string> werte;
  for (const std::string& z : zeilen) werte.push_back(kvi::findlist::SpalteVon(z, n));
  return werte;
}

TEST_F(EscrowMassPages, MassesByNumber) {
  struct Case {
    const char* name;
    const char* liste;
    const char* startText;
    std::vector<kvi::UserAction> aktionen;
    std::string feld;
    std::string key;
    std::string bedingungsJahr;  // the year term's value
    std::vector<std::string> erste;
    std::string ergebnis;
  };
  const Case cases[] = {
      {"number",
       "MASLIST",
       "MEI20240002",
       {Select(101, {1}), Click(1)},
       "0002",
       "MMEI20240002",
       "2024",
       {"0002/24", "0012/24"},
       "0012/24"},
      {"blank number",
       "MASLIST",
       "MEI2024    ",
       {Select(101, {0}), Click(1)},
       "",
       "MMEI20240000",
       "2024",
       {"0002/24", "0012/24"},
       "0002/24"},
      // A typed two-digit number follows two zeros.
      {"typed",
       "MASLIST",
       "MEI2023    ",
       {Type(212, "12"), Click(100), Click(1)},
       "12",
       "MMEI20230012",
       "2023",
       {"0002/24", "0012/24"},
       "null"},
      {"short text", "MASLIST", "ME", {Click(1)}, "", "MME     0000", "    ", {}, "null"},
      // Two-digit years: above the pivot 30 the 19th century, else the 20th.
      {"pivot 98",
       "MASLIST1",
       "MEI0002 98",
       {Select(101, {0}), Click(1)},
       "0002/98",
       "MMEI19980002",
       "",
       {"0005/98", "0001/23", "0002/24", "0012/24"},
       "0005/98"},
      {"pivot 05",
       "MASLIST1",
       "MEI0002 05",
       {Click(1)},
       "0002/05",
       "MMEI20050002",
       "",
       {"0001/23", "0002/24", "0012/24"},
       "null"},
      // Typed without "/": four blanks for the year.
      {"typed without year",
       "MASLIST1",
       "MEI0002 24",
       {Type(212, "1"), Click(100), Click(1)},
       "1",
       "MMEI    0001",
       "",
       {"0005/98", "0001/23", "0002/24", "0012/24"},
       "null"},
      {"typed with year",
       "MASLIST1",
       "MEI    ",
       {Type(212, "12/24"), Click(100), Click(1)},
       "12/24",
       "MMEI20240012",
       "",
       {"0012/24"},
       "null"},
  };
  for (const Case& c : cases) {
    const Auswahl a = Lauf(buero_.Db(), c.liste, std::string(c.startText), c.aktionen);
    EXPECT_TRUE(ImJournal(a, "  Eingabe 212: " + c.feld)) << c.name;
    EXPECT_EQ(a.startKey, c.key) << c.name;
    ASSERT_EQ(a.terms.size(), 3u) << c.name;
    EXPECT_EQ(a.terms[1].value, c.bedingungsJahr) << c.name;
    EXPECT_EQ(Spalte(a.starts.back(), 0), c.erste) << c.name;
    EXPECT_EQ(Ergebnis(a), c.ergebnis) << c.name;
  }
}

TEST_F(EscrowMassPages, FillWithoutLeadingZeros) {
  buero_.Load("table NKONST record UREINST\nD_NEINMASNUL=0\n");
  const Auswahl a =
      Lauf(buero_.Db(), "MASLIST", std::string("MEI2024    "), {Type(212, "12"), Click(100)});
  EXPECT_EQ(a.startKey, "MMEI2024  12");
}

TEST_F(EscrowMassPages, RowsTermsAndTabs) {
  const Auswahl a = Lauf(buero_.Db(), "MASLIST", std::string("MEI20240002"), {});
  EXPECT_EQ(a.reiter, (std::vector<std::string>{"Massen-Nr", "Anderkonto-Nr"}));
  EXPECT_EQ(a.starts.at(0), (Rows{"0002/24\t0012/24\tKaufpreis Huber\tDE02\tMEI\t2024\tM",
                                  "0012/24\t\tErbteil\tDE03\tMEI\t2024\tM"}));
  EXPECT_EQ(Terme(a),
            (std::vector<std::string>{"2 D_MVBSANOT 3 1 \"MEI\" 1", "2 D_MVBSAJAHR 4 5 \"2024\" 1",
                                      "2 D_MVBSAKENN 1 1 \"M\" 0"}));
  // The header shows the name and the year in mode 0, hides the year in mode 1.
  EXPECT_TRUE(ImJournal(a, "  Text 210: Dr. Eva Meier"));
  EXPECT_TRUE(ImJournal(a, "  Text 211: 2024"));
  const Auswahl b = Lauf(buero_.Db(), "MASLIST1", std::string("MEI0002 24"), {});
  EXPECT_TRUE(ImJournal(b, "  Text 210: Dr. Eva Meier"));
  EXPECT_FALSE(ImJournal(b, "  Text 201: Jahr :"));
}

// The account tab parses the host's text as it was passed, starts with an empty edit and
// lists the notary's accounts from the two-digit year on, each with its mass.
TEST_F(EscrowMassPages, TrustAccounts) {
  struct Case {
    const char* liste;
    const char* startText;
    Rows zeilen;
    std::string ergebnis;
  };
  const Case cases[] = {
      {"MASLIST",
       "MEI20240002",
       {"DE02\tVolksbank\t0002/24\t0012/24\tMEI\t24", "DE03\tCommerzbank\t0012/24\t\tMEI\t24"},
       "0002/24"},
      // An account without a mass.
      {"MASLIST",
       "MEI2022    ",
       {"DE01\tSparkasse\t0001/23\t0011/23\tMEI\t23", "DE02\tVolksbank\t0002/24\t0012/24\tMEI\t24",
        "DE03\tCommerzbank\t0012/24\t\tMEI\t24", "DE05\tKreissparkasse\t/22\t\tMEI\t22"},
       "0001/23"},
      {"MASLIST1",
       "MEI0002 23",
       {"DE01\tSparkasse\t0001/23\t0011/23\tMEI\t23", "DE02\tVolksbank\t0002/24\t0012/24\tMEI\t24",
        "DE03\tCommerzbank\t0012/24\t\tMEI\t24"},
       "0001/23"},
      // The account of 1998 ("98", pivot 30) is no account from 2022 on (it stood in each of
      // the lists above before this was mended); from 1998 on it is, and so is every one of the
      // 2000s.
      {"MASLIST",
       "MEI1998    ",
       {"DE01\tSparkasse\t0001/23\t0011/23\tMEI\t23", "DE02\tVolksbank\t0002/24\t0012/24\tMEI\t24",
        "DE03\tCommerzbank\t0012/24\t\tMEI\t24", "DE05\tKreissparkasse\t/22\t\tMEI\t22",
        "DE06\tLandesbank\t/98\t\tMEI\t98"},
       "0001/23"},
  };
  for (const Case& c : cases) {
    const Auswahl a = Lauf(buero_.Db(), c.liste, std::string(c.startText),
                           {ChooseTab(102, 1), Select(101, {0}), Click(1)});
    ASSERT_EQ(a.starts.size(), 2u) << c.startText;
    EXPECT_EQ(a.starts[1], c.zeilen) << c.startText;
    EXPECT_TRUE(ImJournal(a, "  Eingabe 212: ")) << c.startText;
    EXPECT_EQ(a.startKey, "") << c.startText;
    EXPECT_EQ(Ergebnis(a), c.ergebnis) << c.startText;
  }
}

}  // namespace
