// Golden cost sheets: whole sheets recalculated from a changed row and compared byte for byte
// with the expected sheet, whose figures are worked out by hand from the fee tables beside each
// case. Then the cases of the fee rows that a golden sheet does not show.
#include "feecalc32/cost_sheet_recalc.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "feecalc32/testdata/cost_sheet_support.h"

namespace {

using namespace sheet_test;

// ---------------------------------------------------------------------------------------------
// Golden sheets

struct Golden {
  const char* name;
  Settings settings;
  int changedRow;
  // The sheet with the given amounts: `before` holds the amounts as they stood before the
  // change, `after` those the recalculation must write.
  std::function<Sheet(bool after)> sheet;
};

// BRAGO in a DM office (kind J), two instances; the second is recalculated after its value was
// changed to 10000 DM (its amounts still those of 8000 DM). § 11 BRAGO (from 07/94): 10000 DM ->
// 210 + 7 x 55 = 595 DM; 4000 DM -> 210 + 55 = 265 DM.
Sheet BragoDM(bool after) {
  const char* dm = "DM";
  auto a = [after](double before, double now) { return after ? now : before; };
  return Lines({
      // I. Instanz, not touched: 265,00; 15 % = 39,75 -> Glatt 39,80; 304,80; 16 % 48,77.
      Header("I. Instanz"),
      Value(4000, 'J', dm),
      Fee("Prozeßgebühr § 31 I Nr. 1 BRAGO", 265, "PROZ1", 10, 10, 'J', dm),
      FlatRate(39.80, "Pauschale § 26 BRAGO", dm),
      Underline("ZWISU", "0", dm),
      SubTotal(304.80, dm),
      Vat("16,00", 48.77, dm),
      Underline("ENDSU", "0", dm),
      EndSum("Endsumme I. Instanz", 353.57, 'd', dm),
      DoubleUnderline("ENDSU", "2", dm),
      // II. Instanz, value 10000 DM:
      Header("II. Instanz"),
      Value(10000, 'J', dm),
      // 13/10 of 595 = 773,50 (8000 DM: 13/10 of 485 = 630,50)
      Fee("Prozeßgebühr § 31 I Nr. 1 BRAGO", a(630.50, 773.50), "PROZ1", 13, 10, 'J', dm),
      // 3/10 of 773,50 = 232,05 -> Glatt 232,10; x 2 clients = 464,20 (cap 2 x 773,50)
      Increase("aERHO", " Erhöhungsgebühr gem. § 6 BRAGO", a(378.40, 464.20), 2, 3, 10, 'J', dm),
      Fee("Verhandlungsgebühr § 31 I Nr. 2 BRAGO", a(630.50, 773.50), "VERH1", 13, 10, 'J', dm),
      Amount("aPOST", "Porto", 12.50, dm),
      // 15 % of 773,50 + 464,20 + 773,50 = 2011,20 -> 301,68 -> Glatt 301,70; held to 40,00
      FlatRate(a(0, 40), "Pauschale § 26 BRAGO", dm),
      after ? Underline("ZWISU", "0", dm) : BlankLine("ZWISU", "0", dm),
      // 2011,20 + 12,50 + 40,00
      SubTotal(a(0, 2063.70), dm),
      // 16 % of 2063,70 = 330,192
      Vat("16,00", a(0, 330.19), dm),
      after ? Underline("ENDSU", "0", dm) : BlankLine("ENDSU", "0", dm),
      EndSum(after ? "Endsumme II. Instanz" : "Endsumme", a(0, 2393.89), 'd', dm),
      after ? DoubleUnderline("ENDSU", "2", dm) : BlankLine("ENDSU", "2", dm),
      BlankLine("GESAM", "0", dm),
      // 353,57 + 2393,89
      GrandTotal(a(0, 2747.46), dm),
      DoubleUnderline("GESAM", "2", dm),
  });
}

TEST(KostenBlattRechnenAnwalt, GoldenSheets) {
  Settings dmJ;
  dmJ.waehrung = "DM";
  dmJ.art = "J";
  dmJ.pauschaleProzent = 15;
  dmJ.hoechstbetrag = 40;

  const std::vector<Golden> cases = {
      {"BRAGO DM, two instances, several clients, flat rate at its maximum", dmJ, 11, BragoDM},
  };
  for (const Golden& c : cases) {
    SheetMask mask;
    EXPECT_EQ(0, mask.Run(c.sheet(false), c.changedRow, c.settings)) << c.name;
    ExpectSheet(c.sheet(true), mask.Rows(), c.name);
    EXPECT_TRUE(kvi::Journal::Instance().Entries().empty()) << c.name;
  }
}

}  // namespace
