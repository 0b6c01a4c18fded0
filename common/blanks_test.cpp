/*
 * Checks the blank helpers on literal texts: one table runs both trims, their combination and the
 * blank test over the same input, and single expectations cover the cut at a NUL, blank removal,
 * separators and filling.
 */
#include "common/blanks.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_view_literals;

TEST(Blanks, TrimAndTest) {
  struct Fall {
    std::string_view text;
    std::string_view blanks;
    std::string_view ende, anfang, beide;
    bool leer;
  };
  // The sv suffix keeps the NULs inside a literal; a view made from a plain one would end at the
  // first NUL. "ab\t " stands here with two blank sets: the blank alone leaves "ab\t", blanks and
  // tabs leave "ab".
  const Fall faelle[] = {
      {"  ab c  ", kvi::kBlanks, "  ab c", "ab c  ", "ab c", false},
      {"", kvi::kBlanks, "", "", "", true},
      {"    ", kvi::kBlanks, "", "", "", true},
      {"ab\t ", kvi::kBlanks, "ab\t", "ab\t ", "ab\t", false},
      {"ab\t ", kvi::kBlanksAndTabs, "ab", "ab\t ", "ab", false},
      {"ab \0\0"sv, kvi::kBlanks, "ab \0\0"sv, "ab \0\0"sv, "ab \0\0"sv, false},
      {"ab \0\0"sv, kvi::kBlanksAndNuls, "ab", "ab \0\0"sv, "ab", false},
      {" \0 "sv, kvi::kBlanksAndNuls, "", "", "", true},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(kvi::TrimEnd(f.text, f.blanks), f.ende) << '"' << f.text << '"';
    EXPECT_EQ(kvi::TrimStart(f.text, f.blanks), f.anfang) << '"' << f.text << '"';
    EXPECT_EQ(kvi::Trim(f.text, f.blanks), f.beide) << '"' << f.text << '"';
    EXPECT_EQ(kvi::OnlyBlanks(f.text, f.blanks), f.leer) << '"' << f.text << '"';
  }
}

TEST(Blanks, UpToNulAndWithoutBlanks) {
  EXPECT_EQ(kvi::UpToNul("ab\0cd"sv), "ab");
  EXPECT_EQ(kvi::UpToNul("abc"), "abc");
  EXPECT_EQ(kvi::WithoutBlanks(" DE 123 456 "), "DE123456");
  EXPECT_EQ(kvi::WithoutBlanks("a b\0c d"sv), "ab");
  EXPECT_EQ(kvi::WithoutBlanks("   "), "");
  // CR and LF each become a blank of their own, so the length stays 8; '|' stays because it is not
  // among the separators given.
  EXPECT_EQ(kvi::SeparatorsBlanked("a\tb\r\nc|d", "\t\r\n"), "a b  c|d");
  EXPECT_EQ(kvi::SeparatorsBlanked("a\0b"sv, "\t"), "a\0b"sv);
  EXPECT_EQ(kvi::Stripped("ab \t \0cd  "sv), "ab");
  EXPECT_EQ(kvi::Stripped(" ab"), " ab");
  EXPECT_EQ(kvi::BlankFilled("ab", 4), "ab  ");
  EXPECT_EQ(kvi::BlankFilled("abcde", 4), "abcde");
}

}  // namespace
