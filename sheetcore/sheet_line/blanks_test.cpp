/*
 * Pins down that only blanks at the front are removed: a tab stops the cutting, blanks at the end
 * stay, and an empty text is left empty.
 */
#include "sheetcore/sheet_line/blanks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kvi::CutLeftBlanks;

TEST(CutLeftBlanks, LeadingBlanksOnly) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"  12,50", "12,50"}, {"   ", ""}, {"\t 1", "\t 1"}, {"a  ", "a  "}, {"", ""}};
  for (const Case& c : cases) {
    std::string text = c.text;
    CutLeftBlanks(text.data());
    EXPECT_STREQ(c.expected, text.c_str()) << '"' << c.text << '"';
  }
}

}  // namespace
