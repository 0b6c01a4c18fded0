/*
 * Runs the time-bill exports against small tables described as text and checks three things after
 * the calls: the value returned, the messages in the journal and the fields left in the records.
 * Most tests are tables of cases, and each case builds a new office, so no case sees what another
 * one wrote. The fixture class pins clock, user and workstation, which the stamps are taken from,
 * and the expected stamps rest on these values. Bills and entries come first, then the sales
 * statistics with their own driver, then the deletion of splits on two levels.
 */
#include "feecalc32/time_billing/time_bill_updates.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "feecalc32/testing/record_testing.h"

using namespace kvi;
using kvi::testing::BillingOffice;
using kvi::testing::FelderPruefen;
using kvi::testing::SatzWerte;

namespace {

using namespace std::chrono;

// With this value the stamps take their date from the pinned clock, so the cases that leave the
// day out expect 14.03.2026.
constexpr unsigned short kHeute = 0xFFFF;

// Today is 14.03.2026, 10:30; the user number 7 signs on at workstation PLATZ3.
class TimeBillTest : public ::testing::Test {
 protected:
  // User, workstation and day differ from the old billing stamp in the fixture (user 2,
  // ALTERPLATZ, 02.01.2026). A stamp field that an update forgets therefore shows up as a wrong
  // value instead of matching by chance.
  void SetUp() override {
    SetClock(local_days{2026y / March / 14} + 10h + 30min);
    CurrentSession().userNumber = 7;
    CurrentSession().workstation = "PLATZ3";
  }
  // Clock and session outlive the test object, so both are set back here; otherwise later tests in
  // the same program would run as user 7 on a fixed day.
  void TearDown() override {
    ResetClock();
    CurrentSession().userNumber = 1;
    CurrentSession().workstation = "WS01";
  }
};

// Takes day, month, year in this order and gives the day number that UpdateFile expects in `day`.
// Tag(1, 3, 2026) is 01.03.2026.
unsigned short Tag(int d, int m, int y) {
  return KVI_Datum().KVI_DateToJulian(d, m, y);
}

// The records start with values the updates have to replace or leave alone. Bill 1 has status 0
// but a complete old billing stamp, so both clearing and overwriting can be seen. Its invoice
// number has ten characters, which makes a remainder visible when a shorter one is written over
// it. Entry 12 has a recorded amount of 0, the edge case for the billed unit. The highest bill
// number is 2, and the insert test relies on that. A backslash at the end of a line continues the
// same record.
const char* kBills =
    "table BUERO\nD_OF_TB_ACC_ADJUST=J\n"
    "table TBTBILL\n"
    "D_TBTB_AUTO=1 D_TBTB_DESC=Beratung D_TBTB_STATUS=0 D_TBTB_WORKSTATE=3 D_TBTB_AB_USER=2 \\\n"
    "  D_TBTB_AB_RECHNR=9999999/99 D_TBTB_AB_TYP=2 D_TBTB_AB_ABTRET=X D_TBTB_FUT_AUTO=5 \\\n"
    "  D_TBTB_AB_WKSID=ALTERPLATZ D_TBTB_AB_DATE=02.01.2026 D_TBTB_AB_TIME=08:00\n"
    "D_TBTB_AUTO=2 D_TBTB_DESC=Vertrag D_TBTB_STATUS=1 D_TBTB_AB_RECHNR=0000001/26\n"
    "table TBSHEET\n"
    "D_TBSH_AUTO=11 D_TBSH_AMOUNT=200 D_TBSH_OWNER_USER=3 D_TBSH_UMSATZ_USER=4 D_TBSH_STATUS=8 \\\n"
    "  D_TBSH_TBTB_AUTO=1 D_TBSH_AB_AMOUNT=180 D_TBSH_AB_PERCENT=90 D_TBSH_AB_UNIT=0,9 \\\n"
    "  D_TBSH_BI_DATE=01.03.2026 D_TBSH_BI_TIME=09:15 D_TBSH_WORKSTATE=1\n"
    "D_TBSH_AUTO=12 D_TBSH_AMOUNT=0 D_TBSH_OWNER_USER=5 D_TBSH_UMSATZ_USER=5\n"
    "D_TBSH_AUTO=13 D_TBSH_AMOUNT=80 D_TBSH_OWNER_USER=6 D_TBSH_UMSATZ_USER=3\n";

// The names carry no table prefix, because FelderPruefen is given it separately. One list thus
// serves D_TBTB_ and D_TBSH_ records alike.
const SatzWerte kStempelHeute = {{"CH_USER", "7"},
                                 {"CH_DATE", "14.03.2026"},
                                 {"CH_TIME", "10:30:00,00"},
                                 {"CH_WKSID", "PLATZ3"}};

// Shortens the long parameter list to what the single-record modes need: the record definition
// follows from the table name, the key number is 0, and description, matter numbers and fee law
// stay empty. Counter and arrays are null, so the mode 6 cases called through here also require
// that UpdateFile works without them.
int Rufen(CKVI_Window& mask, const char* table, int mode, int nummer, const char* rechnr = "",
          unsigned short tag = kHeute, const char* marke = "", int zahl = 0, double betrag = 0,
          double prozent = 0) {
  return UpdateFile(&mask, table, table == std::string("TBSHEET") ? "TBSHEETSA" : "TBTBILLSA", 0,
                    mode, nummer, rechnr, tag, marke, zahl, "", 0, 0.0, "", betrag, prozent,
                    nullptr, nullptr, nullptr, nullptr, nullptr);
}

// Every mode on a time bill or time-sheet entry: what stands in the record afterwards, with the
// change stamp of today in every case.
TEST_F(TimeBillTest, EveryModeWritesItsFieldsAndTheChangeStamp) {
  // The defaults repeat those of Rufen, so a case names only what its mode uses. Designated
  // initializers have to follow the order of declaration, so moving a member here means reordering
  // the cases.
  struct Case {
    const char* name;
    const char* table;
    int mode;
    int nummer;
    const char* rechnr = "";
    unsigned short tag = kHeute;
    const char* marke = "";
    int zahl = 0;
    double betrag = 0, prozent = 0;
    SatzWerte expected;
  };
  // Each case lists only the fields that matter for its mode, including some that have to stay as
  // they were, such as STATUS in mode 4. The two mode 6 cases fix how the billed unit comes about:
  // entry 13 was recorded with 80 and is billed with 60, and 60 / 80 gives 0,75. Entry 12 was
  // recorded with 0, where this quotient does not exist; 0 is expected although the percentage
  // passed is 100, so the unit must not be taken from the percentage.
  const std::vector<Case> cases = {
      {.name = "1 today",
       .table = "TBTBILL",
       .mode = 1,
       .nummer = 1,
       .rechnr = "0000123/26",
       .marke = "1",
       .expected = {{"STATUS", "1"},
                    {"AB_USER", "7"},
                    {"AB_DATE", "14.03.2026"},
                    {"AB_TIME", "10:30:00,00"},
                    {"AB_WKSID", "PLATZ3"},
                    {"AB_RECHNR", "0000123/26"},
                    {"AB_TYP", "1"},
                    {"AB_ABTRET", "1"}}},
      // A shorter invoice number leaves nothing of the old one; no assignment mark: unchanged.
      {.name = "1 given day",
       .table = "TBTBILL",
       .mode = 1,
       .nummer = 1,
       .rechnr = "123",
       .tag = Tag(1, 3, 2026),
       .marke = "0",
       .expected = {{"AB_DATE", "01.03.2026"}, {"AB_RECHNR", "123"}, {"AB_ABTRET", "X"}}},
      {.name = "2 billing taken back",
       .table = "TBTBILL",
       .mode = 2,
       .nummer = 1,
       .expected = {{"STATUS", "0"},
                    {"AB_USER", "0"},
                    {"AB_DATE", "-"},
                    {"AB_TIME", "00:00:00,00"},
                    {"AB_WKSID", ""},
                    {"AB_RECHNR", ""},
                    {"AB_TYP", ""},
                    {"AB_ABTRET", ""},
                    {"DESC", "Beratung"}}},
      {.name = "4",
       .table = "TBTBILL",
       .mode = 4,
       .nummer = 1,
       .expected = {{"WORKSTATE", "4"}, {"STATUS", "0"}}},
      {.name = "5", .table = "TBTBILL", .mode = 5, .nummer = 1, .expected = {{"WORKSTATE", "2"}}},
      {.name = "12",
       .table = "TBTBILL",
       .mode = 12,
       .nummer = 2,
       .zahl = 9,
       .expected = {{"STATUS", "4"}, {"FUT_AUTO", "9"}}},
      {.name = "13",
       .table = "TBTBILL",
       .mode = 13,
       .nummer = 1,
       .expected = {{"STATUS", "1"}, {"FUT_AUTO", "0"}}},
      {.name = "14", .table = "TBTBILL", .mode = 14, .nummer = 1, .expected = {{"STATUS", "2"}}},
      {.name = "6 billed",
       .table = "TBSHEET",
       .mode = 6,
       .nummer = 13,
       .zahl = 2,
       .betrag = 60,
       .prozent = 75,
       .expected = {{"TBTB_AUTO", "2"},
                    {"STATUS", "8"},
                    {"AB_AMOUNT", "60"},
                    {"AB_PERCENT", "75"},
                    {"AB_UNIT", "0,75"},
                    {"WORKSTATE", "4"},
                    {"BI_DATE", "14.03.2026"},
                    {"BI_TIME", "10:30:00,00"}}},
      {.name = "6 recorded with 0",
       .table = "TBSHEET",
       .mode = 6,
       .nummer = 12,
       .tag = Tag(2, 3, 2026),
       .zahl = 2,
       .betrag = 50,
       .prozent = 100,
       .expected = {{"AB_UNIT", "0"}, {"AB_AMOUNT", "50"}, {"BI_DATE", "02.03.2026"}}},
      {.name = "7 released",
       .table = "TBSHEET",
       .mode = 7,
       .nummer = 11,
       .expected = {{"TBTB_AUTO", "0"},
                    {"STATUS", "1"},
                    {"AB_AMOUNT", "0"},
                    {"AB_PERCENT", "0"},
                    {"AB_UNIT", "0"},
                    {"BI_DATE", "-"},
                    {"BI_TIME", "00:00:00,00"}}},
      {.name = "8",
       .table = "TBSHEET",
       .mode = 8,
       .nummer = 11,
       .expected = {{"WORKSTATE", "8"}, {"STATUS", "8"}}},
      {.name = "9", .table = "TBSHEET", .mode = 9, .nummer = 11, .expected = {{"WORKSTATE", "4"}}},
      {.name = "10",
       .table = "TBSHEET",
       .mode = 10,
       .nummer = 11,
       .tag = Tag(5, 3, 2026),
       .expected = {{"STATUS", "16"}, {"BI_DATE", "05.03.2026"}, {"BI_TIME", "10:30:00,00"}}},
      {.name = "11",
       .table = "TBSHEET",
       .mode = 11,
       .nummer = 11,
       .expected = {{"STATUS", "4"}, {"BI_DATE", "-"}, {"BI_TIME", "00:00:00,00"}}},
      {.name = "15",
       .table = "TBSHEET",
       .mode = 15,
       .nummer = 11,
       .expected = {{"STATUS", "128"}, {"BI_DATE", "14.03.2026"}}},
  };
  // Bill 1 and entry 11 are used by several modes, so every case needs a new office. With a shared
  // one, mode 2 would meet the stamp written by mode 1 and not the old one of the fixture.
  for (const Case& c : cases) {
    BillingOffice office(kBills);
    CKVI_Window mask(office.Db());
    EXPECT_EQ(Rufen(mask, c.table, c.mode, c.nummer, c.rechnr, c.tag, c.marke, c.zahl, c.betrag,
                    c.prozent),
              0)
        << c.name;
    EXPECT_TRUE(Journal::Instance().Entries().empty()) << c.name;
    // The case lists have no prefix, and the two tables name their fields differently, so the
    // prefix is chosen from the table. It also forms the key field for reading the record back,
    // for example D_TBSH_AUTO with "13".
    bool entry = std::string(c.table) == "TBSHEET";
    const char* praefix = entry ? "D_TBSH_" : "D_TBTB_";
    SatzWerte record =
        office.Record(c.table, std::string(praefix) + "AUTO", std::to_string(c.nummer));
    FelderPruefen(record, praefix, c.expected, c.name);
    FelderPruefen(record, praefix, kStempelHeute, c.name);
  }
}

// Billing and taking back have to cancel out in the same record. The assignment mark matters most:
// mode 1 writes it only for a flag text beginning with "1" and otherwise leaves the field alone,
// so a mark that mode 2 failed to clear would pass into the next billing of the bill.
TEST_F(TimeBillTest, Mode1ThenMode2LeavesNoTraceOfTheBilling) {
  BillingOffice office(kBills);
  CKVI_Window mask(office.Db());
  ASSERT_EQ(Rufen(mask, "TBTBILL", 1, 2, "0000777/26", kHeute, "1"), 0);
  ASSERT_EQ(Rufen(mask, "TBTBILL", 2, 2), 0);
  FelderPruefen(office.Record("TBTBILL", "D_TBTB_AUTO", "2"), "D_TBTB_",
                {{"STATUS", "0"},
                 {"AB_USER", "0"},
                 {"AB_RECHNR", ""},
                 {"AB_TYP", ""},
                 {"AB_ABTRET", ""},
                 {"AB_WKSID", ""},
                 {"AB_DATE", "-"}},
                "1 then 2");
}

// The new bill gets the number after the highest one stored, here 3 after 1 and 2. Two dates must
// be kept apart: the billing stamp takes the day passed in (10.03.2026), while the creation and
// change stamps take today (14.03.2026). The time is the current one in all of them, and the one
// amount passed in goes to both AMOUNT and AB_AMOUNT.
TEST_F(TimeBillTest, Mode3InsertsANewTimeBill) {
  struct Case {
    const char* feeLaw;
    const char* abTyp;
  };
  // The billing type depends on the fee-law text. Only the text with "StBGebV" gives "4"; the
  // third case lacks nothing but the final V and has to fall back to "2" like the RVG text, so a
  // search for the shorter word would be caught.
  const std::vector<Case> cases = {
      {"nach StBGebV (Steuerberater)", "4"}, {"nach RVG", "2"}, {"nach StBGeb", "2"}};
  for (const Case& c : cases) {
    BillingOffice office(kBills);
    CKVI_Window mask(office.Db());
    int number = UpdateFile(&mask, "TBTBILL", "TBTBILLSA", 0, 3, 0, "0000124/26", Tag(10, 3, 2026),
                            "", 40, "Zeithonorar März", 41, 512.5, c.feeLaw, 0, 0, nullptr, nullptr,
                            nullptr, nullptr, nullptr);
    EXPECT_EQ(number, 3) << c.feeLaw;
    EXPECT_TRUE(Journal::Instance().Entries().empty());
    SatzWerte record = office.Record("TBTBILL", "D_TBTB_AUTO", "3");
    FelderPruefen(record, "D_TBTB_",
                  {{"DESC", "Zeithonorar März"},
                   {"WORKSTATE", "2"},
                   {"TYP", "E"},
                   {"CM_AUTO", "40"},
                   {"AM_AUTO", "41"},
                   {"PAUSCHWERT", "0"},
                   {"AMOUNT", "512,5"},
                   {"AB_AMOUNT", "512,5"},
                   {"AB_ADJUST", "J"},
                   {"STATUS", "1"},
                   {"AB_USER", "7"},
                   {"AB_DATE", "10.03.2026"},
                   {"AB_TIME", "10:30:00,00"},
                   {"AB_WKSID", "PLATZ3"},
                   {"AB_RECHNR", "0000124/26"},
                   {"AB_TYP", c.abTyp},
                   {"AB_ABTRET", ""},
                   {"FUT_AUTO", "0"},
                   {"CR_USER", "7"},
                   {"CR_DATE", "14.03.2026"},
                   {"CR_TIME", "10:30:00,00"},
                   {"CR_WKSID", "PLATZ3"}},
                  c.feeLaw);
    FelderPruefen(record, "D_TBTB_", kStempelHeute, c.feeLaw);
  }
}

// The split of a time bill gathers owner, sales user and billed amount of each entry.
TEST_F(TimeBillTest, Mode6FillsTheResultArraysOneEntryAfterTheOther) {
  // All three calls share one counter, which the caller sets to 0 once and UpdateFile moves on.
  // The arrays have one place more than there are entries, filled with -1, so a write past the
  // counter's last position would be noticed.
  BillingOffice office(kBills);
  CKVI_Window mask(office.Db());
  int index = 0;
  int owners[4] = {-1, -1, -1, -1}, sales[4] = {-1, -1, -1, -1};
  double amounts[4] = {-1, -1, -1, -1}, adjusted[4] = {-1, -1, -1, -1};
  const int entries[3] = {11, 12, 13};
  const double billed[3] = {150, 20, 64};
  // Entry 11 fills position 0 with owner 3, sales user 4 and 150; entry 12 fills position 1 and
  // entry 13 position 2. Both amount arrays receive the billed amount, not the recorded one (entry
  // 11 was recorded with 200). Note the argument order: owners, amounts, sales users, adjusted
  // amounts.
  for (int i = 0; i < 3; ++i)
    ASSERT_EQ(UpdateFile(&mask, "TBSHEET", "TBSHEETSA", 0, 6, entries[i], "", kHeute, "", 2, "", 0,
                         0, "", billed[i], 80, &index, owners, amounts, sales, adjusted),
              0);
  EXPECT_EQ(index, 3);
  EXPECT_EQ(std::vector<int>(owners, owners + 4), (std::vector<int>{3, 5, 6, -1}));
  EXPECT_EQ(std::vector<int>(sales, sales + 4), (std::vector<int>{4, 5, 3, -1}));
  EXPECT_EQ(std::vector<double>(amounts, amounts + 4), (std::vector<double>{150, 20, 64, -1}));
  EXPECT_EQ(std::vector<double>(adjusted, adjusted + 4), (std::vector<double>{150, 20, 64, -1}));
}

// A failed read or write is reported and answered with a value no caller takes for success;
// the tables stay as they were.
TEST_F(TimeBillTest, FailuresAreReportedAndChangeNothing) {
  // Table and record definition are given separately here, since the cases also use a table that
  // the fixture does not contain. `expected` differs by mode because the failure value does: mode
  // 3 returns a bill number and so reports failure with 0, where other modes use 1000.
  struct Case {
    const char* name;
    const char* table;
    const char* satzart;
    int mode;
    int nummer;
    const char* rechnr;
    int expected;
    std::vector<int> messages;
  };
  // TBTBILLU does not accept an invoice number that another bill holds. Bill 2 has 0000001/26, so
  // writing it to bill 1 (mode 1) or to a new bill (mode 3) finds its way to the write and fails
  // there. The cases with number 99 already fail on reading. Only mode 13 treats the missing bill
  // as a normal answer, 4 with an empty journal.
  const std::vector<Case> cases = {
      {"12 missing bill", "TBTBILL", "TBTBILLSA", 12, 99, "", 1000, {14230}},
      {"13 missing bill", "TBTBILL", "TBTBILLSA", 13, 99, "", 4, {}},
      {"9 missing entry", "TBSHEET", "TBSHEETSA", 9, 99, "", 1000, {14230}},
      {"1 number of another bill", "TBTBILLU", "TBTBILLUSA", 1, 1, "0000001/26", 1000, {14230}},
      {"3 number of another bill", "TBTBILLU", "TBTBILLUSA", 3, 0, "0000001/26", 0, {14230}},
      {"3 unknown table", "TBNIX", "TBNIXSA", 3, 0, "0000002/26", 0, {14230}},
      {"7 unknown table", "TBNIX", "TBNIXSA", 7, 11, "", 1000, {14230}},
  };
  for (const Case& c : cases) {
    std::string fixture = kBills;
    fixture +=
        "table TBTBILLU\nD_TBTB_AUTO=1 D_TBTB_AB_RECHNR=0000009/26\n"
        "D_TBTB_AUTO=2 D_TBTB_AB_RECHNR=0000001/26\n";
    BillingOffice office(fixture);
    CKVI_Window mask(office.Db());
    const std::vector<std::string> tables = {"TBTBILL", "TBSHEET", "TBTBILLU"};
    // Whole tables are compared, not just the record addressed, so a change to a neighbouring
    // record or to a table the call has nothing to do with is found as well.
    std::vector<std::string> before;
    for (const std::string& t : tables) before.push_back(office.Dump(t));
    int result = UpdateFile(&mask, c.table, c.satzart, 0, c.mode, c.nummer, c.rechnr, kHeute, "", 9,
                            "Neu", 0, 10, "", 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(result, c.expected) << c.name;
    EXPECT_EQ(Journal::Instance().MessageNumbers(), c.messages) << c.name;
    for (std::size_t i = 0; i < tables.size(); ++i)
      EXPECT_EQ(office.Dump(tables[i]), before[i]) << c.name << " " << tables[i];
  }
}

// Mode 6 takes the billed amount and percentage through the gate: a figure that is no finite
// number or lies beyond its bound is refused with a box that names the entry, before the entry
// or the caller's arrays change. A percentage above 100 stands: a net fee share may bring in
// more than the recorded time.
TEST_F(TimeBillTest, Mode6RefusesABilledFigureThatIsNone) {
  // The limits are not the same for both figures. A negative amount such as -40 is billed, but a
  // percentage of -1 is refused, because percentages run from 0,00 to 999.999.999,99; 150 lies
  // inside that range.
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double betrag, prozent;
    const char* box;  // empty: billed
  };
  // The box texts are searched for as parts of the journal line, so a case may give only the
  // beginning. The 1e308 cases do so: the value is finite, passes the first check and is refused
  // for its size, and the test fixes only which figure and which entry the message names.
  const Case cases[] = {
      {std::nan(""), 50,
       "Der abgerechnete Betrag (Zeiteintrag 13) ist keine endliche Zahl. Es wurde nichts "
       "geändert."},
      {inf, 50,
       "Der abgerechnete Betrag (Zeiteintrag 13) ist keine endliche Zahl. Es wurde nichts "
       "geändert."},
      {-inf, 50,
       "Der abgerechnete Betrag (Zeiteintrag 13) ist keine endliche Zahl. Es wurde nichts "
       "geändert."},
      {1e308, 50, "Der abgerechnete Betrag (Zeiteintrag 13) "},
      {40, std::nan(""),
       "Der abgerechnete Prozentsatz (Zeiteintrag 13) ist keine endliche Zahl. Es wurde nichts "
       "geändert."},
      {40, inf, "Der abgerechnete Prozentsatz (Zeiteintrag 13) ist keine endliche Zahl."},
      {40, -inf, "Der abgerechnete Prozentsatz (Zeiteintrag 13) ist keine endliche Zahl."},
      {40, 1e308, "Der abgerechnete Prozentsatz (Zeiteintrag 13) "},
      {40, -1,
       "Der abgerechnete Prozentsatz (Zeiteintrag 13) -1,00 liegt nicht zwischen 0,00 und "
       "999.999.999,99. Es wurde nichts geändert."},
      {-40, 50, ""},
      {120, 150, ""},
  };
  for (const Case& c : cases) {
    const std::string name = std::to_string(c.betrag) + " / " + std::to_string(c.prozent);
    BillingOffice office(kBills);
    CKVI_Window mask(office.Db());
    const std::string vorher = office.Dump("TBSHEET");
    // The arrays hold a single -1 and the counter 0. A refused call has to leave them so, or the
    // caller would split an amount that was never billed.
    int index = 0;
    int owners[1] = {-1}, sales[1] = {-1};
    double amounts[1] = {-1}, adjusted[1] = {-1};
    const int result =
        UpdateFile(&mask, "TBSHEET", "TBSHEETSA", 0, 6, 13, "", kHeute, "", 2, "", 0, 0, "",
                   c.betrag, c.prozent, &index, owners, amounts, sales, adjusted);
    // An accepted figure has only to return 0 and move the counter on by one; the checks below are
    // for refused figures.
    if (!*c.box) {
      EXPECT_EQ(result, 0) << name;
      EXPECT_EQ(index, 1) << name;
      continue;
    }
    EXPECT_EQ(result, 1000) << name;
    const std::vector<std::string> zeilen = Journal::Instance().Lines();
    // The next check reads the first line, so the test has to stop here when the journal is empty.
    // The count also makes sure that a refused figure brings up one box and not a second message
    // from a later step.
    ASSERT_EQ(zeilen.size(), 1u) << name;
    EXPECT_NE(zeilen[0].find(c.box), std::string::npos) << name << ": " << zeilen[0];
    EXPECT_EQ(office.Dump("TBSHEET"), vorher) << name;
    EXPECT_EQ(index, 0) << name;
    EXPECT_EQ(amounts[0], -1) << name;
    // The count of one line above holds per case, so the box of this case is removed before the
    // next one runs.
    Journal::Instance().Clear();
  }
}

// Mode 13 is called again and again to release every bill taken over by one bill; it must tell
// "no further bill" (4) from a failed update.
TEST_F(TimeBillTest, Mode13ReleasesTakenOverBillsOneAfterTheOther) {
  // Bills 1 and 3 are taken over by bill 7, bill 2 by bill 8. Key number 3 finds a record by the
  // bill that took it over, so the 7 passed below is not the number of the bill to change. Bill 2
  // has to keep its link.
  BillingOffice office(
      "table TBTBILL\n"
      "D_TBTB_AUTO=1 D_TBTB_STATUS=4 D_TBTB_FUT_AUTO=7\n"
      "D_TBTB_AUTO=2 D_TBTB_STATUS=4 D_TBTB_FUT_AUTO=8\n"
      "D_TBTB_AUTO=3 D_TBTB_STATUS=4 D_TBTB_FUT_AUTO=7\n");
  CKVI_Window mask(office.Db());
  int calls = 0;
  int result = 0;
  // Each successful call sets the link of one bill to 0, which takes that bill out of the key, so
  // the same call finds the next one. Two calls return 0 and the third returns 4. The limit of 10
  // ends the loop when an update reports success without clearing the link, since the same bill
  // would then be found again and again.
  while ((result = UpdateFile(&mask, "TBTBILL", "TBTBILLSA", 3, 13, 7, "", kHeute, "", 0, "", 0, 0,
                              "", 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr)) == 0 &&
         calls < 10)
    ++calls;
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(result, 4);
  EXPECT_EQ(office.Record("TBTBILL", "D_TBTB_AUTO", "1")["D_TBTB_STATUS"], "1");
  EXPECT_EQ(office.Record("TBTBILL", "D_TBTB_AUTO", "2")["D_TBTB_FUT_AUTO"], "8");
  EXPECT_EQ(office.Record("TBTBILL", "D_TBTB_AUTO", "3")["D_TBTB_FUT_AUTO"], "0");
}

// ---------------------------------------------------------------------------------------------
// Sales statistics

const char* kStatistik =
    "table TBSTASHE\n"
    "D_TBSS_MONAT=03 D_TBSS_JAHR=2026 D_TBSS_USER=5 D_TBSS_KENN=Z \\\n"
    "  D_TBSS_GESUMS_UOWN=500 D_TBSS_TIMESH_UOWN=300 D_TBSS_GESUMS_SOWN=10 D_TBSS_TIMESH_SOWN=6 "
    "\\\n"
    "  D_TBSS_GESUMS_UKUM=50 D_TBSS_TIMESH_UKUM=40 D_TBSS_GESUMS_SKUM=4 D_TBSS_TIMESH_SKUM=3 \\\n"
    "  D_TBSS_BRAORG_UOWN=200 D_TBSS_BRABEW_UOWN=150 D_TBSS_BRAPRO_UOWN=75 \\\n"
    "  D_TBSS_BRAORG_SOWN=8 D_TBSS_BRABEW_SOWN=6\n";

// One call of UpdateStatisticsBRAGO with its expected outcome. a1 and a2 are the original and the
// adjusted amount and go to the sums ending in UOWN and UKUM; a3 and a4 are the units belonging to
// them and go to those ending in SOWN and SKUM. An empty `felder` means that the table has to stay
// unchanged.
struct Bewegung {
  const char* name;
  const char* monat = "03";
  int kind = 0;
  const char* gruppe = "";
  unsigned char kumuliert = 0;
  double a1 = 0, a2 = 0, a3 = 0, a4 = 0;
  int expected = 0;
  std::vector<int> messages{};
  SatzWerte felder{};  // fields of the record of user 5 afterwards (prefix D_TBSS_)
};

// Runs every movement on a new office, for user 5 in 2026, and varies only the month: 03 is
// stored, 04 is not. Table and record definition can be replaced so that the same driver also
// reaches the table that refuses the insert.
void Bewegen(const std::vector<Bewegung>& cases, const char* table = "TBSTASHE",
             const char* satzart = "TBSTASHESA") {
  for (const Bewegung& c : cases) {
    BillingOffice office(std::string(kStatistik) +
                         "table TBSTASHEU\nD_TBSS_MONAT=03 D_TBSS_JAHR=2026 D_TBSS_USER=5\n");
    CKVI_Window mask(office.Db());
    std::string before = office.Dump(table);
    int result = UpdateStatisticsBRAGO(&mask, table, satzart, 3, c.monat, "2026", 5, c.a1, c.a2,
                                       c.a3, c.a4, c.kind, c.gruppe, c.kumuliert);
    EXPECT_EQ(result, c.expected) << c.name;
    EXPECT_EQ(Journal::Instance().MessageNumbers(), c.messages) << c.name;
    // Without expected fields the movement was refused, and the dump taken before the call has to
    // match completely; this also shows that no empty record was left behind.
    if (c.felder.empty()) {
      EXPECT_EQ(office.Dump(table), before) << c.name;
      continue;
    }
    // The month is enough to find the record, because the fixture has one record per table and a
    // created one has another month. If none was created, `record` stays empty.
    SatzWerte record;
    for (SatzWerte& r : office.Records(table))
      if (r["D_TBSS_MONAT"] == c.monat) record = r;
    FelderPruefen(record, "D_TBSS_", c.felder, c.name);
  }
}

// Fixes the arithmetic on the stored March record. Posting "-" with 100 and 2 units takes 500 to
// 400 and 300 to 200, the units from 10 to 8 and 6 to 4, and leaves the cumulative sums alone. The
// flag applies the same amounts to the cumulative sums as well, "-KUM" to those only. A reversal
// turns the sign round, so 500 becomes 600.
TEST_F(TimeBillTest, StatisticsMovementsOnAStoredRecord) {
  // The BRAPRO percentage is worked out anew from the sums after the movement, not added up: 150 +
  // 90 = 240 adjusted against 200 + 100 = 300 original gives 80. When the reversal brings the
  // original sum to 0, the adjusted sum is still 50 and the percentage has to be 0, since there is
  // nothing to divide by. An unknown group text changes no sum and still returns 0.
  Bewegen({
      {.name = "posting out of the recorded stage",
       .kind = 1,
       .gruppe = "-",
       .a1 = 100,
       .a3 = 2,
       .felder = {{"GESUMS_UOWN", "400"},
                  {"TIMESH_UOWN", "200"},
                  {"GESUMS_SOWN", "8"},
                  {"TIMESH_SOWN", "4"},
                  {"GESUMS_UKUM", "50"},
                  {"TIMESH_UKUM", "40"}}},
      {.name = "with the cumulative flag",
       .kind = 1,
       .gruppe = "-",
       .kumuliert = 1,
       .a1 = 10,
       .a3 = 1,
       .felder = {{"GESUMS_UOWN", "490"},
                  {"GESUMS_UKUM", "40"},
                  {"TIMESH_UKUM", "30"},
                  {"GESUMS_SKUM", "3"},
                  {"TIMESH_SKUM", "2"}}},
      {.name = "-KUM only the cumulative sums",
       .kind = 1,
       .gruppe = "-KUM",
       .a1 = 10,
       .a3 = 1,
       .felder = {{"GESUMS_UOWN", "500"}, {"GESUMS_UKUM", "40"}, {"TIMESH_SKUM", "2"}}},
      {.name = "reversal gives back",
       .kind = 2,
       .gruppe = "-",
       .a1 = 100,
       .a3 = 2,
       .felder = {{"GESUMS_UOWN", "600"}, {"TIMESH_UOWN", "400"}, {"TIMESH_SOWN", "8"}}},
      {.name = "posting into the billed stage",
       .kind = 1,
       .gruppe = "+",
       .a1 = 100,
       .a2 = 90,
       .a3 = 2,
       .a4 = 1,
       .felder = {{"GESUMS_UOWN", "600"},
                  {"BRAORG_UOWN", "300"},
                  {"BRABEW_UOWN", "240"},
                  {"BRAPRO_UOWN", "80"},
                  {"GESUMS_SOWN", "12"},
                  {"BRAORG_SOWN", "10"},
                  {"BRABEW_SOWN", "7"},
                  {"BRAORG_UKUM", "0"}}},
      {.name = "reversal to an original of 0",
       .kind = 2,
       .gruppe = "+",
       .a1 = 200,
       .a2 = 100,
       .a3 = 8,
       .a4 = 6,
       .felder = {{"BRAORG_UOWN", "0"},
                  {"BRABEW_UOWN", "50"},
                  {"BRAPRO_UOWN", "0"},
                  {"BRAORG_SOWN", "0"},
                  {"BRABEW_SOWN", "0"}}},
      {.name = "another group text",
       .kind = 1,
       .gruppe = "=",
       .kumuliert = 1,
       .a1 = 100,
       .a2 = 100,
       .a3 = 1,
       .a4 = 1,
       .felder = {{"GESUMS_UOWN", "500"}, {"GESUMS_UKUM", "50"}, {"BRAORG_UOWN", "200"}}},
  });
}

// April has no record. A posting with "+" or "+KUM" may create one, but taking something away, or
// reversing, needs sums that were posted before, so those cases give 14237 and leave the table as
// it was.
TEST_F(TimeBillTest, StatisticsRecordsAreCreatedOnlyForPostingsIntoTheBilledStage) {
  // A created record starts from 0, so its sums equal the amounts passed in, and BRAPRO is 150 /
  // 200 = 75 percent. KENN is "U" when the flag is set and "Z" without it. "+KUM" fills the
  // cumulative sums and leaves the others at 0.
  Bewegen({
      {.name = "+ creates",
       .monat = "04",
       .kind = 1,
       .gruppe = "+",
       .a1 = 200,
       .a2 = 150,
       .a3 = 4,
       .a4 = 3,
       .felder = {{"JAHR", "2026"},
                  {"USER", "5"},
                  {"KENN", "Z"},
                  {"GESUMS_UOWN", "200"},
                  {"BRAORG_UOWN", "200"},
                  {"BRABEW_UOWN", "150"},
                  {"BRAPRO_UOWN", "75"},
                  {"GESUMS_SOWN", "4"},
                  {"BRAORG_SOWN", "4"},
                  {"BRABEW_SOWN", "3"},
                  {"GESUMS_UKUM", "0"},
                  {"BRAORG_UKUM", "0"},
                  {"TIMESH_UOWN", "0"}}},
      {.name = "+ with the flag",
       .monat = "04",
       .kind = 1,
       .gruppe = "+",
       .kumuliert = 1,
       .a1 = 200,
       .a2 = 150,
       .a3 = 4,
       .a4 = 3,
       .felder = {{"KENN", "U"},
                  {"GESUMS_UOWN", "200"},
                  {"GESUMS_UKUM", "200"},
                  {"BRAPRO_UKUM", "75"},
                  {"BRABEW_SKUM", "3"}}},
      // The sales user's record gets the cumulative sums only, as a stored record would.
      {.name = "+KUM",
       .monat = "04",
       .kind = 1,
       .gruppe = "+KUM",
       .a1 = 200,
       .a2 = 150,
       .a3 = 4,
       .a4 = 3,
       .felder = {{"GESUMS_UOWN", "0"},
                  {"BRAORG_UOWN", "0"},
                  {"GESUMS_UKUM", "200"},
                  {"BRAORG_SKUM", "4"}}},
      {.name = "- refused",
       .monat = "04",
       .kind = 1,
       .gruppe = "-",
       .a1 = 200,
       .a3 = 4,
       .expected = 1000,
       .messages = {14237}},
      {.name = "-KUM refused",
       .monat = "04",
       .kind = 1,
       .gruppe = "-KUM",
       .a1 = 200,
       .a3 = 4,
       .expected = 1000,
       .messages = {14237}},
      {.name = "reversal refused",
       .monat = "04",
       .kind = 2,
       .gruppe = "+",
       .a1 = 200,
       .a2 = 150,
       .a3 = 4,
       .a4 = 3,
       .expected = 1000,
       .messages = {14237}},
  });
}

// Here the posting is allowed to create the record, but the table already has one for user 5 and
// takes no second. The failed insert has its own number, 21004, which keeps it apart from the
// refusal with 14237.
TEST_F(TimeBillTest, AStatisticsRecordThatCanNotBeInsertedIsReported) {
  Bewegen({{.name = "second month of the user",
            .monat = "04",
            .kind = 1,
            .gruppe = "+",
            .a1 = 200,
            .a2 = 150,
            .a3 = 4,
            .a4 = 3,
            .expected = 1000,
            .messages = {21004}}},
          "TBSTASHEU", "TBSTASHEUSA");
}

// ---------------------------------------------------------------------------------------------
// Splits

const char* kSplits =
    "table TBTBILSP\n"
    "D_TBTS_AUTO=1 D_TBTS_TBTB_AUTO=10\n"
    "D_TBTS_AUTO=2 D_TBTS_TBTB_AUTO=10\n"
    "D_TBTS_AUTO=3 D_TBTS_TBTB_AUTO=12\n"
    "D_TBTS_AUTO=4 D_TBTS_TBTB_AUTO=12\n"
    "D_TBTS_AUTO=5 D_TBTS_TBTB_AUTO=20\n"
    "table TBBILSP2\n"
    "D_TBS2_AUTO=1 D_TBS2_TBTS_AUTO=1\n"
    "D_TBS2_AUTO=2 D_TBS2_TBTS_AUTO=1\n"
    "D_TBS2_AUTO=3 D_TBS2_TBTS_AUTO=2\n"
    "D_TBS2_AUTO=4 D_TBS2_TBTS_AUTO=2\n"
    "D_TBS2_AUTO=5 D_TBS2_TBTS_AUTO=4\n"
    "D_TBS2_AUTO=6 D_TBS2_TBTS_AUTO=5\n"
    "D_TBS2_AUTO=7 D_TBS2_TBTS_AUTO=5\n";

// Lists one field over all records in the order Records returns them, which is how the tests below
// see which records are left.
std::vector<std::string> Spalte(BillingOffice& office, const char* table, const char* field) {
  std::vector<std::string> values;
  for (SatzWerte& r : office.Records(table)) values.push_back(r[field]);
  return values;
}

// The return value tells where the last read ended, not whether something was deleted. Bill 10
// stops at split 3, which belongs to bill 12, and gives 0. Bill 20 owns the last split, so the
// read meets the end of the file and gives 9. Bill 11 has no split; the read lands on bill 12 at
// once and gives 0 with both tables unchanged.
TEST_F(TimeBillTest, DeleteSPDeletesTheSplitsOfOneTimeBillWithTheirSecondLevel) {
  struct Case {
    const char* name;
    int32_t bill;
    int expected;
    std::vector<std::string> splits;  // split numbers left
    std::vector<std::string> second;  // second-level numbers left
  };
  // Both tables are checked, because a split deleted without its second level would leave records
  // pointing to a split that no longer exists. For bill 12 the second level of split 3 is empty,
  // and the run must go on to split 4 and its record 5.
  const std::vector<Case> cases = {
      {"two splits of two records, more follow", 10, 0, {"3", "4", "5"}, {"5", "6", "7"}},
      {"the last bill of the file", 20, 9, {"1", "2", "3", "4"}, {"1", "2", "3", "4", "5"}},
      // Split 3 has nothing below it: it goes all the same, and so does split 4.
      {"a split without second level", 12, 0, {"1", "2", "5"}, {"1", "2", "3", "4", "6", "7"}},
      {"a bill without splits: nothing to delete",
       11,
       0,
       {"1", "2", "3", "4", "5"},
       {"1", "2", "3", "4", "5", "6", "7"}},
  };
  for (const Case& c : cases) {
    BillingOffice office(kSplits);
    CKVI_Window mask(office.Db());
    EXPECT_EQ(DeleteSP(&mask, "TBTBILSP", "TBTBILSPSA", 1, "TBBILSP2", "TBBILSP2SA", 1, c.bill),
              c.expected)
        << c.name;
    EXPECT_TRUE(Journal::Instance().Entries().empty()) << c.name;
    EXPECT_EQ(Spalte(office, "TBTBILSP", "D_TBTS_AUTO"), c.splits) << c.name;
    EXPECT_EQ(Spalte(office, "TBBILSP2", "D_TBS2_AUTO"), c.second) << c.name;
  }
}

// The three calls work on the same office, so the final list is their sum: split 3 has nothing,
// split 2 loses records 3 and 4, split 5 loses 6 and 7. The last call ends with 9 because no
// record follows record 7.
TEST_F(TimeBillTest, DeleteSP2AnswersForTheSecondLevelAlone) {
  BillingOffice office(kSplits);
  CKVI_Window mask(office.Db());
  EXPECT_EQ(DeleteSP2(&mask, "TBBILSP2", "TBBILSP2SA", 1, 3), 0);  // nothing to delete
  EXPECT_EQ(DeleteSP2(&mask, "TBBILSP2", "TBBILSP2SA", 1, 2), 0);
  EXPECT_EQ(DeleteSP2(&mask, "TBBILSP2", "TBBILSP2SA", 1, 5), 9);
  EXPECT_EQ(Spalte(office, "TBBILSP2", "D_TBS2_AUTO"), (std::vector<std::string>{"1", "2", "5"}));
}

// A deletion that fails is reported (21003) and answered with 1000, never with a read status a
// caller takes for success; what was deleted before is taken back with it. Here split 5 of bill 1
// and its second-level record 6 lie in one table: deleting record 6 leaves the table's position on
// it, and the deletion of split 5 by that position fails.
TEST_F(TimeBillTest, AFailedDeletionIsReportedWith1000) {
  BillingOffice office(
      "table TBSPLIT\n"
      "D_TBTS_AUTO=5 D_TBTS_TBTB_AUTO=1\n"
      "D_TBTS_AUTO=6 D_TBTS_TBTB_AUTO=5\n");
  CKVI_Window mask(office.Db());
  // Table TBSPLIT is passed for both levels. Bill 1 leads to split 5, and record 6, whose link
  // field holds 5, counts as its second level. Both records have to be there afterwards, including
  // record 6, whose own deletion had worked.
  EXPECT_EQ(DeleteSP(&mask, "TBSPLIT", "TBSPLITSA", 1, "TBSPLIT", "TBSPLIT2SA", 1, 1), 1000);
  EXPECT_EQ(Journal::Instance().MessageNumbers(), std::vector<int>{21003});
  EXPECT_EQ(Spalte(office, "TBSPLIT", "D_TBTS_AUTO"), (std::vector<std::string>{"5", "6"}));

  // A layout without the field that links a split to its bill is named, not taken for a lack of
  // memory.
  Journal::Instance().Clear();
  // The definition of the second level is passed for the first as well. Its fields begin with
  // D_TBS2_, so the link to the bill cannot be found by name, and the call has to end with 1000
  // and a message naming definition, table and field.
  EXPECT_EQ(DeleteSP(&mask, "TBBILSP2", "TBBILSP2SA", 1, "TBBILSP2", "TBBILSP2SA", 1, 1), 1000);
  ASSERT_EQ(Journal::Instance().Entries().size(), 1u);
  EXPECT_EQ(Journal::Instance().Entries()[0].text,
            "Die Satzart TBBILSP2SA der Tabelle TBBILSP2 hat kein Feld D_TBTS_TBTB_AUTO.");
}

}  // namespace
