/*
 * Runs KaViKosVorschlag on a small office database and compares the BETVORS records with what the
 * call should leave. A test loads kBuero into a TestOffice, fills the mask fields that the
 * argument string numbers, and reads the table back through Saetze, so a surplus record shows as
 * well as a missing one. The calls are expected to return 0 even when they refuse or fail, so
 * table and journal together tell the outcomes apart. At the end two scenes, one per source of
 * participants, go through RunTakingCases to check repeated calls.
 */
#include "costcalc32/proposal_records/proposal_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "costcalc32/exports.h"
#include "isamdb/engine.h"
#include "officecore3/carried.h"
#include "officecore3/testing.h"
#include "sheetcore/sheet_line/taken_once_testing.h"
#include "winapi/journal.h"

using namespace kvi;
using namespace kvi::testing;

namespace {

// Number 7 has two assignments with one of number 8 between them, and proposal 5 has two records
// around the one of proposal 6. A copy or delete therefore has to pick its records by number, and
// has a second write that can fail after the first.
constexpr const char* kBuero =
    "table HONOZUGS\n"
    "D_HOZUGS_AUTO=1 D_HOZUGS_NR=7 D_HOZUGS_BETEI=21 D_HOZUGS_RECHNR=0000101/09\n"
    "D_HOZUGS_AUTO=2 D_HOZUGS_NR=8 D_HOZUGS_BETEI=22 D_HOZUGS_RECHNR=0000102/09\n"
    "D_HOZUGS_AUTO=3 D_HOZUGS_NR=7 D_HOZUGS_BETEI=23 D_HOZUGS_RECHNR=0000101/09\n"
    "table BETVORS\n"
    "D_BV_AUTO=1 D_BV_VORSCHLAG=5 D_BV_BETEI=31 D_BV_RECHNR=0000099/09\n"
    "D_BV_AUTO=2 D_BV_VORSCHLAG=6 D_BV_BETEI=32 D_BV_RECHNR=0000098/09\n"
    "D_BV_AUTO=3 D_BV_VORSCHLAG=5 D_BV_BETEI=33 D_BV_RECHNR=0000099/09\n";

// The proposal records as "proposal participant number", in key order.
std::vector<std::string> Saetze(TestOffice& office) {
  std::vector<std::string> saetze;
  const std::string dump = office.Dump("BETVORS");
  for (std::size_t start = 0; start < dump.size();) {
    // Each record must end in a newline: without one ende would be npos, ende + 1 would wrap to 0
    // and the loop would start over.
    std::size_t ende = dump.find('\n', start);
    const std::string z = dump.substr(start, ende - start);
    auto feld = [&](const std::string& name) {
      const std::size_t at = z.find(name + "=") + name.size() + 1;
      // For the last field of a line no blank follows; npos - at is then a huge count, which
      // substr cuts to the end of the line.
      return z.substr(at, z.find(' ', at) - at);
    };
    saetze.push_back(feld("D_BV_VORSCHLAG") + " " + feld("D_BV_BETEI") + " " + feld("D_BV_RECHNR"));
    start = ende + 1;
  }
  return saetze;
}

// The mask that the argument strings refer to. Fields 10 to 13 are integers whose meaning changes
// with the sub-function: 10 is the list count in 0, the source number in 1 and the proposal in 2.
// Field 14 holds the ten characters of an invoice number such as 0000200/09.
struct VorschlagsSatzMaske {
  CKVI_Window mask;
  explicit VorschlagsSatzMaske(CKVI_IsamKavi* db) : mask(db) {
    for (int feld : {10, 11, 12, 13}) mask.AddField(feld, FieldKind::Long);
    mask.AddField(14, FieldKind::Text, 10);
  }
  int Rufen(const std::string& args) { return KaViKosVorschlag(&mask, 0, args.c_str()); }
};

// What kBuero holds before a call, ordered by proposal and not by the records' own numbers 1, 2,
// 3. The tests write to proposal 9, which sorts behind 5 and 6, so expected records can simply be
// appended.
const std::vector<std::string> kVorher = {"5 31 0000099/09", "5 33 0000099/09", "6 32 0000098/09"};

TEST(KaViKosVorschlag, WritesTheRecordsOfAListLeavingOneParticipantOut) {
  struct Case {
    const char* name;
    std::vector<int32_t> liste;
    int32_t anzahl;
    int32_t ohne;
    std::vector<std::string> neu;  // records of proposal 9
    // True when the call must leave one journal entry; its result is 0 either way.
    bool abgelehnt;
  };
  // Leaving out goes by value, not by position: {41, 42, 42} without 42 leaves 41 alone. A count
  // of 0 is a silent no-op although the list has an entry, while a count of 2 for a list of one is
  // refused and writes not even participant 41.
  const std::vector<Case> cases = {
      {"three, one left out", {41, 42, 43}, 3, 42, {"9 41 0000200/09", "9 43 0000200/09"}, false},
      {"the one left out twice", {41, 42, 42}, 3, 42, {"9 41 0000200/09"}, false},
      {"count 0", {41}, 0, 0, {}, false},
      {"count beyond the list", {41}, 2, 0, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestOffice office(kBuero);
    VorschlagsSatzMaske m(office.Db());
    // The list itself does not fit an integer field; field 11 carries a handle to it, which the
    // test releases at the end of the case.
    const int32_t handle = Carry(CarriedArray<int32_t>(c.liste));
    WriteLong(&m.mask, 0, 10, c.anzahl);
    WriteLong(&m.mask, 0, 11, handle);
    WriteLong(&m.mask, 0, 12, c.ohne);
    WriteLong(&m.mask, 0, 13, 9);
    WriteText(&m.mask, 0, 14, "0000200/09");
    // The journal is shared by the whole process, so entries left by an earlier case would falsify
    // the count below.
    Journal::Instance().Clear();
    EXPECT_EQ(0, m.Rufen("0,BETVORS,BETVORSSA,0,10,11,12,13,14"));
    std::vector<std::string> erwartet = kVorher;
    erwartet.insert(erwartet.end(), c.neu.begin(), c.neu.end());
    EXPECT_EQ(erwartet, Saetze(office));
    EXPECT_EQ(c.abgelehnt ? 1u : 0u, Journal::Instance().Entries().size());
    ReleaseCarried(handle);
  }
}

TEST(KaViKosVorschlag, CopiesTheAssignmentsOfOneNumberAndDeletesOneProposal) {
  TestOffice office(kBuero);
  VorschlagsSatzMaske m(office.Db());
  WriteLong(&m.mask, 0, 10, 7);
  WriteLong(&m.mask, 0, 11, 9);
  // Assignments 1 and 3 have number 7, so participants 21 and 23 go to proposal 9. Their invoice
  // number 0000101/09 comes from the assignments, as no field for it is passed.
  EXPECT_EQ(0, m.Rufen("1,BETVORS,BETVORSSA,0,10,11"));
  std::vector<std::string> erwartet = kVorher;
  erwartet.push_back("9 21 0000101/09");
  erwartet.push_back("9 23 0000101/09");
  EXPECT_EQ(erwartet, Saetze(office));

  // Field 10 now names the proposal to delete. The office is the same, so the two copied records
  // must survive the deletion of proposal 5.
  WriteLong(&m.mask, 0, 10, 5);
  EXPECT_EQ(0, m.Rufen("2,BETVORS,BETVORSSA,0,10"));
  EXPECT_EQ((std::vector<std::string>{"6 32 0000098/09", "9 21 0000101/09", "9 23 0000101/09"}),
            Saetze(office));
  EXPECT_EQ(0, m.Rufen("3,BETVORS,BETVORSSA,0,10"));  // no such sub-function
}

// A key that does not order the records by the proposal number (key 1 of BETVORS orders them by
// their own number) would find none of the participants a proposal lists: every call wrote them
// again. Each sub-function refuses such a key before it writes or deletes anything.
TEST(KaViKosVorschlag, AKeyThatDoesNotOrderByTheProposalIsRefused) {
  const std::string box =
      "Der Schlüssel 1 der Tabelle BETVORS ordnet die Sätze nicht nach der Nummer des "
      "Vorschlags: unter ihm fände der Aufruf die Beteiligten des Vorschlags nicht. Es wurde "
      "nichts geändert.";
  for (const char* args : {"0,BETVORS,BETVORSSA,1,10,11,12,13,14", "1,BETVORS,BETVORSSA,1,10,11",
                           "2,BETVORS,BETVORSSA,1,10"}) {
    SCOPED_TRACE(args);
    TestOffice office(kBuero);
    VorschlagsSatzMaske m(office.Db());
    // Participant 31 is already in proposal 5 and 41 is not, so a call that went ahead would have
    // a record to write.
    const int32_t handle = Carry(CarriedArray<int32_t>({31, 41}));
    // Sub-function 0 needs the list count 2 here; the other two read a number. HONOZUGS has no
    // assignment of number 5, so sub-function 1 must refuse the key even with nothing to copy,
    // whereas sub-function 2 would have two records to delete.
    WriteLong(&m.mask, 0, 10, args[0] == '0' ? 2 : 5);
    WriteLong(&m.mask, 0, 11, args[0] == '0' ? handle : 5);
    WriteLong(&m.mask, 0, 13, 5);
    WriteText(&m.mask, 0, 14, "0000099/09");
    Journal::Instance().Clear();
    EXPECT_EQ(0, m.Rufen(args));
    EXPECT_EQ(kVorher, Saetze(office));
    ASSERT_EQ(1u, Journal::Instance().Entries().size());
    EXPECT_EQ(box, Journal::Instance().Entries()[0].text);
    ReleaseCarried(handle);
  }
}

// Checks that a call is one unit of work: the first record is already written or deleted when the
// second fails, and it must be undone too.
TEST(KaViKosVorschlag, WritesOrDeletesNothingWhenAWriteFails) {
  struct Case {
    const char* name;
    int operation;
    std::string args;
  };
  const std::vector<Case> cases = {
      {"insert", ISAM_INSERT, "1,BETVORS,BETVORSSA,0,10,11"},
      {"delete", ISAM_DELETE, "2,BETVORS,BETVORSSA,0,12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestOffice office(kBuero);
    VorschlagsSatzMaske m(office.Db());
    WriteLong(&m.mask, 0, 10, 7);
    WriteLong(&m.mask, 0, 11, 9);
    // The delete case reads its proposal from field 12, because field 10 holds the source number 7
    // of the insert case.
    WriteLong(&m.mask, 0, 12, 5);
    // The 2 lets the first matching write pass and fails the second. Both cases reach it: number 7
    // has two assignments and proposal 5 two records.
    office.Db()->Engine().TestFaults().FailRecord(c.operation, "BETVORS", ISAM_IO_ERROR, 2);
    Journal::Instance().Clear();
    EXPECT_EQ(0, m.Rufen(c.args));
    EXPECT_EQ(kVorher, Saetze(office));
    ASSERT_EQ(1u, Journal::Instance().Entries().size());
  }
}

// Sub-functions 0 and 1 list each participant of a proposal once, found by proposal and
// participant: called again, also with the list handed over afresh, they write nothing and say
// so; a new participant is written alone.
struct VorschlagAusListe : kvi::testing::TakingScene {
  TestOffice office{kBuero};
  VorschlagsSatzMaske m{office.Db()};
  // Participant 21 stands twice, so the first call must also recognise a record that it has just
  // written itself.
  std::vector<int32_t> liste = {21, 23, 21};
  VorschlagAusListe() {
    // No participant is left out in this scene.
    WriteLong(&m.mask, 0, 12, 0);
    WriteLong(&m.mask, 0, 13, 9);
    WriteText(&m.mask, 0, 14, "0000200/09");
    RefillList();
  }
  // Count and list are set together, since a count beyond the list is refused. The fresh handle
  // makes a repeated call depend on the records in the table and not on a list already used.
  void RefillList() override {
    WriteLong(&m.mask, 0, 10, static_cast<int32_t>(liste.size()));
    ReplaceFieldObject(&m.mask, 0, 11, Carry(CarriedArray<int32_t>(liste)));
  }
  int Call() override { return m.Rufen("0,BETVORS,BETVORSSA,0,10,11,12,13,14"); }
  void CheckFirst() override {
    std::vector<std::string> erwartet = kVorher;
    erwartet.insert(erwartet.end(), {"9 21 0000200/09", "9 23 0000200/09"});
    EXPECT_EQ(erwartet, Saetze(office));
  }
  kvi::testing::Stand State() override { return Saetze(office); }
  bool SelectNewItem() override {
    // 24 stands between two participants already listed, so the call must skip 21, go on to write
    // 24 and skip 23.
    liste = {21, 24, 23};
    RefillList();
    return true;
  }
  void CheckNewItem(const kvi::testing::Stand& vorher,
                    const kvi::testing::Stand& nachher) override {
    kvi::testing::Stand erwartet = vorher;
    // 24 sorts behind 21 and 23 within proposal 9, the highest proposal, so the new record comes
    // last.
    erwartet.push_back("9 24 0000200/09");
    EXPECT_EQ(erwartet, nachher);
  }
};

struct VorschlagAusZuordnungen : kvi::testing::TakingScene {
  TestOffice office{kBuero};
  VorschlagsSatzMaske m{office.Db()};
  VorschlagAusZuordnungen() {
    WriteLong(&m.mask, 0, 10, 7);
    WriteLong(&m.mask, 0, 11, 9);
  }
  // Nothing to refill: the participants come from HONOZUGS, which a call does not use up.
  void RefillList() override {}
  int Call() override { return m.Rufen("1,BETVORS,BETVORSSA,0,10,11"); }
  void CheckFirst() override {
    std::vector<std::string> erwartet = kVorher;
    erwartet.insert(erwartet.end(), {"9 21 0000101/09", "9 23 0000101/09"});
    EXPECT_EQ(erwartet, Saetze(office));
  }
  kvi::testing::Stand State() override { return Saetze(office); }
  // Participant 24 assigned to number 7 meanwhile.
  bool SelectNewItem() override {
    office.Load(
        "table HONOZUGS\nD_HOZUGS_AUTO=4 D_HOZUGS_NR=7 D_HOZUGS_BETEI=24 "
        "D_HOZUGS_RECHNR=0000101/09\n");
    return true;
  }
  void CheckNewItem(const kvi::testing::Stand& vorher,
                    const kvi::testing::Stand& nachher) override {
    kvi::testing::Stand erwartet = vorher;
    erwartet.push_back("9 24 0000101/09");
    EXPECT_EQ(erwartet, nachher);
  }
};

// Both sources must give the same message on a repeated call, as the check looks at the proposal's
// records and not at where the participants came from.
TEST(KaViKosVorschlag, EachParticipantOfAProposalOnce) {
  const std::string box =
      NothingNewBox("Die Beteiligten stehen bereits im Vorschlag 9. Es wurde nichts geändert.");
  RunTakingCases({{"from the list", MakeScene<VorschlagAusListe>(), box},
                  {"from the assignments", MakeScene<VorschlagAusZuordnungen>(), box}});
}

}  // namespace
