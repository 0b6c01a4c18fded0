#include "sheetcore/money/value_caps.h"

#include <gtest/gtest.h>

namespace {

// § 22 II RVG: 30 Mio for each client with a subject of his own, together at most 100 Mio;
// § 39 II GKG: 30 Mio. A value below the cap stays.
TEST(Wertgrenze, RvgJeAuftraggeberUndZusammen) {
  struct Fall {
    double wert;
    int auftraggeber;
    double rvg;
  };
  const Fall faelle[] = {
      {5000, 1, 5000},           {30000000, 1, 30000000},
      {50000000, 1, 30000000},   {50000000, 0, 30000000},  // no count known: one subject
      {50000000, 2, 50000000},   {80000000, 3, 80000000},
      {150000000, 4, 100000000}, {999999999.99, 9, 100000000},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(kvi::wertgrenze::RvgWert(f.wert, f.auftraggeber), f.rvg)
        << f.wert << " " << f.auftraggeber;
  EXPECT_EQ(kvi::wertgrenze::GkgWert(50000000), 30000000);
  EXPECT_EQ(kvi::wertgrenze::GkgWert(29999999.99), 29999999.99);
}

}  // namespace
