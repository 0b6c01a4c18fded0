#include "feecalc32/time_billing/time_bill_split.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "feecalc32/testing/record_testing.h"

using namespace kvi;
using kvi::testing::BillingOffice;

namespace {

// Sales users 1 to 3 with their cost centres and lawyer codes, owners 11 to 13 with theirs; a
// split of another time bill is already stored.
const char* const kBenutzer =
    "table USER\n"
    "D_US_AUTO=1 D_US_KOSTST=K0001 D_US_RAEKZ=AAA\n"
    "D_US_AUTO=2 D_US_KOSTST=K0002 D_US_RAEKZ=BBB\n"
    "D_US_AUTO=3 D_US_KOSTST=K0003 D_US_RAEKZ=CCC\n"
    "D_US_AUTO=11 D_US_KOSTST=E0011\n"
    "D_US_AUTO=12 D_US_KOSTST=E0012\n"
    "D_US_AUTO=13 D_US_KOSTST=E0013\n"
    "table TBTBILSP\n"
    "D_TBTS_AUTO=1 D_TBTS_TBTB_AUTO=4 D_TBTS_US_AUTO=2 D_TBTS_WANTEIL=10\n"
    "table TBBILSP2\n"
    "D_TBS2_AUTO=1 D_TBS2_TBTS_AUTO=1 D_TBS2_US_AUTO=12 D_TBS2_WANTEIL=10\n";

// An office with the users and the split tables.
struct Buero {
  BillingOffice office{
      kBenutzer, {"BUERO", "USER", "TBTBILSP", "TBBILSP2"}, "feecalc32/testing/records"};
  CKVI_Window mask{office.Db()};

  // Splits time bill 9: sales users A (1), B (2), A, C (3), A with owners 11, 12, 12, 13, 11.
  int Aufteilen(double netto) {
    const std::vector<int32_t> eigner = {11, 12, 12, 13, 11};
    const std::vector<double> betraege = {100, 50, 60, 30, 40};
    const std::vector<int32_t> umsatz = {1, 2, 1, 3, 1};
    return ZeitRechnungAufteilen(&mask, "TBTBILSP", "TBTBILSPSA", 0, "TBBILSP2", "TBBILSP2SA", 0, 9,
                                 5, eigner, betraege, umsatz, netto);
  }
  std::string Dump(const char* table) { return office.Dump(table); }
};

// The dump lines of the records: the split of time bill 4 that was there before, then those of
// time bill 9 (A 200 = 66,67 %, B 50 = 16,67 %, C 30 = 10 % of 300), and the owner records (A:
// owner 11 with 140, owner 12 with 60; B: 12 with 50; C: 13 with 30).
const std::string kAlt =
    "D_TBTS_AUTO=1 D_TBTS_TBTB_AUTO=4 D_TBTS_US_AUTO=2 D_TBTS_RAEKZ=\"\" D_TBTS_KOSTST=\"\" "
    "D_TBTS_WANTEIL=10,00 D_TBTS_PANTEIL=0,00\n";
std::string SplitZeile(int nummer, int benutzer, const char* kuerzel, const char* betrag,
                       const char* prozent) {
  return "D_TBTS_AUTO=" + std::to_string(nummer) +
         " D_TBTS_TBTB_AUTO=9 D_TBTS_US_AUTO=" + std::to_string(benutzer) +
         " D_TBTS_RAEKZ=" + kuerzel + " D_TBTS_KOSTST=K000" + std::to_string(benutzer) +
         " D_TBTS_WANTEIL=" + betrag + " D_TBTS_PANTEIL=" + prozent + "\n";
}
const std::string kAltEigner =
    "D_TBS2_AUTO=1 D_TBS2_TBTS_AUTO=1 D_TBS2_US_AUTO=12 D_TBS2_KOSTST=\"\" D_TBS2_WANTEIL=10,00 "
    "D_TBS2_PANTEIL=0,00\n";
std::string EignerZeile(int nummer, int split, int eigner, const char* betrag,
                        const char* prozent) {
  return "D_TBS2_AUTO=" + std::to_string(nummer) + " D_TBS2_TBTS_AUTO=" + std::to_string(split) +
         " D_TBS2_US_AUTO=" + std::to_string(eigner) + " D_TBS2_KOSTST=E00" +
         std::to_string(eigner) + " D_TBS2_WANTEIL=" + betrag + " D_TBS2_PANTEIL=" + prozent + "\n";
}

// A net share of 0 gives percentage 0 everywhere.
TEST(Split, SalesUsersAndOwnersInTheOrderOfTheirFirstAppearance) {
  struct Case {
    double netto;
    std::vector<const char*> prozente;  // A, B, C; owners 11 and 12 of A, 12 of B, 13 of C
  };
  const std::vector<Case> cases = {
      {300, {"66,67", "16,67", "10,00", "46,67", "20,00", "16,67", "10,00"}},
      {0, {"0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"}},
  };
  for (const Case& c : cases) {
    Buero split;
    ASSERT_EQ(split.Aufteilen(c.netto), 0) << c.netto;
    EXPECT_TRUE(Journal::Instance().Entries().empty()) << c.netto;
    const auto& p = c.prozente;
    EXPECT_EQ(split.Dump("TBTBILSP"), kAlt + SplitZeile(2, 1, "AAA", "200,00", p[0]) +
                                          SplitZeile(3, 2, "BBB", "50,00", p[1]) +
                                          SplitZeile(4, 3, "CCC", "30,00", p[2]))
        << c.netto;
    EXPECT_EQ(split.Dump("TBBILSP2"), kAltEigner + EignerZeile(2, 2, 11, "140,00", p[3]) +
                                          EignerZeile(3, 2, 12, "60,00", p[4]) +
                                          EignerZeile(4, 3, 12, "50,00", p[5]) +
                                          EignerZeile(5, 4, 13, "30,00", p[6]))
        << c.netto;
  }
}

// Entries of one sales user and one owner give one split record and one owner record. The split
// record holds the group's amount and percentage as they are; the owner record the owner's
// amount rounded to cents, and its percentage of that rounded amount.
TEST(Split, TheOwnersAmountIsRoundedBeforeItsPercentage) {
  Buero b;
  const std::vector<int32_t> eigner = {11, 11};
  const std::vector<double> betraege = {0.1, 0.025};
  const std::vector<int32_t> umsatz = {1, 1};
  ASSERT_EQ(ZeitRechnungAufteilen(&b.mask, "TBTBILSP", "TBTBILSPSA", 0, "TBBILSP2", "TBBILSP2SA", 0,
                                  9, 2, eigner, betraege, umsatz, 10),
            0);
  // The split of time bill 4 that was there, and one record each of time bill 9.
  EXPECT_EQ(b.office.Records("TBTBILSP").size(), 2u);
  EXPECT_EQ(b.office.Records("TBBILSP2").size(), 2u);
  auto wert = [&](const char* table, int offset) {
    double v = 0;
    const std::string satz = b.office.RecordBytes(table).back();
    std::memcpy(&v, satz.data() + offset, sizeof v);
    return v;
  };
  EXPECT_DOUBLE_EQ(wert("TBTBILSP", 20), 0.125);  // D_TBTS_WANTEIL
  EXPECT_DOUBLE_EQ(wert("TBTBILSP", 28), 1.25);   // D_TBTS_PANTEIL
  EXPECT_DOUBLE_EQ(wert("TBBILSP2", 17), 0.13);   // D_TBS2_WANTEIL
  EXPECT_DOUBLE_EQ(wert("TBBILSP2", 25), 1.3);    // D_TBS2_PANTEIL
}

TEST(Split, NoPositionsWriteNothing) {
  Buero b;
  const std::string vorher = b.Dump("TBTBILSP") + b.Dump("TBBILSP2");
  EXPECT_EQ(ZeitRechnungAufteilen(&b.mask, "TBTBILSP", "TBTBILSPSA", 0, "TBBILSP2", "TBBILSP2SA", 0,
                                  9, 0, {}, {}, {}, 300),
            0);
  EXPECT_EQ(b.Dump("TBTBILSP") + b.Dump("TBBILSP2"), vorher);
}

// A record that can not be inserted is reported (21004 naming its table): a split record gets no
// owner records and the next sales user goes on; an owner record ends the owners of its sales
// user. The split is one step: taken back whole, also inside the caller's transaction (to the
// point where the call began).
TEST(Split, AFailedInsertIsReportedAndTakesTheSplitBack) {
  struct Case {
    const char* name;
    const char* table;
    int at;
    bool imAufrufer;
    std::string splits;
    std::string eigner;
  };
  const std::vector<Case> cases = {
      {"split record of A", "TBTBILSP", 1, false, kAlt, kAltEigner},
      {"split record of A, caller's transaction", "TBTBILSP", 1, true, kAlt, kAltEigner},
      {"first owner of A", "TBBILSP2", 1, false, kAlt, kAltEigner},
      {"first owner of A, caller's transaction", "TBBILSP2", 1, true, kAlt, kAltEigner},
  };
  for (const Case& c : cases) {
    Buero b;
    if (c.imAufrufer) {
      ASSERT_EQ(b.mask.KVI_StartTransaction(), 0);
    }
    b.office.Db()->Engine().TestFaults().FailRecord(ISAM_INSERT, c.table, ISAM_IO_ERROR, c.at);
    EXPECT_EQ(b.Aufteilen(300), 1000) << c.name;
    EXPECT_EQ(Journal::Instance().Lines(),
              std::vector<std::string>{std::string("Meldung 21004: Der Datensatz kann nicht "
                                                   "geschrieben werden: ") +
                                       c.table})
        << c.name;
    EXPECT_EQ(b.Dump("TBTBILSP"), c.splits) << c.name;
    EXPECT_EQ(b.Dump("TBBILSP2"), c.eigner) << c.name;
    if (c.imAufrufer) b.mask.KVI_AbortTransaction();
  }
}

// The split record alone: the number the database gave it (1000 is one like any other), or -1
// after a reported failure, which no split record can have.
TEST(Split, ASplitRecordAnswersItsNumberOrMinus1) {
  Buero b;
  b.office.Load("table TBTBILSP\nD_TBTS_AUTO=999 D_TBTS_TBTB_AUTO=4\n");
  EXPECT_EQ(AufteilungSchreiben(&b.mask, "TBTBILSP", "TBTBILSPSA", 0, 9, 1, 200, 66.67), 1000);
  EXPECT_TRUE(Journal::Instance().Entries().empty());
  const std::string vorher = b.Dump("TBTBILSP");
  b.office.Db()->Engine().TestFaults().FailRecord(ISAM_INSERT, "TBTBILSP", ISAM_IO_ERROR);
  EXPECT_EQ(AufteilungSchreiben(&b.mask, "TBTBILSP", "TBTBILSPSA", 0, 9, 1, 200, 66.67),
            kAufteilungFehlt);
  EXPECT_EQ(Journal::Instance().MessageNumbers(), std::vector<int>{21004});
  EXPECT_EQ(b.Dump("TBTBILSP"), vorher);
}

}  // namespace
