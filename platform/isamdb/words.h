// Splitting a line of the dictionary and fixture files into words.
#pragma once

#include <string>
#include <vector>

namespace isam {

// Words are separated by blanks or tabs; a word in double quotes keeps blanks, and "" inside the
// quotes stands for one quote character; an empty pair "" is an empty word. A '#' outside quotes
// at the start of a word ends the line. Within a word, key=value keeps a quoted value together
// (D_X="a b"). Returns false for a quote that is not closed.
bool SplitWords(const std::string& line, std::vector<std::string>& words);

}  // namespace isam
