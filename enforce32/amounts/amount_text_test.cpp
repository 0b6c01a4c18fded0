// Amount texts without thousands points and the cent rounding through them, called through the
// exports as the host and the other subsystems call them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "enforce32/exports.h"

namespace {

// The text written into a buffer that held "#" bytes before, or the old bytes when the call
// refused: a refusal must leave every byte, also the first.
struct Written {
  BOOL ok;
  std::string text;
};

Written OhnePunkt(int width, double value, int decimals) {
  std::string buffer(40, '#');
  BOOL ok = DoubleToStringOhnePunkt(buffer.data(), width, value, decimals);
  return {ok, ok ? std::string(buffer.c_str()) : buffer};
}

TEST(DoubleToStringOhnePunkt, RightAlignedWithACommaAndNoPoints) {
  struct Case {
    int width;
    double value;
    int decimals;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {12, 1234.5, 2, "     1234,50"},
      {8, -12.3, 2, "  -12,30"},
      {6, 0, 2, "  0,00"},                   // zero: the own layout
      {10, 999.5, 2, "    999,50"},          // below 1000: the office core's text
      {10, 0.125, 2, "      0,13"},          // its rounding: half away on the shown figure
      {10, 999.996, 2, "   1000,00"},        // rounds up to 1000: still no thousands point
      {12, 1234567.891, 3, " 1234567,891"},  // the own layout rounds as "%.3lf"
      {20, 1234.3449, 3, "            1234,345"},
      {7, 12.5, 4, "12,5000"},   // exactly the width
      {5, -1000, 1, "-1000,0"},  // wider than the width: refused below
  };
  for (const Case& c : cases) {
    const Written w = OhnePunkt(c.width, c.value, c.decimals);
    if (std::string(c.expected).size() > static_cast<std::size_t>(c.width)) {
      EXPECT_EQ(w.ok, 0) << c.value;
      continue;
    }
    EXPECT_EQ(w.ok, 1) << c.value;
    EXPECT_EQ(w.text, c.expected) << c.value;
  }
}

// A text wider than the width leaves the destination as it was, also for a value between 0 and
// 1000 that the office core formats (it would write the whole text past the width).
TEST(DoubleToStringOhnePunkt, ATextWiderThanTheWidthLeavesTheDestination) {
  struct Case {
    int width;
    double value;
    int decimals;
  };
  const std::vector<Case> cases = {
      {10, 123456789.5, 2},  // 12 characters
      {5, 999.99, 2},        // "999,99": 6 characters, by the office core's text
      {3, 0.5, 2},
      {4, -0.5, 2},
      {20, std::numeric_limits<double>::quiet_NaN(), 2},
      {20, std::numeric_limits<double>::infinity(), 2},
  };
  for (const Case& c : cases) {
    const Written w = OhnePunkt(c.width, c.value, c.decimals);
    EXPECT_EQ(w.ok, 0) << c.value;
    EXPECT_EQ(w.text, std::string(40, '#')) << c.value;
  }
}

TEST(DoubleToStringOhnePunktAuswert, SeparatorAndFactorOfANegativeValue) {
  struct Case {
    int width;
    double value;
    const char* separator;
    int factor;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {6, -5.5, "P", -1, "  5.50"},
      {6, -5.5, "X", -1, "   550"},  // no separator: the decimals follow the digits
      {6, -5.5, "K", 1, " -5,50"},
      {6, -5.5, "", 1, "  -550"},
      {8, 5.5, "P", -1, "    5.50"},   // a positive value keeps its sign
      {8, 250, "K", -1, "  250,00"},   // values below 1000 are formatted by the own layout too
      {8, 0.125, "K", 1, "    0,12"},  // "%.2lf" rounds the binary value: 0.125 is exact, to even
  };
  for (const Case& c : cases) {
    std::string buffer(40, '#');
    EXPECT_EQ(
        DoubleToStringOhnePunktAuswert(buffer.data(), c.width, c.value, 2, c.separator, c.factor),
        1)
        << c.value << c.separator;
    EXPECT_EQ(std::string(buffer.c_str()), c.expected) << c.value << c.separator;
  }
  // The check of the width counts the printed text, separator included.
  std::string buffer(40, '#');
  EXPECT_EQ(DoubleToStringOhnePunktAuswert(buffer.data(), 3, -5.5, 2, "X", -1), 0);
  EXPECT_EQ(buffer, std::string(40, '#'));
}

// Cents once, on the decimal value the amount's text shows: no rounding to three decimals first
// (44.48456 and 1234.3449 stay below the half), a tie above 1000 goes up as below it; a negative
// amount as its absolute value with its sign.
TEST(AbrundDouble, CentsOnceOnTheDecimalValue) {
  struct Case {
    double value;
    double expected;
  };
  const std::vector<Case> cases = {
      {1234.345, 1234.35},  {1234.3449, 1234.34},   {44.48456, 44.48},
      {1234.3444, 1234.34}, {1000.004, 1000.00},    {1000.005, 1000.01},
      {1000.125, 1000.13},  {0.005, 0.01},          {0.004, 0},
      {2.344, 2.34},        {999.995, 1000.00},     {0, 0},
      {-1.235, -1.24},      {-1.239, -1.24},        {-1.234, -1.23},
      {-0.005, -0.01},      {-1234.3449, -1234.34}, {42.50 * 0.19, 8.08},
      {5e16, 5e16},  // no cents: the value as it is
  };
  for (const Case& c : cases) EXPECT_EQ(AbrundDouble(c.value), c.expected) << c.value;
}

}  // namespace
