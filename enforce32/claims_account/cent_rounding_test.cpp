// The cent rounding of the claims account: once, halves up, on the decimal value; negative
// amounts as their absolute values.
#include "enforce32/claims_account/cent_rounding.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(CentRunden, OnceHalvesUp) {
  struct Case {
    double betrag;
    double erwartet;
  };
  const std::vector<Case> cases = {
      {1.2345, 1.23},                 // not 1,235 first
      {44.48456, 44.48},              //
      {1.2344, 1.23},                 // 1,234
      {2.675, 2.68},                  // the figure as shown, not the double below it
      {0.005, 0.01},                  //
      {1000.0049, 1000.00},           // not 1000,005 first
      {1000.005, 1000.01},            //
      {86.21 * 0.19, 16.38},          // 16,3799: 16,380
      {-1.235, -1.24},                // negative: as its absolute value
      {-0.005, -0.01},                //
      {0, 0},                         //
      {123456789.125, 123456789.13},  // wider than 12 characters with three decimals
  };
  for (const Case& c : cases) EXPECT_EQ(kvi::zv::CentRunden(c.betrag), c.erwartet) << c.betrag;
}

}  // namespace
