// Helpers of the tests of cost-sheet lines: an expected line written as texts at their
// columns, and a list of lines behind a field descriptor.
#pragma once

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

}  // namespace kvi::testing
