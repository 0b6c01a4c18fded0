/*
 * Runs the part-value limits against small cost sheets built row by row, with expected amounts
 * worked out by hand from the fee tables. The BRAGO cases need only a list box; the RVG cases and
 * the pair check also need the mask of a catalogue database, because pairs are looked up there.
 * The credit search and the pair check, on which the RVG limit relies, have tests of their own,
 * which helps to locate a failure. Each limit case fills a fresh list, so no rows carry over.
 */
#include "feecalc32/fees/part_value_limits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/testing/fee_sheet_support.h"

namespace {

using fee_test::CatalogueDb;
using fee_test::Fee;
using fee_test::Row;
using fee_test::RvgFee;
using fee_test::Value;

// Each sheet has a standing fee and, below it, the value row of the new fee. That last row never
// enters the sum, since no fee row follows it; the new fee's value arrives as `partValue`.
TEST(TeilwertBegrenzen, OneFeeOnTheSummedValueAtTheHigherRate) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    double partValue, newFee;
    const char* codes;
    // Members with a default may be left out of a case. The designated initializers must keep the
    // order in which the members are declared, so moving a member here means reordering the cases.
    double share = 1.0;
    char kind;
    double rateNum, rateDen = 10;
    // In an EUR case this is what makes the limit choose between the DM copies (kind J) and the
    // euro amounts (kind E).
    const char* currency = "DM";
    double expected;
  };
  // In "with share" the new fee is 265 × 0.9 = 238.50 and the cap 595 × 0.9 = 535.50. In "below
  // the cap" 375 + 132.50 = 507.50 stays under 595, so nothing is cut. With the standing 15/10,
  // 562.50 + 400 exceeds 892.50 and 330 is left. In "kind E" 486 - 338 gives 148.
  const std::vector<Case> cases = {
      // 10/10 on 6000 stands (375); the new 10/10 fee on 4000 (265): together at most the
      // 10/10 fee of 10000 (595), so 220.
      {.name = "BRAGO cut",
       .rows = {Value(6000, 'J'), Fee(375, "PROZ1", 10, 10, 'J'), Value(4000, 'J')},
       .partValue = 4000,
       .newFee = 265,
       .codes = "VERH1PROZ1",
       .kind = 'J',
       .rateNum = 10,
       .expected = 220},
      {.name = "with share",
       .rows = {Value(6000, 'J'), Fee(375, "PROZ1", 10, 10, 'J'), Value(4000, 'J')},
       .partValue = 4000,
       .newFee = 238.5,
       .codes = "PROZ1",
       .share = 0.9,
       .kind = 'J',
       .rateNum = 10,
       .expected = 535.5 - 375},
      {.name = "below the cap",
       .rows = {Value(6000, 'J'), Fee(375, "PROZ1", 10, 10, 'J'), Value(4000, 'J')},
       .partValue = 4000,
       .newFee = 132.5,
       .codes = "PROZ1",
       .kind = 'J',
       .rateNum = 5,
       .expected = 132.5},
      // The standing 15/10 is the higher rate: cap 15/10 of 595 = 892,50.
      {.name = "higher rate of the standing fee",
       .rows = {Value(6000, 'J'), Fee(562.5, "VERG1", 15, 10, 'J'), Value(4000, 'J')},
       .partValue = 4000,
       .newFee = 400,
       .codes = "VERG1",
       .kind = 'J',
       .rateNum = 5,
       .expected = 330},
      {.name = "no matching code",
       .rows = {Value(6000, 'J'), Fee(375, "PROZ1", 10, 10, 'J'), Value(4000, 'J')},
       .partValue = 4000,
       .newFee = 265,
       .codes = "VERG1",
       .kind = 'J',
       .rateNum = 10,
       .expected = 265},
      // A fee row before any value row adds nothing to the part value: cap 265.
      {.name = "fee before value",
       .rows = {Fee(200, "PROZ1", 10, 10, 'J'), Value(4000, 'J')},
       .partValue = 4000,
       .newFee = 100,
       .codes = "PROZ1",
       .kind = 'J',
       .rateNum = 10,
       .expected = 65},
      // EUR office, DM kind: the DM copies of value and fee are read.
      {.name = "EUR office, kind J",
       .rows = {Value(3067.75, 'J', "EUR", 6000), Fee(191.73, "PROZ1", 10, 10, 'J', "EUR", 375),
                Value(2045.17, 'J', "EUR", 4000)},
       .partValue = 4000,
       .newFee = 265,
       .codes = "PROZ1",
       .kind = 'J',
       .rateNum = 10,
       .currency = "EUR",
       .expected = 220},
      // EUR kind: 338 + 245 above the fee of 10000 (486).
      {.name = "kind E",
       .rows = {Value(6000, 'E', "EUR"), Fee(338, "PROZ1", 10, 10, 'E', "EUR"),
                Value(4000, 'E', "EUR")},
       .partValue = 4000,
       .newFee = 245,
       .codes = "PROZ1",
       .kind = 'E',
       .rateNum = 10,
       .currency = "EUR",
       .expected = 148},
  };
  for (const Case& c : cases) {
    TListBox list;
    fee_test::Fill(list, c.rows);
    // The results are differences of decimal amounts, which may miss the literal by a tiny binary
    // remainder, hence the tolerance.
    EXPECT_NEAR(
        c.expected,
        TeilwertBegrenzen(&list, 0, list.GetCount(), c.partValue, c.newFee, c.codes, c.share,
                          kvi::ArtAusZeichen(c.kind), c.rateNum, c.rateDen, c.currency),
        1e-9)
        << c.name;
  }
}

TEST(TeilwertBegrenzenRVG, PairsIncreaseAndCredits) {
  // One database serves all the cases; the pair check only reads from it.
  CatalogueDb db;
  // 3100 at 1,3 on 6000 stands (439,40) with its increase row; 3101 at 0,8 comes on 4000.
  const std::string increase =
      Row("aERHO", 202.8, "BETRAG", "EUR").Number(kvi::kSpalteRvgFaktor, 0.3).At(80, '1');
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    double newFee;
    const char* newCode;
    // Counts the clients beyond the first. At 0 an increase row in the sheet is ignored, which is
    // why "cut" contains one and still expects the room to stay untouched.
    int additionalClients = 0;
    const char* version = "1";
    double expected;
    // The default has to equal the start value of `room` in the loop below, or every case without
    // an increase would fail.
    double room = -7;  // -7: untouched
  };
  // "no pair" passes two additional clients and still expects both results unchanged, because the
  // increase is looked at only after a matching fee row. "seven further clients" leaves 1603.80 -
  // 202.80 - 439.40 - 192.40 = 769.20. "credited" leaves 631.80 - 389.40 = 242.40, and the version
  // 3 case 725.40 - 439.40 = 286.
  const std::vector<Case> cases = {
      // Cap 1,3 × fee of 10000 (486) = 631,80; 631,80 - 439,40 = 192,40.
      {.name = "cut",
       .rows = {Value(6000, 'V'), RvgFee(439.4, "3100", 1.3, '1'), increase, Value(4000, 'V')},
       .newFee = 196,
       .newCode = "3101",
       .expected = 192.4},
      {.name = "no pair",
       .rows = {Value(6000, 'V'), RvgFee(439.4, "3100", 1.3, '1'), Value(4000, 'V')},
       .newFee = 196,
       .newCode = "3104",
       .additionalClients = 2,
       .expected = 196},
      // Two further clients: rate 1,3 + 2 × 0,3 = 1,9: 923,40 - 202,80 - 439,40 - 192,40.
      {.name = "increase",
       .rows = {Value(6000, 'V'), RvgFee(439.4, "3100", 1.3, '1'), increase, Value(4000, 'V')},
       .newFee = 196,
       .newCode = "3101",
       .additionalClients = 2,
       .expected = 192.4,
       .room = 88.8},
      // Seven further clients: the rate grows by 2,0 at most: 3,3 × 486 = 1603,80.
      {.name = "seven further clients",
       .rows = {Value(6000, 'V'), RvgFee(439.4, "3100", 1.3, '1'), increase, Value(4000, 'V')},
       .newFee = 196,
       .newCode = "3101",
       .additionalClients = 7,
       .expected = 192.4,
       .room = 769.2},
      // A credited amount of the fee row counts against it: 439,40 - 50,00.
      {.name = "credited",
       .rows = {Value(6000, 'V'), RvgFee(439.4, "3100", 1.3, '1').At(133, '1'),
                Row("sGEBU", -50, "BETRAG", "EUR").At(80, '1').At(133, '1'), Value(4000, 'V')},
       .newFee = 250,
       .newCode = "3101",
       .expected = 242.4},
      // The pair is stored as (3101, 3100) in version 3; table of 2013: 1,3 × 558 = 725,40.
      {.name = "pair stored the other way round",
       .rows = {Value(6000, 'V'), RvgFee(439.4, "3100", 1.3, '3'), Value(4000, 'V')},
       .newFee = 300,
       .newCode = "3101",
       .version = "3",
       .expected = 286},
      // Version 5 (from 01.06.2025), table of 2025: 1,3 × 652 (10000) = 847,60; 847,60 - 538,20
      // = 309,40 (under the table of 2021 it would be 1,3 × 614 = 798,20).
      {.name = "version 5",
       .rows = {Value(6000, 'V'), RvgFee(538.2, "3100", 1.3, '5'), Value(4000, 'V')},
       .newFee = 320,
       .newCode = "3101",
       .version = "5",
       .expected = 309.4},
  };
  for (const Case& c : cases) {
    TListBox list;
    fee_test::Fill(list, c.rows);
    // Set anew for each case, so that a room written by an earlier case cannot pass for a result
    // of this one.
    double room = -7;
    // Part value 4000 and factor 0.8 are the same for all cases. The standing 1.3 is therefore the
    // higher factor each time and sets the cap.
    EXPECT_NEAR(
        c.expected,
        TeilwertBegrenzenRVG(db.Mask(), &list, 0, list.GetCount(), 4000, c.newFee, c.newCode,
                             kvi::GebuehrArt::V, 0.8, c.additionalClients, &room, c.version),
        1e-9)
        << c.name;
    // Checks the value after the call, both where it was written and where it had to be left
    // alone.
    EXPECT_NEAR(c.room, room, 1e-9) << c.name;
  }
}

// The four rows are a marked fee, a row with a capital 'S', the credit of -50 and a credit of -70
// that already belongs to the next position.
TEST(AbzugBetragLesen, WithinThePositionOnly) {
  TListBox list;
  fee_test::Fill(list, {
                           RvgFee(439.4, "3100", 1.3, '1').At(133, '1'),
                           Row("SGEBU", 0, "LEER", "EUR").At(80, '1'),
                           Row("sGEBU", -50, "BETRAG", "EUR").At(80, '2').At(133, '1'),
                           Row("sGEBU", -70, "BETRAG", "EUR").At(133, '1'),
                       });
  // The search skips the 'S' row and stops at the first credit, so -70 is neither returned nor
  // added.
  EXPECT_EQ(-50, AbzugBetragLesen(&list, 0, 4));
  EXPECT_EQ(0, AbzugBetragLesen(&list, 0, 2));  // not within the rows read
  EXPECT_EQ(0, AbzugBetragLesen(&list, 2, 4));  // the next row starts a new position
}

// Looks up known pairs in both orders and under several versions, independent of any cost sheet.
TEST(RvgGebuehrPaarPruefen, EitherOrderOfTheVersionsTable) {
  CatalogueDb db;
  struct Case {
    const char* code;
    const char* other;
    char version;
    bool expected;
  };
  // Versions ' ' and '6' have no pair table, so they fail before any lookup. Version '2' has one,
  // but 3100 with 3101 is not found in it, which shows that a pair of version '1' does not carry
  // over. Under '3' the pair is stored the other way round and is found only by the second,
  // swapped search.
  const std::vector<Case> cases = {
      {"3100", "3101", '1', true},  {"3101", "3100", '1', true},  {"3100", "3101", '3', true},
      {"3100", "3101", '2', false}, {"3100", "3104", '1', false}, {"3100", "3101", ' ', false},
      {"3100", "3101", '5', true},  {"3101", "3100", '5', true},  {"3100", "3101", '6', false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, RvgGebuehrPaarPruefen(db.Mask(), c.code, c.other, c.version))
        << c.code << " " << c.other << " " << c.version;
}

}  // namespace
