// Blank trimming of texts taken from masks and lines.
#pragma once

#include <string_view>

namespace kvi {

// Removes the leading blanks (character 32 only) of `text` in place; a text of blanks only
// becomes empty.
void CutLeftBlanks(char* text);

// The text without its leading and trailing blanks (character 32 only).
std::string_view OhneRandBlanks(std::string_view text);

}  // namespace kvi
