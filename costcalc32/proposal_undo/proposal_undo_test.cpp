/*
 * Runs KaViKosStornoVorschlag on the notary office that NotarBuero describes and checks the tables
 * it touches. VorschlagMaske supplies a mask on which a release of all kinds is requested; the
 * tests then zero counts, change an office value or make a single write fail. Success is read from
 * table dumps, since the result is 0 in every case, and the journal shows whether a failure was
 * reported.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "costcalc32/cancellation/notary_cancellation_testing.h"
#include "winapi/journal.h"

using namespace kvi;
using namespace kvi::testing;

namespace {

// Groups from item 14: every linked table behind its own; the time bill last with its thirteen
// further items.
constexpr const char* kVorschlagArgumente =
    "0,1,2,3,4,5,6,7,8,9,10,11,12,13,TODOJOUR,TODOJOURSA,1,PKELE,PKEINZEL,1,PGEBUE,PGEINZEL,1,"
    "STPFL,STPFLSA,4,RECHZUR,RECHZURSA,1,MAND3,MAND3SA,1,RECHMB,RECHMBSA,1,MBBEWEG,MBBEWEGSA,0,"
    "RECHRK,RECHRKSA,1,REISEKO,REISEKOSA,0,NOJAHRLI,NOJAHRLISA,0,TBTBILL,TBTBILLSA,2,"
    "TBTBILSP,TBTBILSPSA,1,TBBILSP2,TBBILSP2SA,1,TBSTASHE,TBSTASHESA,3,TBSHEET,TBSHEETSA,1,0";

// The tables whose content the failure test compares, and at the same time those in which it makes
// writes fail. Linked tables such as MAND3 belong here too, because a release changes them along
// with the table that links to them.
constexpr const char* kVorschlagTabellen[] = {
    "TODOJOUR", "PKELE",   "PGEBUE",   "STPFL",   "RECHZUR", "MAND3",    "RECHMB",  "MBBEWEG",
    "RECHRK",   "REISEKO", "NOJAHRLI", "TBTBILL", "TBSHEET", "TBSTASHE", "TBTBILSP"};

std::string Tabelle(TestOffice& office, const char* t) {
  return office.Dump(t);
}

// The proposal mask: recipient 12, invoice 0000101/09, every count 1 unless given.
struct VorschlagMaske {
  CKVI_Window mask;
  explicit VorschlagMaske(CKVI_IsamKavi* db) : mask(db) {
    // Field 3 is left out of the loop because it holds the invoice number as text.
    for (int feld = 0; feld <= 12; ++feld)
      if (feld != 3) mask.AddField(feld, FieldKind::Long);
    mask.AddField(3, FieldKind::Text, 10);
    mask.AddField(13, FieldKind::Text, 1);
    WriteLong(&mask, 0, 2, 12);
    WriteText(&mask, 0, 3, "0000101/09");
    // Activities have two counts, 4 and 6, which are added up; with 6 at 0 the count in field 4
    // alone has to release them.
    for (int feld = 4; feld <= 12; ++feld) WriteLong(&mask, 0, feld, feld == 6 ? 0 : 1);
    WriteText(&mask, 0, 13, "1");
  }
  int Verwerfen() { return KaViKosStornoVorschlag(&mask, 0, kVorschlagArgumente); }
};

TEST(KaViKosStornoVorschlag, ReleasesEveryKindThatTheMaskCounts) {
  // The travel cost of link 2 is billed by another invoice: it keeps its number, and the
  // proposal's link to it goes with the proposal (it stayed under the discarded number).
  TestOffice office(NotarBuero() +
                    "table REISEKO\nD_REKONR=32 D_REKO_AZ=4711 D_REKO_RECHNR=0000102/09\n"
                    "table RECHRK\nD_RK_AUTO=2 D_RK_RECHNR=0000101/09 D_RK_REKONR=32\n");
  VorschlagMaske m(office.Db());
  Journal::Instance().Clear();
  EXPECT_EQ(0, m.Verwerfen());
  EXPECT_TRUE(Journal::Instance().Entries().empty());
  const std::string jour = Tabelle(office, "TODOJOUR");
  // No activity may stay marked as billed, whichever record it is in.
  EXPECT_EQ(std::string::npos, jour.find("D_JOUR_PSABG=1"));
  EXPECT_NE(std::string::npos, Tabelle(office, "PKELE").find("D_PKABG=0 D_PKRECH=\"\" D_PKRDAT=-"));
  EXPECT_NE(std::string::npos, Tabelle(office, "PGEBUE").find("D_PGABG=0 D_PGRECH=\"\""));
  EXPECT_NE(std::string::npos, Tabelle(office, "STPFL").find("D_STPFLABG=0"));
  // The open amount is set anew because D_OF_EB_TOBK does not begin with '1' in this office; with
  // the value 1 the same amount stays 0,00.
  EXPECT_NE(std::string::npos, Tabelle(office, "STPFL").find("D_STPFLBREST=59,50"));
  EXPECT_TRUE(Tabelle(office, "RECHZUR").empty());
  EXPECT_EQ(std::string::npos, Tabelle(office, "MAND3").find("D_ZUORDNUNG=1"));
  // Record 2 carries the discarded invoice number and still stays, so the whole dump is compared:
  // the number alone does not decide which links go.
  EXPECT_EQ("D_RM_AUTO=2 D_RM_RECHNR=0000101/09 D_MB_IDX_MASSE=6\n", Tabelle(office, "RECHMB"));
  EXPECT_EQ("", Tabelle(office, "RECHRK"));
  const std::string reisen = Tabelle(office, "REISEKO");
  // Travel cost 31 was billed by the proposal itself, so its invoice number is emptied while its
  // amount stays.
  EXPECT_NE(std::string::npos,
            reisen.find("D_REKONR=31 D_REKO_AZ=4711 D_REKO_DATUM=- D_REKO_TEXT=\"\" "
                        "D_REKO_BETRAG=42,50 D_REKO_RECHNR=\"\""));
  EXPECT_NE(std::string::npos, reisen.find("D_REKO_RECHNR=0000102/09"));
  EXPECT_EQ(std::string::npos, Tabelle(office, "NOJAHRLI").find("0000101/09"));
  EXPECT_TRUE(Tabelle(office, "TBTBILL").empty());
  // Nothing is posted: the posting and the receivable as they were.
  EXPECT_EQ(std::string::npos, Tabelle(office, "MAND3").find("D_BUCHSTO=S"));
  EXPECT_NE(std::string::npos, Tabelle(office, "MAHN").find("0000101/09"));
}

TEST(KaViKosStornoVorschlag, LeavesAKindAloneWhoseCountIsZero) {
  struct Case {
    const char* name;
    std::vector<int> nullen;  // count fields set to 0
    const char* register_;    // field 13
    std::vector<const char*> unberuehrt;
  };
  // Each case names the zeroed counts and the tables that must then stay as they were. Activities
  // need both counts at 0, because either one releases them. The register request alone is enough
  // to start the release, and must not carry any other kind along; without it and with all counts
  // at 0 the call ends before it opens a unit of work.
  const std::vector<Case> cases = {
      {"single fees", {7}, "1", {"PGEBUE"}},
      {"activities: both counts", {4, 6}, "1", {"TODOJOUR"}},
      {"register not asked for", {}, "0", {"NOJAHRLI"}},
      {"the register request alone",
       {4, 5, 6, 7, 8, 9, 10, 11, 12},
       "1",
       {"TODOJOUR", "PKELE", "PGEBUE", "STPFL", "RECHZUR", "RECHMB", "RECHRK", "TBTBILL"}},
      {"nothing at all",
       {4, 5, 6, 7, 8, 9, 10, 11, 12},
       "0",
       {"TODOJOUR", "PKELE", "PGEBUE", "STPFL", "RECHZUR", "RECHMB", "RECHRK", "TBTBILL",
        "NOJAHRLI"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestOffice office(NotarBuero());
    // The dumps are taken before the call from the same office, so the comparison covers whole
    // tables and not just the billing marks.
    std::vector<std::string> vorher;
    for (const char* t : c.unberuehrt) vorher.push_back(Tabelle(office, t));
    VorschlagMaske m(office.Db());
    for (int feld : c.nullen) WriteLong(&m.mask, 0, feld, 0);
    WriteText(&m.mask, 0, 13, c.register_);
    EXPECT_EQ(0, m.Verwerfen());
    for (std::size_t i = 0; i < vorher.size(); ++i)
      EXPECT_TRUE(vorher[i] == Tabelle(office, c.unberuehrt[i])) << c.unberuehrt[i];
  }
}

TEST(KaViKosStornoVorschlag, KeepsTheRestsOfDisbursementsWhenTheBookkeepingDoes) {
  // With D_OF_EB_TOBK=1 the bookkeeping keeps the open amounts: the disbursement is released, but
  // its rest stays 0,00 instead of rising to 59,50.
  TestOffice office(NotarBuero() + "table BUERO\nD_OF_EB_TOBK=1\n");
  VorschlagMaske m(office.Db());
  EXPECT_EQ(0, m.Verwerfen());
  EXPECT_NE(std::string::npos, Tabelle(office, "STPFL").find("D_STPFLABG=0"));
  EXPECT_NE(std::string::npos, Tabelle(office, "STPFL").find("D_STPFLBREST=0,00"));
}

// Tries each write position in turn: for each table and kind of write, the first is made to fail,
// then the second, and so on until the call no longer reaches the position.
TEST(KaViKosStornoVorschlag, LeavesEveryTableAsBeforeWhenAnyWriteFails) {
  auto stand = [](TestOffice& office) {
    std::string s;
    for (const char* t : kVorschlagTabellen) s += office.Dump(t);
    return s;
  };
  int stellen = 0;
  for (const char* tabelle : kVorschlagTabellen)
    for (int operation : {ISAM_INSERT, ISAM_UPDATE, ISAM_DELETE})
      for (int at = 1;; ++at) {
        // Each position needs a fresh office, since the run that ends a series succeeds and
        // changes the tables.
        TestOffice office(NotarBuero());
        const std::string vorher = stand(office);
        isam::Faults& faults = office.Db()->Engine().TestFaults();
        faults.FailRecord(operation, tabelle, ISAM_IO_ERROR, at);
        VorschlagMaske m(office.Db());
        Journal::Instance().Clear();
        EXPECT_EQ(0, m.Verwerfen());
        // A fault still armed was never reached. With two deletes in a table, at = 1 and 2 fire
        // and at = 3 stays armed: the release went through, so the checks below do not apply and
        // the series ends here.
        if (faults.Armed()) break;
        ++stellen;
        SCOPED_TRACE(std::string(tabelle) + " " + std::to_string(operation) + " #" +
                     std::to_string(at));
        EXPECT_TRUE(vorher == stand(office));
        // The failure, then that nothing was undone.
        ASSERT_EQ(2u, Journal::Instance().Entries().size());
        EXPECT_EQ(
            "Die Rücknahme des Rechnungsvorschlags 0000101/09 ist gescheitert; es wurde "
            "nichts zurückgenommen.",
            Journal::Instance().Entries().back().text);
      }
  // Guards against an empty pass: if no fault fired, the loops would end without having checked
  // anything.
  EXPECT_GT(stellen, 20);
}

}  // namespace
