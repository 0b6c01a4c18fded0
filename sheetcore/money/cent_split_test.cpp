#include "sheetcore/money/cent_split.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/gate.h"

namespace {

TEST(CentAufteilen, VollerAnteilGibtAlleCentAus) {
  EXPECT_EQ(kvi::CentAufteilen(100, {1.0 / 3, 1.0 / 3, 1.0 / 3}),
            (std::vector<int64_t>{3334, 3333, 3333}));
  EXPECT_EQ(kvi::CentAufteilen(-100, {0.5, 0.5}), (std::vector<int64_t>{-5000, -5000}));
  EXPECT_EQ(kvi::CentAufteilen(999'999'999.99, {1.0}), (std::vector<int64_t>{99'999'999'999}));
}

// Each part is rounded once on its decimal value: 0,70 x 0,1 is 0,07 though the double of its cents
// lies below 7, and 2,01 x 0,5 = 1,005 goes up though its double lies below the half.
TEST(CentAufteilen, TeileAufIhremDezimalwert) {
  EXPECT_EQ(kvi::CentAufteilen(0.70, {0.9, 0.1}), (std::vector<int64_t>{63, 7}));
  EXPECT_EQ(kvi::CentAufteilen(0.35, {0.6, 0.4}), (std::vector<int64_t>{21, 14}));
  EXPECT_EQ(kvi::CentAufteilen(2.01, {0.5, 0.25}), (std::vector<int64_t>{101, 50}));
  EXPECT_EQ(kvi::CentAufteilen(-2.01, {0.5, 0.25}), (std::vector<int64_t>{-101, -50}));
}

// A base or a part beyond the largest amount refuses the step instead of overflowing the cents.
TEST(CentAufteilen, BetragJenseitsDesHoechstenWirdAbgelehnt) {
  const double faelle[] = {1e25, -1e25, 1'000'000'000.00, std::nan(""),
                           std::numeric_limits<double>::infinity()};
  for (double basis : faelle) {
    EXPECT_THROW(kvi::CentAufteilen(basis, {0.5, 0.5}), kvi::Verweigert) << basis;
  }
  EXPECT_THROW(kvi::CentAufteilen(1000, {1e20}), kvi::Verweigert);
  EXPECT_THROW(kvi::AnteilProzent({1e300}), kvi::Verweigert);
}

}  // namespace
