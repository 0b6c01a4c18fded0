// The claim and enforcement code lists: the tax filter of the damage positions in both forms,
// the payment type and typed text number of the purpose texts (no number, one too large), the
// claim accounts of one account from a typed counter, and the codes never listed.
#include "findlist32/claim_codes/claim_code_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "findlist32/testing/list_testing.h"

namespace {

using namespace kvi::findlist::testing;
using kvi::Click;
using kvi::Select;
using kvi::Type;

constexpr const char* kCodes =
    "table UPSCHAD\n"
    "D_UPSCHAKZ=SA001 D_UPSCHABZ=Reparatur D_UPSCHAST=\"mit Steuer\"\n"
    "D_UPSCHAKZ=SA002 D_UPSCHABZ=Gutachten D_UPSCHAST=beides\n"
    "D_UPSCHAKZ=SA003 D_UPSCHABZ=Nutzungsausfall D_UPSCHAST=\"ohne Steuer\"\n"
    "D_UPSCHAKZ=TB001 D_UPSCHABZ=Abschleppen D_UPSCHAST=\"mit Steuer\"\n"
    "table CLEARTXT\n"
    "D_CX_TXTKEY=5 D_CX_ZAHLART=05 D_CX_ZWECK=Miete\n"
    "D_CX_TXTKEY=7 D_CX_ZAHLART=02 D_CX_ZWECK=Kaution\n"
    "D_CX_TXTKEY=12 D_CX_ZAHLART=05 D_CX_ZWECK=Rate\n"
    "D_CX_TXTKEY=300 D_CX_ZAHLART=05 D_CX_ZWECK=Sonstiges\n"
    "table MAND3ZU1\n"
    "D_ZU1_KTONR=100 D_ZAEHLERZ1=01 D_KTOBEZ1=Hauptforderung\n"
    "D_ZU1_KTONR=100 D_ZAEHLERZ1=02 D_KTOBEZ1=Kosten\n"
    "D_ZU1_KTONR=100 D_ZAEHLERZ1=03 D_KTOBEZ1=Zinsen\n"
    "D_ZU1_KTONR=200 D_ZAEHLERZ1=01 D_KTOBEZ1=Fremd\n"
    "table INDMASS\n"
    "D_INDZVM=\"\" D_INDZVMBEZ=leer\n"
    "D_INDZVM=PFAEND D_INDZVMBEZ=Pfändung\n"
    "D_INDZVM=EV D_INDZVMBEZ=Vermögensauskunft\n"
    "table VEMASSN\n"
    "D_VEM_MASSN=\"\" D_VEM_NAME=leer\n"
    "D_VEM_MASSN=HAFT D_VEM_NAME=Haftbefehl\n"
    "table ZVKONST record ANSPRUCH\n"
    "D_ANSKZ=10 D_ANSBZ=Vertrag\n"
    "D_ANSKZ=20 D_ANSBZ=\"Unerlaubte Handlung\"\n"
    "table ZVKONST record ZUSKANZ\n"
    "D_ZUS_KEINEPAUSCH=1\n"
    "table ZVSYM\n"
    "D_ZVKZFU=!!ZVKZ!! D_ZVKZ=a1 D_ZVKZBEZ1=Hauptforderung D_ZVKZART=H\n"
    "D_ZVKZFU=!!ZVKZ!! D_ZVKZ=za D_ZVKZBEZ1=Zahlung\n"
    "D_ZVKZFU=!!ZVKA!! D_ZVKZ=a1 D_ZVKZBEZ1=\"andere Satzart\"\n"
    "table UNFMASS\n"
    "D_UNF_MASSN=ABS D_UNF_NAME=Abschleppen\n"
    "D_UNF_MASSN=GUT D_UNF_NAME=Gutachten\n";

class ClaimCodePages : public ::testing::Test {
 protected:
  ListenBuero buero_{kCodes};
};

TEST_F(ClaimCodePages, ListsKeysAndResults) {
  struct Case {
    const char* name;
    const char* liste;
    std::string startText;
    std::vector<kvi::UserAction> aktionen;
    std::string key;
    std::vector<std::string> erste;  // of the last start
    std::string ergebnis;
    std::string feld;  // edit 212 at the end
  };
  const Case cases[] = {
      // Prefix S, no flag: "beides" and "mit Steuer".
      {"with tax",
       "SCHALIST",
       "A001 S",
       {Select(101, {1}), Click(1)},
       "SA001 ",
       {"SA001", "SA002", "TB001"},
       "SA002",
       "A001 "},
      // Any flag character: "beides" and "ohne Steuer".
      {"without tax", "SCHALIST", "A001 S1", {}, "SA001 ", {"SA002", "SA003"}, "null", "A001 "},
      // The marker named in full: only those positions, from the entry as typed.
      {"marker", "SCHALIST", "     mit Steuer", {}, "", {"SA001", "TB001"}, "null", ""},
      {"short", "SCHALIST", "A0", {}, "", {"SA001", "SA002", "TB001"}, "null", "A0"},
      // The payment type's texts from the text whose number is the type's value.
      {"payment type",
       "ZWECKLISTE",
       "05",
       {Select(101, {0}), Click(1)},
       "\x05",
       {"5", "12", "300"},
       "5",
       "05"},
      {"typed number",
       "ZWECKLISTE",
       "05",
       {Type(212, "12"), Click(100)},
       "\x0C",
       {"12", "300"},
       "null",
       "12"},
      // No number: "0" and the first text of the type.
      {"no number",
       "ZWECKLISTE",
       "05",
       {Type(212, "x"), Click(100)},
       "",
       {"5", "12", "300"},
       "null",
       "0"},
      // Too large for the key: refused, the first text, the entry left as typed.
      {"too large",
       "ZWECKLISTE",
       "05",
       {Type(212, "99999999999"), Click(100)},
       "",
       {"5", "12", "300"},
       "null",
       "99999999999"},
      // The claim accounts of account 100 (characters 2-14), from the typed counter on.
      {"accounts",
       "FKTOLI",
       "  100",
       {Select(101, {0}), Click(1)},
       "d",
       {"01", "02", "03"},
       "01",
       ""},
      {"counter", "FKTOLI", "02100", {}, "d", {"02", "03"}, "null", "02   "},
      {"never blank codes", "INDZVKZ", "", {}, "", {"EV", "PFAEND"}, "null", ""},
      {"never empty codes", "ZVERFLI", "", {}, "", {"HAFT"}, "null", ""},
      {"disposal measures", "UVERLIST", "", {}, "", {"ABS", "GUT"}, "null", ""},
      // Only the records of booking symbols, none of the table's other kinds.
      {"booking symbols", "ZVKZLI", "", {}, "", {"a1", "za"}, "null", ""},
      // Only the claim grounds, from the typed code on.
      {"claim grounds",
       "ANSPRLI",
       "",
       {Type(212, "15"), Click(100), Select(101, {0}), Click(1)},
       "15",
       {"20"},
       "20",
       "15"},
  };
  for (const Case& c : cases) {
    const Auswahl a = Lauf(buero_.Db(), c.liste, c.startText, c.aktionen);
    EXPECT_EQ(a.startKey, c.key) << c.name;
    ASSERT_FALSE(a.starts.empty()) << c.name;
    EXPECT_EQ(Erste(a.starts.back()), c.erste) << c.name;
    EXPECT_EQ(Ergebnis(a), c.ergebnis) << c.name;
    EXPECT_NE(std::find(a.journal.begin(), a.journal.end(), "  Eingabe 212: " + c.feld),
              a.journal.end())
        << c.name;
  }
}

// "Starten" twice gives the same list: the stored condition text is not changed by a start.
TEST_F(ClaimCodePages, StartingTwiceGivesTheSameList) {
  for (const char* text : {"A001 S1", "     ohne Steuer"}) {
    const Auswahl a = Lauf(buero_.Db(), "SCHALIST", std::string(text), {Click(100)});
    ASSERT_EQ(a.starts.size(), 2u) << text;
    EXPECT_EQ(a.starts[0], a.starts[1]) << text;
    EXPECT_FALSE(a.starts[0].empty()) << text;
  }
}

}  // namespace
