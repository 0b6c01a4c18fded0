// Blank trimming of texts.
#include "sheetcore/sheet_line/blanks.h"

#include <cstring>

namespace kvi {

void CutLeftBlanks(char* text) {
  if (!text) return;
  std::size_t blanks = std::strspn(text, " ");
  if (blanks) std::memmove(text, text + blanks, std::strlen(text + blanks) + 1);
}

}  // namespace kvi
