// The factor of a share line and an amount scaled by it.
#include "sheetcore/sheet_line/share_line.h"

#include <gtest/gtest.h>

#include "sheetcore/sheet_line/line_testing.h"

namespace {

using kvi::KostenBlattZeile;
using kvi::testing::Linie;

TEST(AnteilsFaktor, PercentageOrFraction) {
  struct Fall {
    const char* kennung;
    const char* zaehler;  // at 86-93
    const char* nenner;   // at 94-99
    double faktor;
  };
  const Fall faelle[] = {
      {"oPROZ0", "    2500", "   100", 0.25},  // hundredths of a percent, whatever the denominator
      {"oQUOT0", "       1", "     2", 0.5},
      {"oQUOT0", "       1", "      ", 1.0},  // no denominator: nothing is scaled
  };
  for (const Fall& f : faelle) {
    const KostenBlattZeile zeile(Linie({{75, f.kennung}, {86, f.zaehler}, {94, f.nenner}}));
    EXPECT_DOUBLE_EQ(kvi::AnteilsFaktor(zeile), f.faktor) << f.kennung << f.zaehler << f.nenner;
  }
}

TEST(Anteilig, ToTheCentHalvesAwayFromZero) {
  EXPECT_DOUBLE_EQ(kvi::Anteilig(115, 0.5), 57.5);
  EXPECT_DOUBLE_EQ(kvi::Anteilig(0.05, 0.5), 0.03);
  EXPECT_DOUBLE_EQ(kvi::Anteilig(-0.05, 0.5), -0.03);
  EXPECT_DOUBLE_EQ(kvi::Anteilig(100, 1.0 / 3), 33.33);
}

}  // namespace
