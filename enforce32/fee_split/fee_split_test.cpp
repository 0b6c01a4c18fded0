// KaViZvBerechnFunc: a gross fee split into fee, flat-rate expenses and VAT.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "enforce32/testing/cost_testing.h"

namespace {

using kvi::testing::Day;
using kvi::testing::KostenMaske;

// Fields: 1 gross, 2 VAT rate, 3 fee, 4 amount taken off (mode 1) or the gross copy (mode 2
// "G"), 5 flat rate, 6 VAT, 21 kind letter, 22 and 23 read only, 31 the date.
struct Fall {
  const char* fall;
  const char* heute;
  const char* waehrung;
  bool keinePauschale;
  double brutto, satz, abzug;
  const char* datum;  // "" for no date item
  double gebuehr, pauschale, steuer;
};

TEST(KaViZvBerechnFunc, SplitOfAGrossFee) {
  const std::vector<Fall> cases = {
      // N = 119 / 1,19 = 100,00; P = 100 / 6 = 16,67 to the cent (it stayed 16,666... before),
      // fee 83,33.
      {"EUR, RVG", "15.03.2024", "EUR", false, 119, 19, 0, "01.07.2004", 83.33, 16.67, 19},
      // N = 200; P = 33,33 -> 20,00; fee 180,00.
      {"EUR, cap", "15.03.2024", "EUR", false, 238, 19, 0, "01.07.2004", 180, 20, 38},
      // Amount taken off first: 139 - 20 = 119.
      {"taken off", "15.03.2024", "EUR", false, 139, 19, 20, "01.07.2004", 83.33, 16.67, 19},
      // The cap of the fee law of the fees' day in the currency of the books (it was that of the
      // books alone): DM fees of 2001 in EUR books at most 40,00 DM = 20,45 EUR (not 20,00), RVG
      // fees and BRAGO fees of 2003 in DM books at most 20,00 EUR = 39,12 DM (not 40,00).
      {"EUR, DM fees", "15.03.2024", "EUR", false, 1160, 16, 0, "15.03.2001", 979.55, 20.45, 160},
      {"DM, RVG", "15.03.2005", "DM", false, 1160, 16, 0, "15.03.2005", 960.88, 39.12, 160},
      {"DM, BRAGO in EUR", "15.03.2003", "DM", false, 1160, 16, 0, "15.03.2003", 960.88, 39.12,
       160},
      // DM, BRAGO: N = 100,862 -> up to 100,90; VAT 16,10; P = 100,90 - 100,90 / 1,15 = 13,161
      // -> 13,20; fee 87,70.
      {"DM, BRAGO", "15.03.2001", "DM", false, 117, 16, 0, "15.03.2001", 87.70, 13.20, 16.10},
      // DM: N = 500; P = 65,22 -> 40,00.
      {"DM, cap", "15.03.2001", "DM", false, 580, 16, 0, "15.03.2001", 460, 40, 80},
      // VAT rate 0: N = Q.
      {"no VAT", "15.03.2024", "EUR", false, 120, 0, 0, "01.07.2004", 100, 20, 0},
      // The enforcement constants forbid flat rates: fee = N.
      {"no flat rate", "15.03.2024", "EUR", true, 119, 19, 0, "01.07.2004", 100, 0, 19},
      // Without the date the reference date decides: 2003 (BRAGO, 15 %), 2005 (RVG, 20 %).
      {"no date, 2003", "15.03.2003", "EUR", false, 115, 0, 0, "", 100, 15, 0},
      {"no date, 2005", "15.03.2005", "EUR", false, 120, 0, 0, "", 100, 20, 0},
  };
  for (const Fall& c : cases) {
    KostenMaske m(c.heute, c.waehrung, c.keinePauschale);
    m.Setze(1, c.brutto);
    m.Setze(2, c.satz);
    m.Setze(4, c.abzug);
    std::string args = "1,1,2,3,4,5,6,21,22";
    if (*c.datum) {
      kvi::WriteDate(&m.mask, 0, 31, Day(c.datum));
      args += ",23,31";
    }
    EXPECT_EQ(KaViZvBerechnFunc(&m.mask, 0, args.c_str()), 0) << c.fall;
    EXPECT_NEAR(m.Zahl(3), c.gebuehr, 1e-9) << c.fall;
    EXPECT_NEAR(m.Zahl(5), c.pauschale, 1e-9) << c.fall;
    EXPECT_NEAR(m.Zahl(6), c.steuer, 1e-9) << c.fall;
  }
}

TEST(KaViZvBerechnFunc, ModeTwoByKindLetter) {
  struct Case {
    const char* art;
    double gebuehr, pauschale, steuer, feld4;
  };
  const std::vector<Case> cases = {
      {"H", 83.33, 16.67, 19, 7},  // nothing taken off
      // No fee to split: the split of the line before (9) never stands.
      {"G", 0, 0, 0, 119},  // item 4: the gross amount
      {"X", 0, 0, 0, 7},
      {"", 0, 0, 0, 7},
  };
  for (const Case& c : cases) {
    KostenMaske m("15.03.2024");
    m.Setze(1, 119);
    m.Setze(2, 19);
    for (int f : {3, 5, 6}) m.Setze(f, 9);
    m.Setze(4, 7);
    m.Text(21, c.art);
    EXPECT_EQ(KaViZvBerechnFunc(&m.mask, 0, "2,1,2,3,4,5,6,21,22,23,31"), 0) << c.art;
    EXPECT_NEAR(m.Zahl(3), c.gebuehr, 1e-9) << c.art;
    EXPECT_NEAR(m.Zahl(5), c.pauschale, 1e-9) << c.art;
    EXPECT_NEAR(m.Zahl(6), c.steuer, 1e-9) << c.art;
    EXPECT_EQ(m.Zahl(4), c.feld4) << c.art;
  }
}

TEST(KaViZvBerechnFunc, RefusedInput) {
  KostenMaske m("15.03.2024");
  m.Setze(1, std::numeric_limits<double>::infinity());
  m.Setze(2, 19);
  m.Setze(3, 9);
  EXPECT_EQ(KaViZvBerechnFunc(&m.mask, 0, "1,1,2,3,4,5,6,21,22"), 1000);
  EXPECT_EQ(m.Zahl(3), 9);
  m.Setze(1, 119);
  m.Setze(2, -1);
  EXPECT_EQ(KaViZvBerechnFunc(&m.mask, 0, "1,1,2,3,4,5,6,21,22"), 1000);
  EXPECT_EQ(m.Zahl(3), 9);
}

}  // namespace
