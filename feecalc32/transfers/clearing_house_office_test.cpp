/*
 * Drives modes 12, 19, 20 and 21 through the exported KaViKorAnwVs, with a mask whose fields stand
 * in for the real ones. A test fills fields or loads tables, passes the mode and its items as one
 * comma-separated string, then compares the table dump, the fields and the journal. The journal,
 * the service script and the engine's faults outlive a single call, so the order of steps inside a
 * test matters. Failures in these modes show as a message or box in the journal.
 */
#include "feecalc32/transfers/clearing_house_office.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/exports.h"
#include "isamdb/status.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/clearing_house.h"
#include "officecore3/testing.h"
#include "sheetcore/sheet_line/line_testing.h"
#include "winapi/journal.h"
#include "winapi/services.h"

namespace {

using kvi::testing::Linie;

// Fixture with one mask for all modes: the item strings refer to its field numbers, so field 1
// must stay the list, 2 to 5 the texts and 6 the integer.
class ClearingHouseOffice : public kvi::testing::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    mask_.AddField(1, FieldKind::List);
    for (int f = 2; f <= 5; ++f) mask_.AddField(f, FieldKind::Text, 300);
    mask_.AddField(6, FieldKind::Long);
  }
  // Cuts a dump into its lines. Only text closed by a line feed counts, so an empty dump gives an
  // empty vector.
  std::vector<std::string> Zeilen(const std::string& dump) {
    std::vector<std::string> zeilen;
    std::size_t start = 0;
    for (std::size_t ende; (ende = dump.find('\n', start)) != std::string::npos; start = ende + 1)
      zeilen.push_back(dump.substr(start, ende - start));
    return zeilen;
  }
  // Replaces the whole list, so that a case does not inherit entries from the case before it.
  void Eintraege(const std::vector<std::string>& eintraege) {
    TListBox* liste = kvi::FieldInfo(&mask_, 0, 1).List();
    liste->ClearList();
    for (const std::string& e : eintraege) liste->AddString(e.c_str());
  }

  // The database comes from the inherited office_, which is constructed before this member.
  CKVI_Window mask_{office_.Db(), nullptr, "AnwVS"};
};

// Consecutive entries with the same columns 0-15 form a group; each group gives one record of its
// last entry: the number of columns 1-15 and the digit of column 17.
TEST_F(ClearingHouseOffice, Mode12OneRecordForEachGroup) {
  // The letter in column 0 belongs to the group but not to the number, which is read from column 1
  // on; the digit in column 17 is outside the group, so entries of one group may differ in it.
  auto eintrag = [](const char* gruppe, const char* ziffer) {
    return Linie({{0, gruppe}, {17, ziffer}}, 30);
  };
  struct Case {
    const char* name;
    std::vector<std::string> eintraege;
    std::vector<std::string> saetze;
  };
  // In the first case the second Y replaces the numbers of the first, so 202 is stored with 2. In
  // the last case the groups come as 101, 202, 101, because only neighbours merge; the expected
  // rows stand in the order of the dump, not of the inserts.
  const Case cases[] = {
      {"X, Y, Y",
       {eintrag("X            101", "1"), eintrag("Y            202", "1"),
        eintrag("Y            202", "2")},
       {"D_AW_NR=101 D_AW_ART=1 D_AW_REST=0000000000000000",
        "D_AW_NR=202 D_AW_ART=2 D_AW_REST=0000000000000000"}},
      {"X, X",
       {eintrag("X            101", "1"), eintrag("X            101", "3")},
       {"D_AW_NR=101 D_AW_ART=3 D_AW_REST=0000000000000000"}},
      {"X, Y, X: three groups",
       {eintrag("X            101", "1"), eintrag("Y            202", "1"),
        eintrag("X            101", "1")},
       {"D_AW_NR=101 D_AW_ART=1 D_AW_REST=0000000000000000",
        "D_AW_NR=101 D_AW_ART=1 D_AW_REST=0000000000000000",
        "D_AW_NR=202 D_AW_ART=1 D_AW_REST=0000000000000000"}},
  };
  for (const Case& c : cases) {
    for (const char* args : {"12,0,ANWVSAUSW,ANWVSAUSWSA,0,1", "12,1,ANWVSAUSW,ANWVSAUSWSA,0,1"}) {
      // A new office for each run: records already in the table stand for groups of the same
      // numbers, so 101/1 left by the first case would suppress an insert in the last.
      kvi::testing::TestOffice office;
      CKVI_Window mask(office.Db());
      mask.AddField(1, FieldKind::List);
      for (const std::string& e : c.eintraege)
        kvi::FieldInfo(&mask, 0, 1).List()->AddString(e.c_str());
      EXPECT_EQ(KaViKorAnwVs(&mask, 0, args), 0) << c.name;
      // Index 3 is the flag, right behind "12,".
      const bool schreiben = args[3] == '0';  // only with flag 0
      EXPECT_EQ(Zeilen(office.Dump("ANWVSAUSW")), schreiben ? c.saetze : std::vector<std::string>{})
          << c.name << " " << args;
    }
  }
  EXPECT_TRUE(kvi::Journal::Instance().Entries().empty());
}

// A group is written once: the same list again, also filled afresh, writes nothing and says so;
// a list with a new group writes that one alone, and a group that the list now holds twice (X, Y,
// X) gets its second record.
TEST_F(ClearingHouseOffice, Mode12WritesEachGroupOnce) {
  const char* args = "12,0,ANWVSAUSW,ANWVSAUSWSA,0,1";
  const std::string box =
      "Box [Systemmeldung] Die gewählten Einträge sind bereits für die Abrechnungsstelle "
      "vorgemerkt. Es wurde nichts geändert. -> OK";
  auto eintrag = [](const char* gruppe) { return Linie({{0, gruppe}, {17, "1"}}, 30); };
  const std::string x = eintrag("X            101"), y = eintrag("Y            202"),
                    z = eintrag("Z            303");
  const std::string xy =
      "D_AW_NR=101 D_AW_ART=1 D_AW_REST=0000000000000000\n"
      "D_AW_NR=202 D_AW_ART=1 D_AW_REST=0000000000000000\n";
  struct Fall {
    const char* name;
    std::vector<std::string> eintraege;
    std::string box;
    std::string danach;
  };
  // The rows build on each other in one table and must keep this order. After 101 and 202, "half
  // new" finds both and inserts only 303. In the last row the stored 101 covers the first X and
  // nothing is left for the second, so another 101 is added.
  const Fall faelle[] = {
      {"once", {x, y}, "", xy},
      {"again", {x, y}, box, xy},
      {"filled afresh, the group of two lines", {x, y, y}, box, xy},
      {"half new", {x, z, y}, "", xy + "D_AW_NR=303 D_AW_ART=1 D_AW_REST=0000000000000000\n"},
      {"X a second time",
       {x, y, x},
       "",
       "D_AW_NR=101 D_AW_ART=1 D_AW_REST=0000000000000000\n" + xy +
           "D_AW_NR=303 D_AW_ART=1 D_AW_REST=0000000000000000\n"},
  };
  for (const Fall& f : faelle) {
    Eintraege(f.eintraege);
    // Without this the box of an earlier row would count for the next one.
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(KaViKorAnwVs(&mask_, 0, args), 0) << f.name;
    EXPECT_EQ(kvi::Journal::Instance().Lines(),
              f.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{f.box})
        << f.name;
    EXPECT_EQ(office_.Dump("ANWVSAUSW"), f.danach) << f.name;
  }
}

// A failed insert reports 21004 with the table, and the records written before it go too.
TEST_F(ClearingHouseOffice, Mode12AllOrNothing) {
  Eintraege({Linie({{0, "X            101"}, {17, "1"}}, 30),
             Linie({{0, "Y            202"}, {17, "1"}}, 30)});
  // The fault is meant for the second insert, so that the record of 101 is already written when
  // 202 fails and has to be taken back with the transaction.
  office_.Db()->Engine().TestFaults().FailRecord(ISAM_INSERT, "ANWVSAUSW", ISAM_IO_ERROR, 2);
  EXPECT_EQ(KaViKorAnwVs(&mask_, 0, "12,0,ANWVSAUSW,ANWVSAUSWSA,0,1"), 0);
  EXPECT_EQ(kvi::Journal::Instance().MessageNumbers(), std::vector<int>{21004});
  EXPECT_EQ(kvi::Journal::Instance().Entries()[0].text,
            "Der Datensatz kann nicht geschrieben werden: ANWVSAUSW");
  EXPECT_TRUE(Zeilen(office_.Dump("ANWVSAUSW")).empty());
  office_.Db()->Engine().TestFaults().Clear();
}

// The first history entry of the account gets '0'; other accounts keep their marks.
TEST_F(ClearingHouseOffice, Mode19ResetsTheMarkOfAnAccount) {
  office_.Load(
      "table HISTORY\n"
      "D_HI_AUTO=1 D_HI_ACCOUNTNO=4710 D_HI_ST_AUTO=5 D_HI_ANWVS=1\n"
      "D_HI_AUTO=2 D_HI_ACCOUNTNO=4711 D_HI_ST_AUTO=7 D_HI_ANWVS=1\n"
      "D_HI_AUTO=3 D_HI_ACCOUNTNO=4711 D_HI_ST_AUTO=8 D_HI_ANWVS=1\n"
      "D_HI_AUTO=4 D_HI_ACCOUNTNO=4712 D_HI_ST_AUTO=1 D_HI_ANWVS=1\n");
  // One character for each history entry in dump order, so "1011" means that the second entry was
  // reset.
  auto marken = [&] {
    std::string m;
    for (const std::string& z : Zeilen(office_.Dump("HISTORY")))
      m += z.substr(z.find("D_HI_ANWVS=") + 11, 1);
    return m;
  };
  // The marks carry over from case to case. 4711 resets the first of its two entries. 4713 finds
  // no entry behind it. 471, filled with blanks, lands on 4710, whose account differs, so nothing
  // changes. 4712 then turns "1011" into "1010".
  struct Case {
    const char* konto;
    const char* marken;
  } cases[] = {{"4711", "1011"}, {"4713", "1011"}, {"471", "1011"}, {"4712", "1010"}};
  for (const Case& c : cases) {
    kvi::WriteText(&mask_, 0, 2, c.konto);
    EXPECT_EQ(KaViKorAnwVs(&mask_, 0, "19,HISTORY,HISTORYSA,1,2"), 0) << c.konto;
    EXPECT_EQ(marken(), c.marken) << c.konto;
  }
  kvi::WriteText(&mask_, 0, 2, "4710");
  office_.Db()->Engine().TestFaults().FailRecord(ISAM_UPDATE, "HISTORY", ISAM_IO_ERROR);
  EXPECT_EQ(KaViKorAnwVs(&mask_, 0, "19,HISTORY,HISTORYSA,1,2"), 0);
  // The journal is not cleared in this test, so the single number also shows that the four cases
  // before reported nothing.
  EXPECT_EQ(kvi::Journal::Instance().MessageNumbers(), std::vector<int>{14230});
  EXPECT_EQ(marken(), "1010");
  // Field 2 still holds 4710, but the mode ends before any update and answers 0.
  EXPECT_EQ(KaViKorAnwVs(&mask_, 0, "19,KEINE,KEINESA,1,2"), 0);  // an unknown table: nothing
  office_.Db()->Engine().TestFaults().Clear();
}

// Both cases script the same number and texts, so the differences in the fields come from the
// status alone: "1" fills the status field, "0" fills texts B and C instead.
TEST_F(ClearingHouseOffice, Mode20TheOfficesInformation) {
  struct Case {
    const char* status;
    const char* feld2;  // status field
    const char* feld4;  // text B
    const char* feld5;  // text C
  } cases[] = {{"1", "1", "", ""}, {"0", "", "gesperrt", "K4711"}};
  for (const Case& c : cases) {
    // The mode leaves the fields of the other branch untouched; without clearing, the "1" of the
    // first case would still stand in field 2 during the second.
    for (int f = 2; f <= 5; ++f) kvi::WriteText(&mask_, 0, f, "");
    kvi::ServiceScript::Instance().Answer("KVI_GetAnwVSInfo", {{"status", c.status},
                                                               {"number", "4711"},
                                                               {"a", "Kanzlei Muster"},
                                                               {"b", "gesperrt"},
                                                               {"c", "K4711"}});
    // Items 1 to 5 are the fields 2, 6, 3, 4 and 5: the integer goes to field 6, the only one of
    // that kind.
    EXPECT_EQ(KaViKorAnwVs(&mask_, 0, "20,2,6,3,4,5"), 0);
    EXPECT_EQ(kvi::ReadText(&mask_, 0, 2, 10), c.feld2) << c.status;
    EXPECT_EQ(kvi::ReadLong(&mask_, 0, 6), 4711) << c.status;
    EXPECT_EQ(kvi::ReadText(&mask_, 0, 3, 100), "Kanzlei Muster") << c.status;
    EXPECT_EQ(kvi::ReadText(&mask_, 0, 4, 100), c.feld4) << c.status;
    EXPECT_EQ(kvi::ReadText(&mask_, 0, 5, 100), c.feld5) << c.status;
  }
}

// The transfer receives the password decoded from the office record (the scripted clearing house
// checks it); the journal shows "***", and nothing of the password reaches a field or a record.
TEST_F(ClearingHouseOffice, Mode21StartsTheTransferWithTheDecodedPassword) {
  char gespeichert[81] = {};
  // Encoded here so that the record holds a value the mode can decode; if encoding fails, the rest
  // of the test has no basis.
  ASSERT_EQ(KVI_EncodeAnwVSPassword("Geheim#2025", gespeichert, sizeof gespeichert), 0);
  office_.Load(std::string("table OFFICE\nD_OF_AUTO=1 D_OF_ANWVS_PASSWORT=") + gespeichert + "\n");
  // Item 1 of the call points to field 6, so this 7 is the first argument of the service in the
  // journal line below.
  kvi::WriteLong(&mask_, 0, 6, 7);
  kvi::WriteText(&mask_, 0, 2, "C:\\AnwVS\\AT000012312_R_20120505.txt");
  kvi::ServiceScript::Instance().Answer("KVI_StartAnwVSTransfer", {{"password", "Geheim#2025"}});
  EXPECT_EQ(KaViKorAnwVs(&mask_, 0, "21,6,2"), 0);
  EXPECT_EQ(kvi::Journal::Instance().Lines(),
            std::vector<std::string>{"Dienst KVI_StartAnwVSTransfer(7, ***, "
                                     "\"C:\\AnwVS\\AT000012312_R_20120505.txt\") -> 0"});
  // The table may hold the password only in its encoded form, also after the transfer has run.
  EXPECT_EQ(office_.Dump("OFFICE").find("Geheim"), std::string::npos);

  // A stored password that does not decode is refused: the transfer does not start.
  kvi::Journal::Instance().Clear();
  office_.Load("table OFFICE\nD_OF_AUTO=1 D_OF_ANWVS_PASSWORT=" + std::string(40, 'A') + "\n");
  EXPECT_EQ(KaViKorAnwVs(&mask_, 0, "21,6,2"), 0);
  // Exactly one entry, the box, means that no service line was written; it must be asserted before
  // entry 0 is read.
  ASSERT_EQ(kvi::Journal::Instance().Entries().size(), 1u);
  EXPECT_EQ(kvi::Journal::Instance().Entries()[0].kind, kvi::JournalEntry::Kind::Box);
  EXPECT_EQ(kvi::Journal::Instance().Entries()[0].text,
            "Das gespeicherte Kennwort für die Abrechnungsstelle kann nicht gelesen werden. Die "
            "Übertragung wurde nicht gestartet.");
}

}  // namespace
