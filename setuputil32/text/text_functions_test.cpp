/*
 * Checks the two text exports at their limits: the 512-byte buffer when appending, and the first
 * character when trimming. The cases are tables of input, returned length and resulting text.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "setuputil32/exports.h"

namespace {

TEST(ISRepeatChar, AppendsUpToTheBuffersEnd) {
  struct Case {
    std::size_t length;
    int count;
    int result;
  };
  // 500 + 11 = 511 leaves the last byte for the closing zero; 500 + 12 = 512 is refused.
  const Case cases[] = {{500, 11, 511}, {500, 12, -1}, {0, 511, 511},
                        {0, 512, -1},   {5, 0, 5},     {5, -1, -1}};
  for (const Case& c : cases) {
    char text[512];
    std::memset(text, 'a', c.length);
    text[c.length] = '\0';
    const std::string before = text;
    EXPECT_EQ(ISRepeatChar(text, "-", c.count), c.result) << c.length << " + " << c.count;
    // A negative result means refused, and then the text must be unchanged.
    const std::string expected = c.result < 0 ? before : before + std::string(c.count, '-');
    EXPECT_EQ(text, expected);
  }
  char text[512] = "x";
  EXPECT_EQ(ISRepeatChar(nullptr, "-", 1), -1);
  EXPECT_EQ(ISRepeatChar(text, nullptr, 1), -1);
}

TEST(ISRTrim, TrailingBlanksButNeverTheFirstCharacter) {
  struct Case {
    const char* text;
    int result;
    const char* trimmed;
  };
  // Three blanks shrink only to one, because the loop stops at length 1; the empty text is turned
  // away before it.
  const Case cases[] = {{"a  ", 1, "a"},      {" ", 1, " "},   {"   ", 1, " "},
                        {" a b ", 4, " a b"}, {"ab", 2, "ab"}, {"", -1, ""}};
  for (const Case& c : cases) {
    char text[16];
    std::strcpy(text, c.text);
    EXPECT_EQ(ISRTrim(text), c.result) << '"' << c.text << '"';
    EXPECT_STREQ(text, c.trimmed);
  }
  EXPECT_EQ(ISRTrim(nullptr), -1);
}

}  // namespace
