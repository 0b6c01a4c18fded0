#include "common/args.h"

#include <gtest/gtest.h>

#include <string>

#include "officecore3/texts.h"

namespace {

// The items as ARGV hands them out, for every index of strings with empty items, a missing
// string and one without commas.
TEST(Args, ReadsTheItemsAsArgvSplitsThem) {
  for (const char* text : {"", "7", "1,,3", ",", "12,abc,,", " 4 ,-2,65541,x"}) {
    const kvi::Args args(text);
    for (int index = -1; index < 6; ++index) {
      const char* item = ARGV(text, index, ',');
      EXPECT_EQ(args.Has(index), item != nullptr) << text << " #" << index;
      EXPECT_EQ(args.Text(index), item ? std::string(item) : std::string())
          << text << " #" << index;
    }
  }
  EXPECT_EQ(kvi::Args("").Count(), 0);
  EXPECT_EQ(kvi::Args(nullptr).Count(), 0);
  EXPECT_EQ(kvi::Args("1,,3").Count(), 3);
  // A field number is the item as an unsigned 16-bit number.
  EXPECT_EQ(kvi::Args("65541").Field(0), 5);
  EXPECT_EQ(kvi::Args("1,,3").Long(1), 0);
}

// A copy (and what is moved) reads its own string, not the one it was made from.
TEST(Args, ACopyReadsItsOwnString) {
  const std::string lang(100, 'x');
  kvi::Args copy("");
  {
    const kvi::Args original((lang + ",12," + lang).c_str());
    copy = original;
  }
  EXPECT_EQ(copy.Long(1), 12);
  EXPECT_EQ(copy.Text(2), lang);
  const kvi::Args moved = std::move(copy);
  EXPECT_EQ(moved.Text(0), lang);
}

}  // namespace
