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
    double share = 1.0;
    double base;
    int feeLines, minima;
  };
  const std::vector<Case> cases = {
      // 1/10 of the fee of 300 (50) is 5,00: raised to the legal-aid minimum of 20,00.
      {.name = "minimum",
       .currency = "DM",
       .rows = {Value(300, 'Q'), Fee(5, "PROZ1", 1, 10, 'Q')},
       .base = 20,
       .feeLines = 1,
       .minima = 1},
      {.name = "fee before any value",
       .currency = "DM",
       .rows = {Fee(5, "PROZ1", 1, 10, 'Q'), Value(300, 'Q')},
       .base = 20,
       .feeLines = 1,
       .minima = 1},
      {.name = "kind P minimum 15",
       .currency = "DM",
       .rows = {Value(300, 'P'), Fee(4, "PROZ1", 1, 10, 'P')},
       .base = 15,
       .feeLines = 1,
       .minima = 1},
      // Catalogue limits after the legal-aid minimum: lowest fee 30, highest fee 25.
      {.name = "catalogue lowest fee",
       .currency = "DM",
       .rows = {Value(300, 'Q'), Fee(5, "MIN30", 1, 10, 'Q')},
       .base = 30,
       .feeLines = 1,
       .minima = 1},
      {.name = "catalogue highest fee",
       .currency = "DM",
       .rows = {Value(6000, 'Q'), Fee(375, "MAX25", 10, 10, 'Q')},
       .base = 25,
       .feeLines = 1,
       .minima = 0},
      // O9: 0,9 for the fees under the value and every later row (4000 has no marker).
      {.name = "region 90",
       .currency = "DM",
       .rows = {RegionValue(6000, 'Q', "90,00"), Fee(1, "PROZ1", 10, 10, 'Q'), Value(4000, 'Q'),
                Fee(1, "EINZ1", 10, 10, 'Q')},
       .base = 337.5 + 238.5,
       .feeLines = 2,
       .minima = 0},
      // A sheet share below 1 marks a value without marker: 0,8.
      {.name = "sheet share 0,8",
       .currency = "DM",
       .rows = {Value(6000, 'Q'), Fee(1, "PROZ1", 10, 10, 'Q')},
       .share = 0.8,
       .base = 300,
       .feeLines = 1,
       .minima = 0},
      // Increase rows: base the running fee, at most twice it; rows marked at 100 do not count.
      {.name = "increase and credits",
       .currency = "DM",
       .rows = {Value(6000, 'Q'), Fee(375, "PROZ1", 10, 10, 'Q'),
                Rate("sERHO", -1, 3, 10).At(100, '1'), Rate("sGEBU", -1, 5, 10).At(100, '1'),
                Rate("aERHO", 1, 3, 10)},
       .base = 375 + 112.5,
       .feeLines = 1,
       .minima = 0},
      {.name = "credits counted",
       .currency = "DM",
       .rows = {Value(6000, 'Q'), Fee(375, "PROZ1", 10, 10, 'Q'), Rate("sERHO", -1, 3, 10),
                Rate("sGEBU", -1, 5, 10)},
       .base = 375 - 112.5 - 187.5,
       .feeLines = 1,
       .minima = 0},
      // An individual fee without a rate counts its own amount, not the fee before it again.
      {.name = "individual fee without rate",
       .currency = "DM",
       .rows = {Value(6000, 'Q'), Fee(375, "PROZ1", 10, 10, 'Q'), Row("aINDI", 77)},
       .base = 375 + 77,
       .feeLines = 2,
       .minima = 0},
      // A credit of an individual position as entered, off the base as a credited fee is; the
      // one in the second sum (the crediting row of the position's entry) is not.
      {.name = "individual fee credited",
       .currency = "DM",
       .rows = {Value(6000, 'Q'), Row("aINDI", 500), Row("sINDI", -100),
                Row("sINDI", -50).At(100, '1')},
       .base = 400,
       .feeLines = 1,
       .minima = 0},
      {.name = "individual fee at 3/10",
       .currency = "DM",
       .rows = {Value(6000, 'Q'), Rate("aINDI", 1, 3, 10)},
       .base = 112.5,
       .feeLines = 1,
       .minima = 0},
      // Flat fees as they stand; a collection fee "AUSLA" of 1,00 counts as a minimum.
      {.name = "flat and collection fees",
       .currency = "DM",
       .rows = {Row("aPAUS", 12.5), Row("sPAUS", -2.5),
                Row("aHEBE", 1).Set(kvi::kSpalteAuslagenMarke, "AUSLA"), Row("aHEBE", 9)},
       .base = 11,
       .feeLines = 2,
       .minima = 1},
      // § 13 III BRAGO: VERH1 pairs with PROZ1; both together at most the fee of 10000 (435).
      {.name = "part-value limit",
       .currency = "DM",
       .rows = {Value(6000, 'Q'), Fee(375, "PROZ1", 10, 10, 'Q'), Value(4000, 'Q'),
                Fee(265, "VERH1", 10, 10, 'Q')},
       .base = 435,
       .feeLines = 2,
       .minima = 0},
      // § 32 II BRAGO, as the fee entry writes it: no difference fee without a main fee
      // (column 98) above, none on a value not above the main fee's value, and none below 0
      // where the main fee (13/10 of 265: 344,50) stands above the cap (5/10 of 375: 187,50).
      {.name = "difference fee without a main fee",
       .currency = "DM",
       .rows = {Value(4000, 'Q'), Fee(265, "PROZ1", 10, 10, 'Q'), Value(6000, 'Q'),
                Row("aDIFF", 0)},
       .base = 265,
       .feeLines = 2,
       .minima = 0},
      {.name = "difference fee on a lower value",
       .currency = "DM",
       .rows = {Value(6000, 'Q'), Fee(375, "PROZ1", 10, 10, 'Q').At(98, '1'), Value(4000, 'Q'),
                Row("aDIFF", 0)},
       .base = 375,
       .feeLines = 2,
       .minima = 0},
      {.name = "difference fee never below 0",
       .currency = "DM",
       .rows = {Value(4000, 'Q'), Fee(344.5, "PROZ1", 13, 10, 'Q').At(98, '1'), Value(6000, 'Q'),
                Fee(187.5, "MIN30", 5, 10, 'Q').At(103, '1'), Row("aDIFF", 0)},
       .base = 344.5 + 187.5,
       .feeLines = 3,
       .minima = 0},
      // The walk ends at the flat rate.
      {.name = "ends at the flat rate",
       .currency = "DM",
       .rows = {Value(6000, 'Q'), Fee(375, "PROZ1", 10, 10, 'Q'), Row("aAUSL", 40),
                Fee(1, "PROZ1", 10, 10, 'Q')},
       .base = 375,
       .feeLines = 1,
       .minima = 0},
      // RVG legal aid: the lawyer table of the version, the factor without denominator; the
      // increase is taken from the table fee.
      {.name = "kind W",
       .currency = "EUR",
       .rows = {Value(6000, 'W', "EUR"), RvgFee(1, "3104", 1.3, '1', 'W'),
                Row("aERHO", 1, "BETRAG", "EUR").Number(kvi::kSpalteErhoehungSatz, 0.3)},
       .base = 439.4 + 101.4,
       .feeLines = 1,
       .minima = 0},
      {.name = "kind W catalogue limits",
       .currency = "EUR",
       .rows = {Value(6000, 'W', "EUR"), RvgFee(1, "3100", 1.3, '1', 'W')},
       .base = 40,
       .feeLines = 1,
       .minima = 0},
      // Version 5 (from 01.06.2025): the fee row on the lawyer table of 2025, 1,2 × 295 (4000)
      // = 354,00; the individual fee at 1,0 on the legal-aid table of that version, up to
      // 4.000 EUR the full fee of § 13 RVG of 2025: 295,00.
      {.name = "kind W of version 5",
       .currency = "EUR",
       .rows = {Value(4000, 'W', "EUR"), RvgFee(1, "3104", 1.2, '5', 'W'),
                Row("aINDI", 1, "BETRAG", "EUR").Number(kvi::kSpalteSatzZaehler, 1.0)},
       .base = 354 + 295,
       .feeLines = 2,
       .minima = 0},
      // EUR office, kind Q: the DM step value is priced with the DM table.
      // The new DM legal-aid table at 9.779,15 DM: 375 DM at 6.000, +15 DM for each of the 4
      // started 1.000 DM above it: 435 DM.
      {.name = "EUR office kind Q",
       .currency = "EUR",
       .rows = {Value(5000, 'Q', "EUR", 9779.15), Fee(1, "EINZ1", 10, 10, 'Q', "EUR", 1)},
       .base = 435,
       .feeLines = 1,
       .minima = 0},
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

// Above 4.000 EUR the legal-aid table of 01.06.2025 is not held: a base that needs a fee of it
// is refused (the refusal goes on to the guard of the step), never priced from another table.
TEST(PauschaleGrundlageBerechnen, LegalAidOfVersion5AboveTheFullTableIsRefused) {
  CatalogueDb db;
  TListBox list;
  fee_test::Fill(list, {Value(5000, 'W', "EUR"), RvgFee(1, "3104", 1.2, '5', 'W'),
                        Row("aINDI", 1, "BETRAG", "EUR").Number(kvi::kSpalteSatzZaehler, 1.0)});
  kvi::GebuehrArt kind = kvi::GebuehrArt::W;
  int feeLines = 0, minima = 0;
  EXPECT_THROW(PauschaleGrundlageBerechnen(db.Mask(), &list, 0, list.GetCount() - 1, 1.0, kind,
                                           &feeLines, &minima, "EUR"),
               kvi::Verweigert);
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
