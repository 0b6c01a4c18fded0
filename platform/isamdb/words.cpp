/*
 * Cuts a line into words in one pass, joining plain and quoted pieces until a blank outside
 * quotes.
 */
#include "isamdb/words.h"

namespace isam {

bool SplitWords(const std::string& line, std::vector<std::string>& words) {
  words.clear();
  std::size_t i = 0;
  const std::size_t n = line.size();
  while (i < n) {
    while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    // Checked only where a word begins, so a#b stays one word.
    if (i >= n || line[i] == '#') break;
    std::string word;
    while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
      if (line[i] != '"') {
        word += line[i++];
        continue;
      }
      ++i;  // opening quote
      for (;;) {
        // Words finished before the unclosed quote stay in `words`; the one being built is
        // dropped.
        if (i >= n) return false;
        if (line[i] == '"') {
          if (i + 1 < n && line[i + 1] == '"') {
            word += '"';
            i += 2;
            continue;
          }
          ++i;  // closing quote
          break;
        }
        word += line[i++];
      }
    }
    words.push_back(std::move(word));
  }
  return true;
}

}  // namespace isam
