/*
 * Runs both trimming functions over small tables of texts, which pin that blanks go only on the
 * intended side, that a tab stops the trimming and that blank or empty text comes out empty.
 */
#include "sheetcore/blanks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kvi::CutLeftBlanks;
using kvi::OhneRandBlanks;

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
    // The call moves the terminator but leaves text.size() as it was, so the comparison has to go
    // by C strings.
    EXPECT_STREQ(c.expected, text.c_str()) << '"' << c.text << '"';
  }
}

TEST(OhneRandBlanks, BothSidesBlanksOnly) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"  Allianz  ", "Allianz"}, {"   ", ""}, {"", ""}, {"\tA B ", "\tA B"}, {"x", "x"}};
  for (const Case& c : cases) EXPECT_EQ(c.expected, OhneRandBlanks(c.text)) << '"' << c.text << '"';
}

}  // namespace
