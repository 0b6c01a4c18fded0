// Blanks around texts taken from masks, list lines and records. The prefix of a text is tested
// with std::string_view::starts_with; the sheet's own trimming helpers (CutLeftBlanks,
// ...) stay with the sheet.
#pragma once

#include <string>
#include <string_view>

namespace kvi {

// What counts as blank: the blank alone (the default), blanks and tabs (what Strip removes), and
// blanks and NULs (the padding of fixed fields).
constexpr std::string_view kBlanks = " ";
constexpr std::string_view kBlanksAndTabs = " \t";
constexpr std::string_view kBlanksAndNuls{" \0", 2};

// The characters of `text` before its first NUL (all of them when it has none), as a C string
// of it would read.
std::string_view UpToNul(std::string_view text);
// `text` without the characters of `blanks` behind it / in front of it / on either side.
std::string_view TrimEnd(std::string_view text, std::string_view blanks = kBlanks);
std::string_view TrimStart(std::string_view text, std::string_view blanks = kBlanks);
std::string_view Trim(std::string_view text, std::string_view blanks = kBlanks);
// True when `text` holds nothing but characters of `blanks` (an empty text too).
bool OnlyBlanks(std::string_view text, std::string_view blanks = kBlanks);
// `text` up to its first NUL without the blanks and tabs behind it: what Strip leaves of a C
// string.
std::string Stripped(std::string_view text);
// `text` blank-filled behind to `length` characters (a longer text stays whole).
std::string BlankFilled(std::string text, std::size_t length);
// `text` up to its first NUL with every blank taken out.
std::string WithoutBlanks(std::string_view text);
// `text` with every character of `separators` written as a blank: a text from a mask or record
// that goes into a file between separators (TAB, CR, LF, '|', ...) can then neither shift nor
// split the fields behind it.
std::string SeparatorsBlanked(std::string_view text, std::string_view separators);

}  // namespace kvi
