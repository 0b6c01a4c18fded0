/*
 * Pins down the number texts, the argument splitting and the blank handling with tables of inputs
 * and exact results. The number tests run in both directions: a value is formatted and compared
 * with its text, a text is read and compared with its value, and a long loop joins the two.
 * Results are compared exactly, apart from the distance between an amount and its rounded form.
 */
#include "officecore3/texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

// The result is copied into a string before the local buffer goes. 512 characters hold the texts
// asked for here; the longest double is tested through DoubleText, which needs no buffer.
std::string Amount(int width, double value, int decimals) {
  char buffer[512];
  return DoubleToString(buffer, width, value, decimals);
}

TEST(DoubleToString, SeparatorsWidthsSignsAndRounding) {
  struct Case {
    int width;
    double value;
    int decimals;
    const char* expected;
  };
  // In the row 999.995 the third decimal, 5, rounds "99" up to "00"; the carry turns "999" into
  // "000" and puts a 1 in front, and only then is the whole part grouped to "1.000".
  const Case cases[] = {
      {12, 1234.56, 2, "    1.234,56"},
      {12, -1234.5, 2, "   -1.234,50"},
      {20, 1234567890.12, 2, "    1.234.567.890,12"},
      {10, 100.0, 2, "    100,00"},
      {10, 1000.0, 2, "  1.000,00"},
      {10, 0.0, 2, "      0,00"},
      {10, -0.0, 2, "      0,00"},
      {6, -0.001, 2, "  0,00"},      // rounds to zero: no minus
      {6, -0.005, 2, " -0,01"},      // half away from zero
      {10, 0.125, 2, "      0,13"},  // binary 0.125 is exact: the half goes up
      {10, 2.675, 2, "      2,68"},  // binary lies below 2.675; the shown value does not
      {10, -2.675, 2, "     -2,68"},
      {10, 1.005, 2, "      1,01"},
      {10, 2.674999, 2, "      2,67"},
      {10, 0.1 + 0.2, 2, "      0,30"},
      {10, 999.995, 2, "  1.000,00"},  // the carry runs into a new group
      {3, 999.5, 0, "1.000"},
      {8, 1234.0, 0, "   1.234"},
      {4, 19.0, 1, "19,0"},
      {10, 7.5, 1, "       7,5"},
      {20, 12.3455, 3, "              12,346"},
      {12, 0.0000001, 3, "       0,000"},
      {4, 1234567.891, 2, "1.234.567,89"},  // wider than the field: written whole
      {0, -12.0, 2, "-12,00"},
      {5, 3.0, -1, "    3"},  // no decimals below 0
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Amount(c.width, c.value, c.decimals), c.expected)
        << "value " << c.value << " width " << c.width << " decimals " << c.decimals;
    // The same table serves both forms, because DoubleToString only copies what DoubleText
    // returns.
    EXPECT_EQ(kvi::DoubleText(c.value, c.width, c.decimals), c.expected)
        << "value " << c.value << " width " << c.width << " decimals " << c.decimals;
  }
}

// The string form has no length limit: the largest double has 309 digits and 102 points.
TEST(DoubleText, AnyDoubleWhole) {
  // The size adds up from the minus, 309 digits, 102 points and ",00". The first group has three
  // digits because 309 divides by 3.
  const std::string text = kvi::DoubleText(-1.7976931348623157e308, 0, 2);
  EXPECT_EQ(text.size(), 1u + 309 + 102 + 3);
  EXPECT_EQ(text.substr(0, 9), "-179.769.");
  EXPECT_EQ(text.substr(text.size() - 3), ",00");
  // One digit, the comma and 500 zeros: missing decimals are filled up, however many are asked
  // for.
  EXPECT_EQ(kvi::DoubleText(1, 0, 500).size(), 502u);
}

TEST(DoubleToString, NoNumberIsAFieldOfStars) {
  EXPECT_EQ(Amount(6, std::nan(""), 2), "******");
  // A width of 0 still gives one star. An empty text would be read back as a valid 0.
  EXPECT_EQ(Amount(0, INFINITY, 2), "*");
  double value = 1;
  EXPECT_EQ(StringToDouble(&value, "******"), 1);
}

TEST(StringToDouble, ReadsGermanNumberTexts) {
  struct Case {
    const char* text;
    double expected;
    int status;
  };
  // Without a comma the grouping decides: "1.234" has a group of three behind one digit and is
  // 1234, while "1234.567" starts with four digits, so its single point is a decimal point.
  // "1.234.5" is not grouped and has two points, so it is refused.
  const Case cases[] = {
      {"    1.234,50", 1234.5, 0},
      {"-1.234,50", -1234.5, 0},
      {"1.234.567,89", 1234567.89, 0},
      {"12,5  ", 12.5, 0},
      {"\t7,25", 7.25, 0},
      {"+3,5", 3.5, 0},
      {",5", 0.5, 0},
      {"5,", 5, 0},
      {"0,125", 0.125, 0},
      {"1.234", 1234, 0},  // thousands pattern without comma
      {"12.50", 12.5, 0},  // no thousands pattern: a decimal point
      {"1234.567", 1234.567, 0},
      {"0.5", 0.5, 0},
      {"", 0, 0},
      {"          ", 0, 0},
      {"abc", 0, 1},
      {"1.23,00", 0, 1},  // a point that is no thousands separator
      {"1234.567,00", 0, 1},
      {"1.234.5", 0, 1},
      {"1,2,3", 0, 1},
      {"12,50 EUR", 0, 1},
      {"- 5", 0, 1},
      {"-", 0, 1},
      {",", 0, 1},
      {"1e5", 0, 1},
  };
  for (const Case& c : cases) {
    // The odd start value shows that the function writes 0 itself, also when it refuses the text.
    double value = -99;
    EXPECT_EQ(StringToDouble(&value, c.text), c.status) << '"' << c.text << '"';
    EXPECT_EQ(value, c.expected) << '"' << c.text << '"';
  }
  double value = -99;
  // A null text counts as blank and is no error; a missing target is one, even with a good text.
  EXPECT_EQ(StringToDouble(&value, nullptr), 0);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(StringToDouble(nullptr, "1"), 1);
}

// Formatting with 2 decimals and reading back is how callers round to cents: a cent amount
// comes back as exactly the same double, and any amount comes back as its shown cents.
TEST(StringToDouble, ReadsItsOwnOutputBack) {
  // The range is plus and minus 2,000,000,000.00 in uneven steps, and the offsets vary the last
  // digits further. Equality can be exact: dividing whole cents by 100.0 gives the double nearest
  // to that decimal value, and reading the text gives the same one.
  for (long cents = -200'000'000'000; cents <= 200'000'000'000; cents += 7'919'993) {
    for (long offset : {0L, 1L, 5L, 99L}) {
      double amount = static_cast<double>(cents + offset) / 100.0;
      std::string text = Amount(20, amount, 2);
      double back = 0;
      ASSERT_EQ(StringToDouble(&back, text.c_str()), 0) << text;
      ASSERT_EQ(back, amount) << text;
    }
  }
  for (double amount = -5000; amount < 5000; amount += 12.3456789) {
    for (int decimals : {0, 1, 2, 3}) {
      std::string text = Amount(15, amount, decimals);
      double back = 0;
      ASSERT_EQ(StringToDouble(&back, text.c_str()), 0) << text;
      // Rounding moves an amount by at most half a unit of the last decimal, 0.005 at 2 decimals;
      // the 1e-9 allows for binary inexactness.
      ASSERT_LE(std::fabs(back - amount), 0.5 * std::pow(10, -decimals) + 1e-9) << text;
      // Formatting the value read back must change nothing, so rounding a second time has no
      // effect.
      ASSERT_EQ(Amount(15, back, decimals), text);
    }
  }
}

TEST(ARGV, ItemsMissingAndEmpty) {
  struct Case {
    const char* text;
    int index;
    char separator;
    const char* expected;  // nullptr: no such item
  };
  // An item between two separators, or behind the last one, is empty but present; a null pointer
  // comes only when the separators run out. So "3,12," has an item 2 and no item 3, and even ""
  // has an item 0.
  const Case cases[] = {
      {"3,12,,GEBUE", 0, ',', "3"},
      {"3,12,,GEBUE", 1, ',', "12"},
      {"3,12,,GEBUE", 2, ',', ""},
      {"3,12,,GEBUE", 3, ',', "GEBUE"},
      {"3,12,,GEBUE", 4, ',', nullptr},
      {"3,12,", 2, ',', ""},
      {"3,12,", 3, ',', nullptr},
      {"", 0, ',', ""},
      {"", 1, ',', nullptr},
      {"a|b c|d", 1, '|', "b c"},
      {"a\tb", 1, '\t', "b"},
      {"a,b", 1, '|', nullptr},
      {"a,b", -1, ',', nullptr},
      {nullptr, 0, ',', nullptr},
  };
  for (const Case& c : cases) {
    const char* item = ARGV(c.text, c.index, c.separator);
    std::string name = std::string(c.text ? c.text : "(null)") + " #" + std::to_string(c.index);
    if (!c.expected)
      EXPECT_EQ(item, nullptr) << name;
    else
      EXPECT_STREQ(item, c.expected) << name;
  }
}

TEST(ARGV, AnItemStaysValidForFifteenCalls) {
  const char* first = ARGV("first,second", 0, ',');
  // These 15 calls fill the other buffers of the ring of 16; one more would overwrite the first
  // item.
  for (int i = 0; i < 15; ++i) ASSERT_NE(ARGV("x,y", 1, ','), nullptr);
  EXPECT_STREQ(first, "first");
}

TEST(LongToString, RightAlignedOrWhole) {
  char buffer[32];
  EXPECT_STREQ(LongToString(buffer, 5, 42), "   42");
  // The minus counts as a character, and a text wider than the field is never cut.
  EXPECT_STREQ(LongToString(buffer, 2, -1234), "-1234");
  EXPECT_STREQ(LongToString(buffer, 0, 0), "0");
  EXPECT_STREQ(LongToString(buffer, 15, 2147483647L), "     2147483647");
}

TEST(Blanks, StripStripBothDelBlanks) {
  struct Case {
    const char* text;
    const char* strip;
    const char* stripBoth;
    const char* delBlanks;
  };
  // One input goes through all three functions: Strip leaves leading blanks, StripBoth keeps only
  // inner ones, and DelBlanks removes those too, so " a b " becomes " a b", "a b" and "ab".
  const Case cases[] = {
      {"  Meier  ", "  Meier", "Meier", "Meier"},
      {"1 234,50 ", "1 234,50", "1 234,50", "1234,50"},
      {"     ", "", "", ""},
      {"", "", "", ""},
      {"x", "x", "x", "x"},
      {" a b ", " a b", "a b", "ab"},
  };
  for (const Case& c : cases) {
    char buffer[64];
    // Each function changes the text in place, so the buffer is filled anew before every call.
    std::strcpy(buffer, c.text);
    EXPECT_STREQ(Strip(buffer), c.strip) << '"' << c.text << '"';
    std::strcpy(buffer, c.text);
    EXPECT_STREQ(StripBoth(buffer), c.stripBoth) << '"' << c.text << '"';
    std::strcpy(buffer, c.text);
    EXPECT_STREQ(DelBlanks(buffer, ' '), c.delBlanks) << '"' << c.text << '"';
  }
  // An array, not a pointer to a literal, because DelBlanks writes into it.
  char dashes[] = "12-34-56";
  EXPECT_STREQ(DelBlanks(dashes, '-'), "123456");
  EXPECT_EQ(Strip(nullptr), nullptr);
  EXPECT_EQ(StripBoth(nullptr), nullptr);
  EXPECT_EQ(DelBlanks(nullptr, ' '), nullptr);
}

}  // namespace
