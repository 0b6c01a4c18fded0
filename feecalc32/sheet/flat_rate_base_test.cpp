#include "feecalc32/sheet/flat_rate_base.h"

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

// A value row in the reduced-fee region: marker 'O' and the percentage.
std::string RegionValue(double value, char art, const char* percent) {
  return Value(value, art).At(105, 'O').Set(kvi::Spalte{106, 5}, percent);
}

Row Rate(const char* code, double amount, double num, int den) {
  return Row(code, amount)
      .Number(kvi::kSpalteErhoehungSatz, num)
      .Set(kvi::kSpalteErhoehungNenner, std::to_string(den));
}

TEST(PauschaleGrundlageBerechnen, LegalAidFeesPricedAgain) {
  CatalogueDb db;
  struct Case {
    const char* name;
    const char* currency;
    std::vector<std::string> rows;
    double share;
    double base;
    int feeLines, minima;
  };
  const std::vector<Case> cases = {
      // 1/10 of the fee of 300 (50) is 5,00: raised to the legal-aid minimum of 20,00.
      {"minimum", "DM", {Value(300, 'Q'), Fee(5, "PROZ1", 1, 10, 'Q')}, 1.0, 20, 1, 1},
      {"fee before any value", "DM", {Fee(5, "PROZ1", 1, 10, 'Q'), Value(300, 'Q')}, 1.0, 20, 1, 1},
      {"kind P minimum 15", "DM", {Value(300, 'P'), Fee(4, "PROZ1", 1, 10, 'P')}, 1.0, 15, 1, 1},
      // Catalogue limits after the legal-aid minimum: lowest fee 30, highest fee 25.
      {"catalogue lowest fee", "DM", {Value(300, 'Q'), Fee(5, "MIN30", 1, 10, 'Q')}, 1.0, 30, 1, 1},
      {"catalogue highest fee",
       "DM",
       {Value(6000, 'Q'), Fee(375, "MAX25", 10, 10, 'Q')},
       1.0,
       25,
       1,
       0},
      // O9: 0,9 for the fees under the value and every later row (4000 has no marker).
      {"region 90",
       "DM",
       {RegionValue(6000, 'Q', "90,00"), Fee(1, "PROZ1", 10, 10, 'Q'), Value(4000, 'Q'),
        Fee(1, "EINZ1", 10, 10, 'Q')},
       1.0,
       337.5 + 238.5,
       2,
       0},
      // A sheet share below 1 marks a value without marker: 0,8.
      {"sheet share 0,8", "DM", {Value(6000, 'Q'), Fee(1, "PROZ1", 10, 10, 'Q')}, 0.8, 300, 1, 0},
      // Increase rows: base the running fee, at most twice it; rows marked at 100 do not count.
      {"increase and credits",
       "DM",
       {Value(6000, 'Q'), Fee(375, "PROZ1", 10, 10, 'Q'), Rate("sERHO", -1, 3, 10).At(100, '1'),
        Rate("sGEBU", -1, 5, 10).At(100, '1'), Rate("aERHO", 1, 3, 10)},
       1.0,
       375 + 112.5,
       1,
       0},
      {"credits counted",
       "DM",
       {Value(6000, 'Q'), Fee(375, "PROZ1", 10, 10, 'Q'), Rate("sERHO", -1, 3, 10),
        Rate("sGEBU", -1, 5, 10)},
       1.0,
       375 - 112.5 - 187.5,
       1,
       0},
      // An individual fee without a rate counts its own amount, not the fee before it again.
      {"individual fee without rate",
       "DM",
       {Value(6000, 'Q'), Fee(375, "PROZ1", 10, 10, 'Q'), Row("aINDI", 77)},
       1.0,
       375 + 77,
       2,
       0},
      {"individual fee at 3/10",
       "DM",
       {Value(6000, 'Q'), Rate("aINDI", 1, 3, 10)},
       1.0,
       112.5,
       1,
       0},
      // Flat fees as they stand; a collection fee "AUSLA" of 1,00 counts as a minimum.
      {"flat and collection fees",
       "DM",
       {Row("aPAUS", 12.5), Row("sPAUS", -2.5),
        Row("aHEBE", 1).Set(kvi::kSpalteAuslagenMarke, "AUSLA"), Row("aHEBE", 9)},
       1.0,
       11,
       2,
       1},
      // § 13 III BRAGO: VERH1 pairs with PROZ1; both together at most the fee of 10000 (435).
      {"part-value limit",
       "DM",
       {Value(6000, 'Q'), Fee(375, "PROZ1", 10, 10, 'Q'), Value(4000, 'Q'),
        Fee(265, "VERH1", 10, 10, 'Q')},
       1.0,
       435,
       2,
       0},
      // The walk ends at the flat rate.
      {"ends at the flat rate",
       "DM",
       {Value(6000, 'Q'), Fee(375, "PROZ1", 10, 10, 'Q'), Row("aAUSL", 40),
        Fee(1, "PROZ1", 10, 10, 'Q')},
       1.0,
       375,
       1,
       0},
      // RVG legal aid: the lawyer table of the version, the factor without denominator; the
      // increase is taken from the table fee.
      {"kind W",
       "EUR",
       {Value(6000, 'W', "EUR"), RvgFee(1, "3104", 1.3, '1', 'W'),
        Row("aERHO", 1, "BETRAG", "EUR").Number(kvi::kSpalteErhoehungSatz, 0.3)},
       1.0,
       439.4 + 101.4,
       1,
       0},
      {"kind W catalogue limits",
       "EUR",
       {Value(6000, 'W', "EUR"), RvgFee(1, "3100", 1.3, '1', 'W')},
       1.0,
       40,
       1,
       0},
      // EUR office, kind Q: the DM step value is priced with the DM table.
      {"EUR office kind Q",
       "EUR",
       {Value(5000, 'Q', "EUR", 9779.15), Fee(1, "EINZ1", 10, 10, 'Q', "EUR", 1)},
       1.0,
       // The new DM legal-aid table at 9.779,15 DM: 375 DM at 6.000, +15 DM for each of the 4
       // started 1.000 DM above it: 435 DM.
       435,
       1,
       0},
  };
  for (const Case& c : cases) {
    TListBox list;
    fee_test::Fill(list, c.rows);
    kvi::GebuehrArt kind = kvi::GebuehrArt::Q;
    int feeLines = -1, minima = -1;
    const double base = PauschaleGrundlageBerechnen(db.Mask(), &list, 0, list.GetCount() - 1,
                                                    c.share, kind, &feeLines, &minima, c.currency);
    EXPECT_NEAR(c.base, base, 1e-9) << c.name;
    EXPECT_EQ(c.feeLines, feeLines) << c.name;
    EXPECT_EQ(c.minima, minima) << c.name;
  }
}

TEST(PauschaleGrundlageBerechnen, MoreThanTenValueRows) {
  CatalogueDb db;
  TListBox list;
  std::vector<std::string> rows;
  for (int i = 1; i <= 14; ++i) {
    rows.push_back(Value(1000.0 * i, 'Q'));
    rows.push_back(Fee(1, "EINZ1", 10, 10, 'Q'));
  }
  // The new DM legal-aid table at 1.000 to 14.000 DM: 90, 170, 210 (50 DM at 600, +40 per
  // started 600); 265, 320, 375 (+55 per 1.000 from 3.000); 390, 405, 420, 435 (+15 per 1.000
  // from 6.000); 445, 445, 455, 455 (+10 per started 2.000 from 10.000): together 4.880 DM.
  const double expected = 4880;
  fee_test::Fill(list, rows);
  kvi::GebuehrArt kind = kvi::GebuehrArt::Q;
  int feeLines = 0, minima = 0;
  EXPECT_EQ(expected, PauschaleGrundlageBerechnen(db.Mask(), &list, 0, list.GetCount() - 1, 1.0,
                                                  kind, &feeLines, &minima, "DM"));
  EXPECT_EQ(14, feeLines);
}

TEST(PauschaleGrundlageBerechnen, MissingCatalogueRecord) {
  CatalogueDb db;
  TListBox list;
  fee_test::Fill(list, {Value(6000, 'Q'), Fee(375, "NONE1", 10, 10, 'Q')});
  kvi::GebuehrArt kind = kvi::GebuehrArt::Q;
  int feeLines = -5, minima = -5;
  EXPECT_EQ(
      -1, PauschaleGrundlageBerechnen(db.Mask(), &list, 0, 1, 1.0, kind, &feeLines, &minima, "DM"));
  EXPECT_EQ(std::vector<int>{14237}, kvi::Journal::Instance().MessageNumbers());
  EXPECT_EQ(-5, feeLines);
}

}  // namespace
