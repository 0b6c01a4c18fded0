// Blank trimming of texts taken from masks and lines.
#pragma once

namespace kvi {

// Removes the leading blanks (character 32 only) of `text` in place; a text of blanks only
// becomes empty.
void CutLeftBlanks(char* text);

}  // namespace kvi
