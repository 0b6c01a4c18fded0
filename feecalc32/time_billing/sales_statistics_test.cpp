/*
 * Books fee and time movements on a small test office and compares the TBSTASHE records field by
 * field with figures worked out by hand. The first tests issue single calls of
 * HonorarStatistikBuchen and ZeitStatistikBuchen and look at the groups moved, the percentages,
 * missing records and failed writes. The later ones pass a whole entry to EintragStatistikBuchen
 * and check the month and year records it leaves. A test sets up its records as fixture text,
 * makes the call, checks the journal or the number of records where these matter, and then reads
 * the fields back through Satz and Pruefen.
 */
#include "feecalc32/time_billing/sales_statistics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/testing/record_testing.h"

using namespace kvi;
using kvi::testing::BillingOffice;
using kvi::testing::FelderPruefen;
using kvi::testing::SatzWerte;

namespace {

// The statistics record of a user in a month and year; empty when there is none.
SatzWerte Satz(BillingOffice& office, const std::string& monat, const std::string& jahr,
               int benutzer) {
  // The key fields are compared as text, so the month needs its leading zero ("03") while the user
  // number has none ("5"). The first match wins, so a second record under the same key would not
  // show up here; the checks of the record count in the tests catch that.
  for (SatzWerte& r : office.Records("TBSTASHE"))
    if (r["D_TBSS_MONAT"] == monat && r["D_TBSS_JAHR"] == jahr &&
        r["D_TBSS_USER"] == std::to_string(benutzer))
      return r;
  return {};
}

// Checks fields (without the prefix D_TBSS_) of the record of a user in a month and year.
void Pruefen(BillingOffice& office, const std::string& monat, const std::string& jahr, int benutzer,
             const SatzWerte& expected, const std::string& name) {
  // The prefix is kept out of the expectations, so a case writes "VORORG_UOWN" for
  // D_TBSS_VORORG_UOWN. The label is put together from the case and the key, for example "source
  // month 02/2026 user 5", so that checks of several records in one test can be told apart.
  FelderPruefen(Satz(office, monat, jahr, benutzer), "D_TBSS_", expected,
                name + " " + monat + "/" + jahr + " user " + std::to_string(benutzer));
}

// Builds a journal line as the tests expect it, with the table name at the end: number 14237 and
// the text "Datensatz nicht gefunden" give "Meldung 14237: Datensatz nicht gefunden: TBSTASHE".
std::string Meldung(int nummer, const char* text) {
  return "Meldung " + std::to_string(nummer) + ": " + text + ": TBSTASHE";
}

// User 5 in March 2026: a proposed-invoice stage of 400 (300 adjusted) and a fee stage of 100
// (80 adjusted) of own entries, 50 (40) credited ones in the proposed stage.
const char* const kMaerz =
    "table TBSTASHE\n"
    "D_TBSS_MONAT=03 D_TBSS_JAHR=2026 D_TBSS_USER=5 D_TBSS_KENN=Z \\\n"
    "  D_TBSS_GESUMS_UOWN=500 D_TBSS_VORORG_UOWN=400 D_TBSS_VORBEW_UOWN=300 \\\n"
    "  D_TBSS_VORPRO_UOWN=75 D_TBSS_HONORG_UOWN=100 D_TBSS_HONBEW_UOWN=80 \\\n"
    "  D_TBSS_HONPRO_UOWN=80 D_TBSS_GESUMS_SOWN=300 D_TBSS_VORORG_SOWN=240 \\\n"
    "  D_TBSS_VORBEW_SOWN=180 D_TBSS_GESUMS_UKUM=50 D_TBSS_VORORG_UKUM=50 \\\n"
    "  D_TBSS_VORBEW_UKUM=40 D_TBSS_VORPRO_UKUM=80 D_TBSS_GESUMS_SKUM=30 \\\n"
    "  D_TBSS_VORORG_SKUM=30 D_TBSS_VORBEW_SKUM=24\n";

// One call of HonorarStatistikBuchen on the March record of user 5: which fields it moves by
// sign, flag and kind. Amounts A 100, B 90, C 60, D 54 unless a case says otherwise.
TEST(SalesStatistics, AFeeMovementChangesTheSideAndGroupsItsSignSelects) {
  // A and B go to the ORG and BEW amounts of the U groups, C and D to the same fields of the S
  // groups. "-" with 100, 90, 60 and 54 turns VORORG_UOWN 400 into 300, VORBEW_UOWN 300 into 210
  // and VORORG_SOWN 240 into 180, and VORPRO_UOWN becomes 210 / 300 = 70 per cent. GESUMS follows
  // the recorded figure, A or C, in both stages.
  struct Case {
    const char* name;
    // The cases set these members by name, which C++ accepts only in the order of declaration; a
    // new member has to stand where the initializers can keep that order. Members left out take
    // the defaults given here.
    const char* sign;
    int kind = kStatistikBuchen;
    unsigned char same = 0;
    double a = 100, b = 90, c = 60, d = 54;
    SatzWerte felder;
  };
  // Several cases also list fields that must keep their value, such as GESUMS_UKUM 50 for a plain
  // "-" or VORORG_UOWN 400 for "+". They show that a call does not spill into the other groups or
  // the other stage, which the changed fields alone would not reveal.
  const std::vector<Case> cases = {
      {.name = "out of the proposed stage",
       .sign = "-",
       .felder = {{"GESUMS_UOWN", "400"},
                  {"VORORG_UOWN", "300"},
                  {"VORBEW_UOWN", "210"},
                  {"VORPRO_UOWN", "70"},
                  {"GESUMS_SOWN", "240"},
                  {"VORORG_SOWN", "180"},
                  {"VORBEW_SOWN", "126"},
                  {"GESUMS_UKUM", "50"},
                  {"VORORG_UKUM", "50"},
                  {"HONORG_UOWN", "100"}}},
      {.name = "out with the same user: the credited groups as well",
       .sign = "-",
       .same = 1,
       .a = 40,
       .b = 30,
       .c = 24,
       .d = 18,
       .felder = {{"VORORG_UOWN", "360"},
                  {"GESUMS_UKUM", "10"},
                  {"VORORG_UKUM", "10"},
                  {"VORBEW_UKUM", "10"},
                  {"VORPRO_UKUM", "100"},
                  {"GESUMS_SKUM", "6"},
                  {"VORORG_SKUM", "6"},
                  {"VORBEW_SKUM", "6"}}},
      {.name = "-KUM: the credited groups only",
       .sign = "-KUM",
       .a = 40,
       .b = 30,
       .c = 24,
       .d = 18,
       .felder = {{"GESUMS_UOWN", "500"}, {"VORORG_UOWN", "400"}, {"VORORG_UKUM", "10"}}},
      {.name = "into the fee stage",
       .sign = "+",
       .felder = {{"GESUMS_UOWN", "600"},
                  {"HONORG_UOWN", "200"},
                  {"HONBEW_UOWN", "170"},
                  {"HONPRO_UOWN", "85"},
                  {"GESUMS_SOWN", "360"},
                  {"HONORG_SOWN", "60"},
                  {"HONBEW_SOWN", "54"},
                  {"VORORG_UOWN", "400"},
                  {"HONORG_UKUM", "0"}}},
      {.name = "+KUM: the credited groups only",
       .sign = "+KUM",
       .felder = {{"GESUMS_UOWN", "500"},
                  {"HONORG_UOWN", "100"},
                  {"GESUMS_UKUM", "150"},
                  {"HONORG_UKUM", "100"},
                  {"HONBEW_UKUM", "90"},
                  {"HONPRO_UKUM", "90"},
                  {"HONBEW_SKUM", "54"}}},
      // A reversal takes out of the target stage; a recorded amount of 0 gives percentage 0.
      {.name = "reversal to a recorded amount of 0",
       .sign = "+",
       .kind = kStatistikStornieren,
       .felder = {{"GESUMS_UOWN", "400"},
                  {"HONORG_UOWN", "0"},
                  {"HONBEW_UOWN", "-10"},
                  {"HONPRO_UOWN", "0"},
                  {"GESUMS_SOWN", "240"}}},
      {.name = "reversal gives back to the proposed stage",
       .sign = "-",
       .kind = kStatistikStornieren,
       .felder = {{"VORORG_UOWN", "500"}, {"VORBEW_UOWN", "390"}, {"VORPRO_UOWN", "78"}}},
      {.name = "an adjusted amount of 0 gives percentage 0",
       .sign = "-",
       .b = 300,
       .felder = {{"VORORG_UOWN", "300"}, {"VORBEW_UOWN", "0"}, {"VORPRO_UOWN", "0"}}},
  };
  // An office is built for each case, so the figures start again from kMaerz and the cases do not
  // depend on their order.
  for (const Case& c : cases) {
    BillingOffice office(kMaerz);
    CKVI_Window mask(office.Db());
    EXPECT_EQ(HonorarStatistikBuchen(&mask, "TBSTASHE", "TBSTASHESA", 3, "03", "2026", 5, c.a, c.b,
                                     c.c, c.d, c.kind, c.sign, c.same),
              0)
        << c.name;
    EXPECT_TRUE(Journal::Instance().Entries().empty()) << c.name;
    // The count of one shows that the call changed the stored March record in place and did not
    // add a second one beside it.
    EXPECT_EQ(office.Records("TBSTASHE").size(), 1u) << c.name;
    Pruefen(office, "03", "2026", 5, c.felder, c.name);
  }
}

// Movements and their exact reverses leave the valued stage at 0 in cents, never at a rest of
// the binary sums that would print as "-0,00".
TEST(SalesStatistics, AMovementAndItsReverseLeaveNothing) {
  BillingOffice office(
      "table TBSTASHE\nD_TBSS_MONAT=03 D_TBSS_JAHR=2026 D_TBSS_USER=5 D_TBSS_KENN=Z\n");
  CKVI_Window mask(office.Db());
  // Both postings run before both reversals, so the fields pass through 0.01 and 0.03 and come
  // back through 0.02. Neither amount has an exact binary form, and the smaller one is taken off
  // first, so the way down does not retrace the way up. Without rounding to cents a tiny remainder
  // could stay.
  for (int kind : {kStatistikBuchen, kStatistikStornieren})
    for (double betrag : {0.01, 0.02})
      ASSERT_EQ(HonorarStatistikBuchen(&mask, "TBSTASHE", "TBSTASHESA", 3, "03", "2026", 5, betrag,
                                       betrag, betrag, betrag, kind, "+", 0),
                0);
  Pruefen(office, "03", "2026", 5,
          {{"HONORG_UOWN", "0"}, {"HONBEW_UOWN", "0"}, {"HONBEW_SOWN", "0"}}, "reversed");
}

// A record that is missing: refused (14237 naming the table, nothing written) or created empty
// and then moved as a stored one would be.
TEST(SalesStatistics, AMissingRecordIsRefusedOrCreatedAsTheMovementAllows) {
  // User 5 has a March record only, so calls for April find none. The kind alone does not decide:
  // a reversal is refused in the fee stage but creates the record in the time stage, and a posting
  // is refused for "-" and "-KUM" but not for "+" and "+KUM".
  struct Case {
    const char* name;
    StatistikStufen stufen;
    const char* sign;
    int kind;
    unsigned char same = 0;
    std::vector<std::string> journal = {};
    SatzWerte felder = {};  // of the new record of user 5 in April 2026; none: nothing written
  };
  const std::string refused = Meldung(14237, "Datensatz nicht gefunden");
  // A created record starts at zero, so its fields show the bare movement. For "+KUM" that is 100
  // and 90 in the credited amounts, 60 and 54 in the credited units and 90 per cent in
  // HONPRO_UKUM. Reversing "+" in the time stage takes 100 and 54 from nothing, which gives -100
  // and -54; negative figures are stored as they come.
  const std::vector<Case> cases = {
      {"fee, out", StatistikStufen::Honorar, "-", kStatistikBuchen, 0, {refused}},
      {"fee, -KUM", StatistikStufen::Honorar, "-KUM", kStatistikBuchen, 0, {refused}},
      {"fee, reversal", StatistikStufen::Honorar, "+", kStatistikStornieren, 0, {refused}},
      {"time, out", StatistikStufen::Zeit, "-", kStatistikBuchen, 1, {refused}},
      {"fee, +KUM: the credited groups only",
       StatistikStufen::Honorar,
       "+KUM",
       kStatistikBuchen,
       0,
       {},
       {{"MONAT", "04"},
        {"JAHR", "2026"},
        {"USER", "5"},
        {"KENN", "Z"},
        {"GESUMS_UKUM", "100"},
        {"HONORG_UKUM", "100"},
        {"HONBEW_UKUM", "90"},
        {"HONPRO_UKUM", "90"},
        {"HONORG_SKUM", "60"},
        {"HONBEW_SKUM", "54"},
        {"GESUMS_UOWN", "0"},
        {"HONORG_UOWN", "0"},
        {"HONORG_SOWN", "0"}}},
      {"fee, + with the same user",
       StatistikStufen::Honorar,
       "+",
       kStatistikBuchen,
       1,
       {},
       {{"KENN", "U"}, {"HONORG_UOWN", "100"}, {"HONORG_UKUM", "100"}, {"HONPRO_UOWN", "90"}}},
      // The time movement reverses into a record it creates: out of the billed time.
      {"time, reversal of +",
       StatistikStufen::Zeit,
       "+",
       kStatistikStornieren,
       0,
       {},
       {{"KENN", "Z"},
        {"GESUMS_UOWN", "-100"},
        {"TIMESHM_UOWN", "-100"},
        {"GESUMS_SOWN", "-54"},
        {"TIMESHM_SOWN", "-54"},
        {"TIMESH_UOWN", "0"}}},
      {"time, reversal of -",
       StatistikStufen::Zeit,
       "-",
       kStatistikStornieren,
       1,
       {},
       {{"KENN", "U"},
        {"TIMESH_UOWN", "100"},
        {"TIMESH_SOWN", "54"},
        {"TIMESH_UKUM", "100"},
        {"TIMESH_SKUM", "54"},
        {"TIMESHM_UOWN", "0"}}},
  };
  for (const Case& c : cases) {
    BillingOffice office(kMaerz);
    CKVI_Window mask(office.Db());
    // The whole table is dumped before the call, so a refused movement is also held to leaving the
    // March record alone, not just to creating nothing for April.
    const std::string before = office.Dump("TBSTASHE");
    // The time movement takes only A and D, so the 90 and 60 of the fee call have no counterpart
    // there and both GESUMS_SOWN and TIMESHM_SOWN move by 54.
    const int result =
        c.stufen == StatistikStufen::Zeit
            ? ZeitStatistikBuchen(&mask, "04", "2026", 5, 100, 54, c.kind, c.sign, c.same)
            : HonorarStatistikBuchen(&mask, "TBSTASHE", "TBSTASHESA", 3, "04", "2026", 5, 100, 90,
                                     60, 54, c.kind, c.sign, c.same);
    // Refused and written movements both answer 0, so the result cannot tell them apart; the
    // journal and the table do that in the checks that follow.
    EXPECT_EQ(result, 0) << c.name;
    EXPECT_EQ(Journal::Instance().Lines(), c.journal) << c.name;
    if (c.felder.empty()) {
      EXPECT_EQ(office.Dump("TBSTASHE"), before) << c.name;
      continue;
    }
    // Two records are the untouched one of March and the new one of April.
    EXPECT_EQ(office.Records("TBSTASHE").size(), 2u) << c.name;
    Pruefen(office, "04", "2026", 5, c.felder, c.name);
  }
}

// A write that fails is reported with 21004 naming the table; the caller goes on (result 0) and
// the statistics stay as they were.
TEST(SalesStatistics, AFailedWriteLeavesTheStatisticsAsTheyWere) {
  struct Case {
    const char* name;
    int operation;
    const char* month;
  };
  // Operation and month belong together. March is stored, so its change is written as an update,
  // while April has no record and needs an insert. With the months swapped the injected fault
  // would not meet the write it is meant for.
  const std::vector<Case> cases = {{"update of a stored record", ISAM_UPDATE, "03"},
                                   {"insert of a new record", ISAM_INSERT, "04"}};
  for (const Case& c : cases) {
    BillingOffice office(kMaerz);
    CKVI_Window mask(office.Db());
    const std::string before = office.Dump("TBSTASHE");
    // The dump is taken before the fault is set, so it holds the state that the failed write must
    // leave. The call uses "+" with kind 1, because a movement that is refused for April would
    // never reach the insert.
    office.Db()->Engine().TestFaults().FailRecord(c.operation, "TBSTASHE", ISAM_IO_ERROR);
    EXPECT_EQ(HonorarStatistikBuchen(&mask, "TBSTASHE", "TBSTASHESA", 3, c.month, "2026", 5, 100,
                                     90, 60, 54, kStatistikBuchen, "+", 1),
              0)
        << c.name;
    EXPECT_EQ(
        Journal::Instance().Lines(),
        std::vector<std::string>{Meldung(21004, "Der Datensatz kann nicht geschrieben werden")})
        << c.name;
    EXPECT_EQ(office.Dump("TBSTASHE"), before) << c.name;
  }
}

// ---------------------------------------------------------------------------------------------
// The movement of one entry: two passes (months, then years), two or four calls each.

const StatistikBetraege kEintrag{.betrag = 100, .abBetrag = 80, .einheiten = 60, .abEinheiten = 48};

// With one user as owner and sales user, each pass needs two calls, "-" and "+", and both move the
// credited groups along with the own ones. The February record and the year record must exist
// beforehand, since "-" is refused on a missing record; March is left out so that "+" has to
// create it.
TEST(SalesStatistics, AnEntryOfOneUserMovesOwnAndCreditedGroupsInMonthsAndYear) {
  BillingOffice office(
      "table TBSTASHE\n"
      "D_TBSS_MONAT=02 D_TBSS_JAHR=2026 D_TBSS_USER=5 D_TBSS_GESUMS_UOWN=1000 \\\n"
      "  D_TBSS_VORORG_UOWN=1000 D_TBSS_VORBEW_UOWN=800 D_TBSS_GESUMS_UKUM=1000 \\\n"
      "  D_TBSS_VORORG_UKUM=1000\n"
      "D_TBSS_MONAT=00 D_TBSS_JAHR=2026 D_TBSS_USER=5 D_TBSS_GESUMS_UOWN=1000 \\\n"
      "  D_TBSS_VORORG_UOWN=1000 D_TBSS_GESUMS_UKUM=1000 D_TBSS_VORORG_UKUM=1000\n");
  CKVI_Window mask(office.Db());
  // The new date comes from a day number through StatistikDatum, the old one is written out as
  // text. This also checks that the text made from 10 March 2026 is one from which the movement
  // can read month "03" and year "2026".
  const StatistikEintrag eintrag{
      .eigner = 5,
      .umsatzBenutzer = 5,
      .vonDatum = "15.02.2026",
      .bisDatum = StatistikDatum(KVI_Datum().KVI_DateToJulian(10, 3, 2026)),
      .betraege = kEintrag};
  // The empty braces stand for a default StatistikTabelle, which is TBSTASHE with its record
  // definition and key 3.
  ASSERT_EQ(EintragStatistikBuchen(&mask, StatistikStufen::Honorar, {}, eintrag, kStatistikBuchen),
            0);
  EXPECT_TRUE(Journal::Instance().Entries().empty());
  EXPECT_EQ(office.Records("TBSTASHE").size(), 3u);
  // VORPRO_UOWN is missing from the fixture and still expected as 80, because the percentage is
  // worked out anew from the changed amounts: 720 of 900.
  Pruefen(office, "02", "2026", 5,
          {{"GESUMS_UOWN", "900"},
           {"VORORG_UOWN", "900"},
           {"VORBEW_UOWN", "720"},
           {"VORPRO_UOWN", "80"},
           {"GESUMS_UKUM", "900"},
           {"VORORG_UKUM", "900"},
           {"HONORG_UOWN", "0"}},
          "source month");
  Pruefen(office, "03", "2026", 5,
          {{"KENN", "U"},
           {"GESUMS_UOWN", "100"},
           {"HONORG_UOWN", "100"},
           {"HONBEW_UOWN", "80"},
           {"HONPRO_UOWN", "80"},
           {"GESUMS_SOWN", "60"},
           {"HONORG_SOWN", "60"},
           {"HONBEW_SOWN", "48"},
           {"HONORG_UKUM", "100"},
           {"HONBEW_SKUM", "48"}},
          "target month");
  // Within one year the total stays: out of one stage, into the next.
  Pruefen(office, "00", "2026", 5,
          {{"GESUMS_UOWN", "1000"},
           {"VORORG_UOWN", "900"},
           {"HONORG_UOWN", "100"},
           {"GESUMS_UKUM", "1000"},
           {"HONORG_UKUM", "100"}},
          "year");
}

// Owner 3 and sales user 4 differ, so each pass makes four calls, and the entry moves from
// December 2025 to January 2026. The year records therefore do not balance out as they do within
// one year: the amount leaves "00" of 2025 and enters "00" of 2026.
TEST(SalesStatistics, AnEntryOfTwoUsersMovesTheOwnersAndTheSalesUsersGroupsAcrossTheYear) {
  std::string fixture = "table TBSTASHE\n";
  // Both users get own and credited amounts of 1000 in the source records, so a call that hits the
  // wrong group shows up as a changed figure where 1000 must remain.
  for (const char* monat : {"12", "00"})
    for (int user : {3, 4})
      fixture += std::string("D_TBSS_MONAT=") + monat +
                 " D_TBSS_JAHR=2025 D_TBSS_USER=" + std::to_string(user) +
                 " D_TBSS_GESUMS_UOWN=1000 D_TBSS_VORORG_UOWN=1000 D_TBSS_GESUMS_UKUM=1000 "
                 "D_TBSS_VORORG_UKUM=1000\n";
  BillingOffice office(fixture);
  CKVI_Window mask(office.Db());
  const StatistikEintrag eintrag{.eigner = 3,
                                 .umsatzBenutzer = 4,
                                 .vonDatum = "20.12.2025",
                                 .bisDatum = "10.01.2026",
                                 .betraege = kEintrag};
  ASSERT_EQ(EintragStatistikBuchen(&mask, StatistikStufen::Honorar, {}, eintrag, kStatistikBuchen),
            0);
  EXPECT_TRUE(Journal::Instance().Entries().empty());
  // Four stored records of 2025 and four new ones of 2026, one for each user in month "01" and in
  // "00".
  EXPECT_EQ(office.Records("TBSTASHE").size(), 8u);
  for (const char* monat : {"12", "00"}) {
    Pruefen(office, monat, "2025", 3, {{"VORORG_UOWN", "900"}, {"VORORG_UKUM", "1000"}}, "owner");
    Pruefen(office, monat, "2025", 4, {{"VORORG_UOWN", "1000"}, {"VORORG_UKUM", "900"}},
            "sales user");
  }
  for (const char* monat : {"01", "00"}) {
    // KENN is "Z" for both users, as neither is owner and sales user at once. The owner gets 100
    // in HONORG_UOWN and nothing credited, the sales user the reverse, with the adjusted units of
    // 48 in HONBEW_SKUM.
    Pruefen(office, monat, "2026", 3,
            {{"KENN", "Z"}, {"HONORG_UOWN", "100"}, {"HONBEW_UOWN", "80"}, {"HONORG_UKUM", "0"}},
            "owner");
    Pruefen(office, monat, "2026", 4,
            {{"KENN", "Z"}, {"HONORG_UOWN", "0"}, {"HONORG_UKUM", "100"}, {"HONBEW_SKUM", "48"}},
            "sales user");
  }
}

// Both dates lie in March, so "-" and "+" change the same record one after the other, and the
// second call must build on what the first one wrote. GESUMS_UOWN goes from 500 to 400 and back to
// 500, while 100 pass from TIMESH_UOWN to TIMESHM_UOWN.
TEST(SalesStatistics, ATimeMovementWithinOneMonthLeavesItsTotal) {
  std::string fixture = "table TBSTASHE\n";
  for (const char* monat : {"03", "00"})
    fixture += std::string("D_TBSS_MONAT=") + monat +
               " D_TBSS_JAHR=2026 D_TBSS_USER=5 D_TBSS_GESUMS_UOWN=500 D_TBSS_TIMESH_UOWN=500 "
               "D_TBSS_GESUMS_SOWN=300 D_TBSS_TIMESH_SOWN=300 D_TBSS_GESUMS_UKUM=500 "
               "D_TBSS_TIMESH_UKUM=500 D_TBSS_GESUMS_SKUM=300 D_TBSS_TIMESH_SKUM=300\n";
  BillingOffice office(fixture);
  CKVI_Window mask(office.Db());
  const StatistikEintrag eintrag{.eigner = 5,
                                 .umsatzBenutzer = 5,
                                 .vonDatum = "05.03.2026",
                                 .bisDatum = "20.03.2026",
                                 .betraege = kEintrag};
  ASSERT_EQ(EintragStatistikBuchen(&mask, StatistikStufen::Zeit, {}, eintrag, kStatistikBuchen), 0);
  // No record is added, since source and target share their key in both passes.
  EXPECT_EQ(office.Records("TBSTASHE").size(), 2u);
  // The units move by D, the adjusted 48, and not by the recorded 60: TIMESH_SOWN falls from 300
  // to 252 and TIMESHM_SOWN rises to 48.
  for (const char* monat : {"03", "00"})
    Pruefen(office, monat, "2026", 5,
            {{"GESUMS_UOWN", "500"},
             {"TIMESH_UOWN", "400"},
             {"TIMESHM_UOWN", "100"},
             {"GESUMS_SOWN", "300"},
             {"TIMESH_SOWN", "252"},
             {"TIMESHM_SOWN", "48"},
             {"GESUMS_UKUM", "500"},
             {"TIMESHM_SKUM", "48"}},
            "one month");
}

}  // namespace
