// The rounding rules of the dunning and enforcement costs, through the amount's text: just
// below, at and above each decisive decimal, and negative amounts rounded as their absolute
// value with their sign.
#include "enforce32/costs/text_rounding.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Case {
  double amount;
  double expected;
};

void Check(double (*rule)(double), const std::vector<Case>& cases, const char* name) {
  for (const Case& c : cases) {
    EXPECT_NEAR(rule(c.amount), c.expected, 1e-9) << name << " " << c.amount;
    EXPECT_NEAR(rule(-c.amount), -c.expected, 1e-9) << name << " " << -c.amount;
  }
}

TEST(Rundungsregeln, TenPfennigHalfUp) {
  Check(kvi::zv::ZehnPfennigHalb,
        {{123.44, 123.40},
         {123.45, 123.50},
         {123.49, 123.50},
         {123.40, 123.40},
         {123.449, 123.50},  // the text first: "123,45"
         {0.05, 0.10},
         {1234.56, 1234.60},
         {1000.045, 1000.10},  // its cents are 1000,05 above 1000 too
         {0, 0}},
        "Regel 1");
}

TEST(Rundungsregeln, TenPfennigUp) {
  Check(kvi::zv::ZehnPfennigAuf,
        {{12.30, 12.30},
         {12.31, 12.40},
         {12.39, 12.40},
         {12.301, 12.30},
         {12.305, 12.40},
         {39.99, 40.00}},
        "Regel 2");
}

TEST(Rundungsregeln, CentsHalfUp) {
  Check(kvi::zv::CentHalb,
        {{1.234, 1.23},
         {1.235, 1.24},
         {1.2349, 1.23},  // once: no three decimals first
         {1000.005, 1000.01},
         {1.2344, 1.23},
         {2.675, 2.68},
         {100.0, 100.0}},
        "Regel 3");
}

TEST(Rundungsregeln, Vat) {
  Check(kvi::zv::UstRunden,
        {{19.0049, 19.00},
         {19.005, 19.01},
         {1.2345, 1.23},
         {1.2350, 1.24},
         {22.838, 22.84},
         {7.125, 7.13},
         {1.23496, 1.23}},  // once: no four decimals first
        "Regel 4");
}

TEST(Rundungsregeln, OnlyAFiveMovesInModeFortyTwo) {
  Check(kvi::zv::ZehnPfennigNurFuenf, {{49.14, 49.14}, {49.15, 49.20}, {49.16, 49.16}}, "Modus 42");
}

}  // namespace
