// Blank trimming of texts.
#include "sheetcore/blanks.h"

#include <cstring>

namespace kvi {

void CutLeftBlanks(char* text) {
  if (!text) return;
  std::size_t blanks = std::strspn(text, " ");
  // The ranges overlap, hence memmove; the + 1 takes the terminator along.
  if (blanks) std::memmove(text, text + blanks, std::strlen(text + blanks) + 1);
}

std::string_view OhneRandBlanks(std::string_view text) {
  const std::size_t erstes = text.find_first_not_of(' ');
  // Without this return, a text of blanks only would reach substr with npos, which throws.
  if (erstes == std::string_view::npos) return {};
  return text.substr(erstes, text.find_last_not_of(' ') - erstes + 1);
}

}  // namespace kvi
