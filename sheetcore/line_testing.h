// Helper of the tests of cost-sheet lines: an expected line written as texts at their columns.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

namespace kvi::testing {

// A line of `laenge` blanks with the given texts at their columns.
inline std::string Linie(std::initializer_list<std::pair<int, std::string>> teile,
                         std::size_t laenge = 150) {
  std::string line(laenge, ' ');
  for (const auto& [spalte, text] : teile) line.replace(spalte, text.size(), text);
  return line;
}

}  // namespace kvi::testing
