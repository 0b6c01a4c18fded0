// Helper of the tests of every writer of table commands
// (sheetcore/document_tables/table_commands.h): the command lines a document view received against
// the expected ones.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kvi::testing {

// Compares command lines one by one, so that a difference names the line.
inline void ExpectLines(const std::vector<std::string>& actual,
                        const std::vector<std::string>& expected, const std::string& context) {
  for (std::size_t i = 0; i < std::max(actual.size(), expected.size()); ++i) {
    std::string a = i < actual.size() ? actual[i] : "<keine Zeile>";
    std::string e = i < expected.size() ? expected[i] : "<keine Zeile>";
    EXPECT_EQ(a, e) << context << ", Zeile " << i;
    if (a != e) break;
  }
  EXPECT_EQ(actual.size(), expected.size()) << context;
}

}  // namespace kvi::testing
