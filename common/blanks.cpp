// Blanks around texts.
#include "common/blanks.h"

namespace kvi {

std::string_view UpToNul(std::string_view text) {
  // Without a NUL, find gives npos, and substr takes that as everything up to the end.
  return text.substr(0, text.find('\0'));
}

std::string_view TrimEnd(std::string_view text, std::string_view blanks) {
  const std::size_t letztes = text.find_last_not_of(blanks);
  return letztes == std::string_view::npos ? std::string_view() : text.substr(0, letztes + 1);
}

std::string_view TrimStart(std::string_view text, std::string_view blanks) {
  const std::size_t erstes = text.find_first_not_of(blanks);
  // A text of blanks alone needs its own branch: substr(npos) would throw std::out_of_range.
  return erstes == std::string_view::npos ? std::string_view() : text.substr(erstes);
}

std::string_view Trim(std::string_view text, std::string_view blanks) {
  // The result is a view into the characters of `text`, so it lasts only as long as they do.
  return TrimStart(TrimEnd(text, blanks), blanks);
}

bool OnlyBlanks(std::string_view text, std::string_view blanks) {
  return text.find_first_not_of(blanks) == std::string_view::npos;
}

std::string Stripped(std::string_view text) {
  // The cut at the NUL comes first: in "ab \t \0cd" trimming the whole text would stop at the d
  // and keep the blanks and tab behind ab.
  return std::string(TrimEnd(UpToNul(text), kBlanksAndTabs));
}

std::string BlankFilled(std::string text, std::size_t length) {
  if (text.size() < length) text.resize(length, ' ');
  return text;
}

std::string WithoutBlanks(std::string_view text) {
  std::string ohne;
  for (char c : UpToNul(text))
    if (c != ' ') ohne += c;
  return ohne;
}

std::string SeparatorsBlanked(std::string_view text, std::string_view separators) {
  std::string blanked(text);
  for (char& c : blanked)
    if (separators.find(c) != std::string_view::npos) c = ' ';
  return blanked;
}

}  // namespace kvi
