// Helpers of the tests of cost-sheet lines: an expected line written as texts at their
// columns, a list of lines behind a field descriptor, and the comparison of whole sheets.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "maskfield32/maskfield32.h"

namespace kvi::testing {

// A line of `laenge` blanks with the given texts at their columns.
inline std::string Linie(std::initializer_list<std::pair<int, std::string>> teile,
                         std::size_t laenge = 150) {
  std::string line(laenge, ' ');
  for (const auto& [spalte, text] : teile) line.replace(spalte, text.size(), text);
  return line;
}

// A list field of a sheet: the list control with its lines and a field descriptor for it.
struct ListenFeld {
  TListBox box;
  TFELDINFO feld{};
  explicit ListenFeld(const std::vector<std::string>& zeilen) {
    for (const std::string& z : zeilen) box.AddString(z.c_str());
    feld.control = &box;
  }
  std::vector<std::string> Zeilen() const {
    return std::vector<std::string>(box.Items().begin(), box.Items().end());
  }
};

// Appends `zeilen` to a list and selects the lines `auswahl` besides those selected already.
inline void ListeFuellen(TListBox& liste, const std::vector<std::string>& zeilen,
                         const std::vector<int>& auswahl = {}) {
  for (const std::string& z : zeilen) liste.AddString(z.c_str());
  for (int i : auswahl) liste.SetSelIndexes(&i, 1, true);
}

// Compares a sheet with its expected lines, line by line; a failure names the case, the row and
// the first column that differs.
inline void ExpectSheet(const std::vector<std::string>& expected,
                        const std::vector<std::string>& actual, const std::string& name) {
  EXPECT_EQ(expected.size(), actual.size()) << name << ": number of rows";
  for (std::size_t i = 0; i < expected.size() && i < actual.size(); ++i) {
    if (expected[i] == actual[i]) continue;
    std::size_t column = 0;
    while (column < expected[i].size() && column < actual[i].size() &&
           expected[i][column] == actual[i][column])
      ++column;
    ADD_FAILURE() << name << ": row " << i << " differs from column " << column << "\n  expected |"
                  << expected[i] << "|\n  actual   |" << actual[i] << "|";
  }
}

}  // namespace kvi::testing
