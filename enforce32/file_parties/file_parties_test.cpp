// KaViZvMandantEinlesen on party fixtures and the program folder's STAMM.INI: each role and
// mode, the further parties of an opponent found through its legal form, and the failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/mask_function.h"
#include "enforce32/exports.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/testing.h"
#include "owl/owl.h"
#include "winapi/journal.h"

namespace {

using kvi::Journal;

// File 50: two clients, an opponent limited partnership (legal form "14") with its general
// partner under role code 21 and another party under 22, and a party of role 30. File 51: six
// opponents. File 52: one client. File 53: two opponents, a general partnership (legal form
// "20", partners under 23) whose partner was linked before it, and the limited partnership with
// its partner under 21.
const char* kParteien =
    "table AKTEBET\n"
    "D_AB_AKTE=50 D_AB_PARTEI=101 D_AB_ROLLE=10 D_AB_ROLLE2=00 D_AB_ROLLE3=00\n"
    "D_AB_AKTE=50 D_AB_PARTEI=201 D_AB_ROLLE=20 D_AB_ROLLE2=00 D_AB_ROLLE3=00\n"
    "D_AB_AKTE=50 D_AB_PARTEI=102 D_AB_ROLLE=10 D_AB_ROLLE2=00 D_AB_ROLLE3=00\n"
    "D_AB_AKTE=50 D_AB_PARTEI=202 D_AB_ROLLE=20 D_AB_ROLLE2=21 D_AB_ROLLE3=00\n"
    "D_AB_AKTE=50 D_AB_PARTEI=203 D_AB_ROLLE=30 D_AB_ROLLE2=00 D_AB_ROLLE3=00\n"
    "D_AB_AKTE=50 D_AB_PARTEI=204 D_AB_ROLLE=20 D_AB_ROLLE2=22 D_AB_ROLLE3=00\n"
    "D_AB_AKTE=51 D_AB_PARTEI=301 D_AB_ROLLE=20 D_AB_ROLLE2=00 D_AB_ROLLE3=00\n"
    "D_AB_AKTE=51 D_AB_PARTEI=302 D_AB_ROLLE=20 D_AB_ROLLE2=00 D_AB_ROLLE3=00\n"
    "D_AB_AKTE=51 D_AB_PARTEI=303 D_AB_ROLLE=20 D_AB_ROLLE2=00 D_AB_ROLLE3=00\n"
    "D_AB_AKTE=51 D_AB_PARTEI=304 D_AB_ROLLE=20 D_AB_ROLLE2=00 D_AB_ROLLE3=00\n"
    "D_AB_AKTE=51 D_AB_PARTEI=305 D_AB_ROLLE=20 D_AB_ROLLE2=00 D_AB_ROLLE3=00\n"
    "D_AB_AKTE=51 D_AB_PARTEI=306 D_AB_ROLLE=20 D_AB_ROLLE2=00 D_AB_ROLLE3=00\n"
    "D_AB_AKTE=52 D_AB_PARTEI=101 D_AB_ROLLE=10 D_AB_ROLLE2=00 D_AB_ROLLE3=00\n"
    "D_AB_AKTE=53 D_AB_PARTEI=205 D_AB_ROLLE=20 D_AB_ROLLE2=23 D_AB_ROLLE3=00\n"
    "D_AB_AKTE=53 D_AB_PARTEI=206 D_AB_ROLLE=20 D_AB_ROLLE2=00 D_AB_ROLLE3=00\n"
    "D_AB_AKTE=53 D_AB_PARTEI=201 D_AB_ROLLE=20 D_AB_ROLLE2=00 D_AB_ROLLE3=00\n"
    "D_AB_AKTE=53 D_AB_PARTEI=202 D_AB_ROLLE=20 D_AB_ROLLE2=21 D_AB_ROLLE3=00\n"
    "table MAND2\n"
    "D_M2NR=101 D_M2SUNA=\"Müller, Anna\" D_M2ART=1\n"
    "D_M2NR=102 D_M2SUNA=\"Schmidt, Bernd und Söhne\" D_M2ART=2\n"
    "D_M2NR=201 D_M2SUNA=\"Bau KG\" D_M2ART=3 D_M2ADRKEY=ADR0201\n"
    "D_M2NR=202 D_M2SUNA=\"Bau GmbH\" D_M2ART=3\n"
    "D_M2NR=203 D_M2SUNA=\"Zeuge\" D_M2ART=1\n"
    "D_M2NR=204 D_M2SUNA=\"Prokurist\" D_M2ART=1\n"
    "D_M2NR=205 D_M2SUNA=\"Gesellschafter OHG\" D_M2ART=1\n"
    "D_M2NR=206 D_M2SUNA=\"Handel OHG\" D_M2ART=3 D_M2ADRKEY=ADR0206\n"
    "D_M2NR=301\nD_M2NR=302\nD_M2NR=303\nD_M2NR=304\nD_M2NR=305\nD_M2NR=306\n"
    "table PAMADRBY\n"
    "D_PAB_ADRKEY=ADR0201 D_PAB_RECHTSFORM=14\n"
    "D_PAB_ADRKEY=ADR0206 D_PAB_RECHTSFORM=20\n";

std::string Zeile(const std::string& name, char art, int nummer) {
  return name + std::string(18 - name.size(), ' ') + ' ' + art + std::to_string(nummer);
}

// Fields: 1 the file's number (link transfer), 2 list, 3 second list, 4 text (first line,
// caption), 5 party number of the line, 6 the "1" field, 10 to 14 integer fields.
struct ParteienMaske {
  kvi::testing::TestOffice office{kParteien};
  CKVI_Window mask{office.Db()};
  TListBox* liste = nullptr;
  TListBox* zweite = nullptr;
  explicit ParteienMaske(int32_t akte, bool programmOrdner = true) {
    mask.AddField(1, FieldKind::Long);
    mask.AddField(2, FieldKind::List);
    mask.AddField(3, FieldKind::List);
    for (int field : {4, 5, 6}) mask.AddField(field, FieldKind::Text);
    for (int field = 10; field <= 14; ++field) mask.AddField(field, FieldKind::Long);
    mask.AddTransferDefinition({"LINK", "AKTEBET", "AKTEBETSA", {{1, "D_AB_AKTE"}}});
    mask.AddTransferDefinition({"PARTEI", "MAND2", "MAND2SA", {}});
    kvi::WriteLong(&mask, 0, 1, akte);
    liste = kvi::FieldInfo(&mask, 0, 2).List();
    zweite = kvi::FieldInfo(&mask, 0, 3).List();
    liste->AddString("alte Zeile");
    if (programmOrdner)
      office.Put("registry.txt",
                 "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Kalvinta GmbH\\Nordavel\\Options]\n"
                 "\"MappingRoot\"=sz:C:\\KVI\n");
    office.Put("KVI/BIN32/STAMM.INI",
               "[Beteilform]\r\n0=GmbH\r\n[MB Gegner]\r\nohg=Offene Handelsgesellschaft,23\r\n"
               "kg=Kommanditgesellschaft, 21 ,x\r\n");
    Journal::Instance().Clear();
  }
  int Rufen(const std::string& liste, const std::string& modus, const std::string& rolle,
            const std::string& weitere = "4,5,6") {
    const std::string args =
        "1,LINK,,0,PARTEI," + liste + "," + modus + "," + rolle + "," + weitere;
    return KaViZvMandantEinlesen(&mask, 0, args.c_str());
  }
  int32_t Zahl(int field) { return kvi::ReadLong(&mask, 0, field); }
  std::string Text(int field) { return kvi::ReadText(&mask, 0, field, 101); }
};

TEST(KaViZvMandantEinlesen, TheListOfARole) {
  struct Fall {
    const char* name;
    int32_t akte;
    const char* modus;
    const char* rolle;
    bool programmOrdner;
    std::vector<std::string> zeilen;
  } const faelle[] = {
      {"two clients",
       50,
       "1",
       "10",
       true,
       {Zeile("Müller, Anna", '1', 101), Zeile("Schmidt, Bernd und", '2', 102)}},
      // The opponent is a limited partnership: its general partner comes in under code 21.
      {"opponent and partner",
       50,
       "7",
       "20",
       true,
       {Zeile("Bau KG", '3', 201), Zeile("Bau GmbH", '3', 202)}},
      {"no program folder: no legal form", 50, "7", "20", false, {Zeile("Bau KG", '3', 201)}},
      // Every opponent's legal form counts, and a partner linked before its opponent as well
      // (before, only the first opponent's form was looked up, as the walk met it: the partner
      // of the general partnership, linked first, and that of the limited partnership were left
      // out).
      {"two opponents of two legal forms",
       53,
       "7",
       "20",
       true,
       {Zeile("Gesellschafter OHG", '1', 205), Zeile("Handel OHG", '3', 206),
        Zeile("Bau KG", '3', 201), Zeile("Bau GmbH", '3', 202)}},
      {"another role", 50, "7", "30", true, {Zeile("Zeuge", '1', 203)}},
      {"a further code equal to the role", 50, "7", "21", true, {Zeile("Bau GmbH", '3', 202)}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    ParteienMaske m(f.akte, f.programmOrdner);
    ASSERT_EQ(m.Rufen("2", f.modus, f.rolle), 0);
    EXPECT_EQ(m.liste->Items(), f.zeilen);
    EXPECT_EQ(m.liste->GetSelIndex(), 0);
    EXPECT_TRUE(m.zweite->Items().empty());
    EXPECT_TRUE(Journal::Instance().Entries().empty());
  }
}

// Exactly one party: mode 1 also adds its line to the second list, mode 2 puts the line, its
// party number and "1" into fields.
TEST(KaViZvMandantEinlesen, ExactlyOneParty) {
  const std::string zeile = Zeile("Müller, Anna", '1', 101);
  {
    ParteienMaske m(52);
    ASSERT_EQ(m.Rufen("2", "1", "10", "3"), 0);
    EXPECT_EQ(m.zweite->Items(), std::vector<std::string>{zeile});
    // Called again, and again after the first list was filled afresh: the second list takes
    // the party once.
    ASSERT_EQ(m.Rufen("2", "1", "10", "3"), 0);
    EXPECT_EQ(m.zweite->Items(), std::vector<std::string>{zeile});
    m.liste->ClearList();
    ASSERT_EQ(m.Rufen("2", "1", "10", "3"), 0);
    EXPECT_EQ(m.zweite->Items(), std::vector<std::string>{zeile});
    EXPECT_EQ(m.liste->Items(), std::vector<std::string>{zeile});
  }
  ParteienMaske m(52);
  ASSERT_EQ(m.Rufen("2", "2", "10"), 0);
  EXPECT_EQ(m.Text(4), zeile);
  EXPECT_EQ(m.Text(5), "101         ");
  EXPECT_EQ(m.Text(6), "1");
  EXPECT_EQ(m.liste->GetSelIndex(), 0);
}

// The first client or opponent: only its number, the list untouched.
TEST(KaViZvMandantEinlesen, TheFirstClientOrOpponent) {
  for (const auto& [rolle, nummer] : {std::pair{"MANDANTVOR", 101}, std::pair{"GEGNERVOR", 201}}) {
    ParteienMaske m(50);
    ASSERT_EQ(m.Rufen("10", "1", rolle), 0);
    EXPECT_EQ(m.Zahl(10), nummer) << rolle;
    EXPECT_EQ(m.liste->Items(), std::vector<std::string>{"alte Zeile"});
  }
}

TEST(KaViZvMandantEinlesen, ModeNinetyNineWritesTheFirstFiveNumbers) {
  ParteienMaske m(51);
  ASSERT_EQ(m.Rufen("10", "99", "20", "11,12,13,14"), 0);
  for (int field = 10; field <= 14; ++field) EXPECT_EQ(m.Zahl(field), 301 + field - 10);
  EXPECT_EQ(m.liste->Items(), std::vector<std::string>{"alte Zeile"});
  // The next file of a run has one client: the fields it leaves empty hold no party, not the
  // opponents of the file before (they kept 302 to 305 before).
  kvi::WriteLong(&m.mask, 0, 1, 52);
  ASSERT_EQ(m.Rufen("10", "99", "10", "11,12,13,14"), 0);
  EXPECT_EQ(m.Zahl(10), 101);
  for (int field = 11; field <= 14; ++field) EXPECT_EQ(m.Zahl(field), 0) << field;
}

// No party in mode 3: the message with the caption from the field, but not for roles "DS..." and
// "NDL-...".
TEST(KaViZvMandantEinlesen, NoPartyInModeThree) {
  for (const char* rolle : {"40", "DS", "NDL-1"}) {
    ParteienMaske m(50);
    kvi::WriteText(&m.mask, 0, 4, "Drittschuldner");
    ASSERT_EQ(m.Rufen("2", "3", rolle, "4"), 0);
    EXPECT_TRUE(m.liste->Items().empty());
    const auto& boxen = Journal::Instance().Entries();
    if (std::string(rolle) == "40") {
      ASSERT_EQ(boxen.size(), 1u);
      EXPECT_EQ(boxen[0].text, "Kein Beteiligter vorhanden");
      EXPECT_EQ(boxen[0].caption, "Drittschuldne");  // the 13 characters read
    } else {
      EXPECT_TRUE(boxen.empty()) << rolle;
    }
  }
}

TEST(KaViZvMandantEinlesen, Failures) {
  {
    ParteienMaske m(50);
    EXPECT_EQ(KaViZvMandantEinlesen(&m.mask, 0, "1,FEHLT,,0,PARTEI,2,1,10"), 1000);
    EXPECT_EQ(Journal::Instance().Entries().size(), 1u);
  }
  {
    ParteienMaske m(50);
    EXPECT_EQ(KaViZvMandantEinlesen(&m.mask, 0, "7,LINK,,0,PARTEI,2,1,10"), -1);  // no index 7
  }
  {
    ParteienMaske m(99);  // no link at or after the file
    EXPECT_EQ(m.Rufen("2", "1", "10"), -1);
  }
  {
    ParteienMaske m(50);
    m.office.Load(
        "table AKTEBET\nD_AB_AKTE=50 D_AB_PARTEI=999 D_AB_ROLLE=30 D_AB_ROLLE2=00 "
        "D_AB_ROLLE3=00\n");
    EXPECT_EQ(m.Rufen("2", "1", "30"), -1);  // a party that is missing
  }
}

}  // namespace
