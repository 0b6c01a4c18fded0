// Texts of the expected lines: right-aligned in a column.
#pragma once

#include <cstddef>
#include <string>

namespace kvi::testing {

// `text` right-aligned in `breite` characters (a longer text as it is).
inline std::string Rechts(const std::string& text, std::size_t breite) {
  return std::string(breite > text.size() ? breite - text.size() : 0, ' ') + text;
}

}  // namespace kvi::testing
