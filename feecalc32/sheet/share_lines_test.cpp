/*
 * Pins the exact output of the share texts and share lines, the reading of participant shares, the
 * re-wrap of description rows and the blank trimming. Most tests walk through a table of cases and
 * print the case with a failed check. Expected lines are put together by Linie from pairs of
 * column and text, and source blocks by AnteilsBlock from rows. The mask is passed as null
 * throughout, and each test works on its own local buffers and lists, so the tests can run in any
 * order.
 */
#include "feecalc32/sheet/share_lines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "feecalc32/testing/office_testing.h"

using namespace kvi;
using kvi::testing::Linie;

namespace {

// Sets the length to exactly 50, so a longer text would be cut. "(1/3 Anteil von 100,00 EUR)" has
// 27 characters and gets 23 blanks.
std::string Aufgefuellt(std::string text) {
  text.resize(50, ' ');
  return text;
}

TEST(GebuehrenAnteilZeileBilden, ShareTexts) {
  struct Case {
    const char* name;
    long zaehler, nenner;
    const char* vorlage;
    double betrag;
    const char* art;
    const char* waehrung;
    std::string expected;
  };
  // The numerator of a percentage counts hundredths of a percent: 2550 of 10000 is 25,50 % and
  // 5000 of 100 is 50 %. 50 of 100 stays a fraction, so the denominator alone does not decide. The
  // amount has no thousands point here (1234,50), unlike the amount columns of a share line
  // (1.000,00).
  const std::vector<Case> cases = {
      {"fraction G0: not padded", 1, 3, "", 100, "G0", "EUR", "(1/3 Anteil von 100,00 EUR)"},
      {"fraction G: padded to 50", 1, 3, "", 100, "G", "EUR",
       Aufgefuellt("(1/3 Anteil von 100,00 EUR)")},
      {"DM", 1, 2, "", 1234.5, "G0", "DM", "(1/2 Anteil von 1234,50 DM)"},
      {"percentage of 10000", 2550, 10000, "", 80, "G0", "EUR", "(25,50 % von 80,00 EUR)"},
      {"percentage of 100, ,00 cut", 5000, 100, "", 80, "G0", "EUR", "(50 % von 80,00 EUR)"},
      {"50/100 is a fraction", 50, 100, "", 80, "G0", "EUR", "(50/100 Anteil von 80,00 EUR)"},
      {"100 percent wider than 5", 10000, 10000, "", 80, "G0", "EUR", "(100 % von 80,00 EUR)"},
      {"other kind: no Anteil word", 1, 4, "", 10, "X0", "EUR", "(1/4von 10,00 EUR)"},
  };
  for (const Case& c : cases) {
    // Larger than the longest expected text, so this table checks the wording and the padding
    // without any cutting.
    char buffer[151] = {};
    EXPECT_EQ(0, GebuehrenAnteilZeileBilden(buffer, sizeof buffer, c.zaehler, c.nenner, c.vorlage,
                                            c.betrag, c.art, c.waehrung));
    // The comparison stops at the first NUL, so missing or surplus padding blanks show up as a
    // difference in length.
    EXPECT_EQ(c.expected, std::string(buffer)) << c.name;
  }
}

TEST(GebuehrenAnteilZeileBilden, HonoursTheBufferSize) {
  // The callers' 50-byte buffer: the padded text is cut to 49 characters and its NUL.
  char buffer[51];
  // The buffer has one byte more than the size passed on. The 'x' in that byte shows whether
  // anything is written behind the stated end.
  std::memset(buffer, 'x', sizeof buffer);
  GebuehrenAnteilZeileBilden(buffer, 50, 1, 3, "", 100, "G", "EUR");
  EXPECT_EQ(Aufgefuellt("(1/3 Anteil von 100,00 EUR)").substr(0, 49), std::string(buffer));
  EXPECT_EQ('x', buffer[50]);
}

TEST(GebuehrenAnteilZeileBilden, ShareLinesByteExact) {
  struct Case {
    const char* name;
    long zaehler, nenner;
    const char* vorlage;
    double betrag;
    const char* waehrung;
    std::string expected;
  };
  // The code at column 75 does not follow the wording: 25,50 % of denominator 10000 is stored as
  // oQUOT, and only the percentage of denominator 100 as oPROZ. The amount stands twice, with its
  // currency at 50 and without it at 105.
  const std::vector<Case> cases = {
      {"percentage of 10000: oQUOT", 2550, 10000, "", 255, "EUR",
       Linie({{0, "Ihr Gebührenanteil (25,50 %) beträgt"},
              {50, "      255,00 EUR"},
              {75, "oQUOT0"},
              {86, "    2550"},
              {94, " 10000"},
              {105, "        255,00"}})},
      {"percentage of 100: oPROZ", 5000, 100, "", 500, "EUR",
       Linie({{0, "Ihr Gebührenanteil (50 %) beträgt"},
              {50, "      500,00 EUR"},
              {75, "oPROZ0"},
              {86, "    5000"},
              {94, "   100"},
              {105, "        500,00"}})},
      {"template", 1, 2, "Anteil #1 der Gebühren", 1000, "DM",
       Linie({{0, "Anteil 1/2 der Gebühren"},
              {50, "    1.000,00 DM"},
              {75, "oQUOT0"},
              {86, "       1"},
              {94, "     2"},
              {105, "      1.000,00"}})},
  };
  // The nines fill the numerator and denominator columns completely. "    2550" can only come out
  // right if the leading blanks are written over the old digits too.
  for (const Case& c : cases) {
    // A line that held an older share line is rewritten whole in its columns.
    KostenBlattZeile line(Linie({{0, std::string(50, 'a')}, {86, "99999999"}, {94, "999999"}}));
    // The size has to be that of the whole line buffer. With a smaller one the call returns 0 as
    // well, but leaves the old line standing.
    EXPECT_EQ(0, GebuehrenAnteilZeileBilden(line.text, sizeof line.text, c.zaehler, c.nenner,
                                            c.vorlage, c.betrag, "H", c.waehrung));
    EXPECT_EQ(c.expected, std::string(line.c_str())) << c.name;
  }
}

TEST(AnteilLesen, ParticipantShares) {
  TListBox list;
  // The 24 letters move the share to column 24, where the reading starts. This line has blanks
  // behind the denominator and the next one ends right after it; both must give a plain count.
  list.AddString((std::string(24, 'M') + "1/3" + std::string(23, ' ')).c_str());
  list.AddString((std::string(24, 'N') + "2/3").c_str());
  list.AddString((std::string(24, 'O') + "0/5").c_str());
  list.AddString((std::string(24, 'P') + "4/").c_str());
  // Ends before the share column, so there is no text to cut out and the share is 0/0.
  list.AddString("kurz");
  struct Case {
    const char* name;
    int index;
    const char* modus;
    double expected;
    long zaehler, nenner;  // -1: not written
  };
  // The returned share does not depend on the mode, which only decides whether the two numbers are
  // written. "denominator missing" returns 0 but still hands out the 4 that was read.
  const std::vector<Case> cases = {
      {"E first line", 0, "E", 1.0 / 3, 1, 3},
      {"E second line", 1, "E", 2.0 / 3, 2, 3},
      {"S first line writes", 0, "S", 1.0 / 3, 1, 3},
      {"S second line does not write", 1, "S", 2.0 / 3, -1, -1},
      {"0 only the share", 0, "0", 1.0 / 3, -1, -1},
      {"numerator 0", 2, "E", 0, 0, 5},
      {"denominator missing", 3, "E", 0, 4, 0},
      {"short line", 4, "E", 0, 0, 0},
      {"outside the list", 9, "E", 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Set anew for each case, so that -1 afterwards proves that the call wrote nothing.
    long z = -1, n = -1;
    EXPECT_DOUBLE_EQ(c.expected, AnteilLesen(nullptr, &list, c.index, &z, &n, c.modus)) << c.name;
    EXPECT_EQ(c.zaehler, z) << c.name;
    EXPECT_EQ(c.nenner, n) << c.name;
  }
}

// A share is read whole: "1.5/3" is no share of 1/3.
TEST(AnteilLesen, ShareThatIsNoFractionOfCountsIsRefused) {
  // The first text fails at the numerator, the other two at the denominator. The last consists of
  // digits only and has to be refused for its size.
  for (const char* falsch : {"1.5/3", "1/3x", "1/1000000"}) {
    TListBox list;
    list.AddString((std::string(24, 'M') + falsch).c_str());
    long z = -1, n = -1;
    EXPECT_THROW(AnteilLesen(nullptr, &list, 0, &z, &n, "E"), Verweigert) << falsch;
    // Mode 'E' would write the numerator. The untouched -1 shows that the refusal comes before any
    // output.
    EXPECT_EQ(-1, z) << falsch;
  }
}

// Rows of 50 characters, as a block.
std::string AnteilsBlock(const std::vector<std::string>& rows) {
  std::string block;
  for (std::string row : rows) {
    // A short row is filled with NULs, which is how the re-wrap finds the end of its text. A row
    // of exactly 50 characters has no NUL and ends by its width alone.
    row.resize(50, '\0');
    block += row;
  }
  return block;
}

TEST(PlatzhalterZeilenUmbrechen, Wrapping) {
  struct Case {
    const char* name;
    std::vector<std::string> quelle;
    long zahl;
    std::vector<std::string> expected;  // rows of the target as written
  };
  // The long rows have exactly 50 characters with "#1" in them. Putting in 123 makes 51, so
  // "Blatt" or a single W moves to the next row, where a blank has to separate it from the text
  // already there. Putting in 12345 makes 53: the row is cut behind its 48th character, and the
  // number is lost because no row follows.
  const std::vector<Case> cases = {
      {"room left", {"für #1 Tage"}, 12, {"für 12 Tage"}},
      {"no placeholder",
       {"Dokumentenpauschale", "Nr. 7000 VV"},
       5,
       {"Dokumentenpauschale", "Nr. 7000 VV"}},
      {"wraps at the last blank",
       {"Kopien #1 Seiten aus den Akten des Gerichts, Blatt", "1 bis 40"},
       123,
       {"Kopien 123 Seiten aus den Akten des Gerichts, ", "Blatt 1 bis 40"}},
      {"word longer than a row is broken",
       {"#1" + std::string(48, 'W'), "x"},
       123,
       {"123" + std::string(47, 'W'), "W x"}},
      {"text behind the last row is dropped",
       {"aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jj #1"},
       12345,
       {"aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jj "}},
  };
  for (const Case& c : cases) {
    std::string quelle = AnteilsBlock(c.quelle);
    // Zero-filled, because a row is written without a NUL. The check below needs the zeros to find
    // where the text of a row ends.
    std::vector<char> ziel(c.quelle.size() * 50 + 1, '\0');
    EXPECT_EQ(0, PlatzhalterZeilenUmbrechen(nullptr, ziel.data(), ziel.size(), quelle.data(),
                                            quelle.size(), static_cast<int>(c.quelle.size()) - 1,
                                            c.zahl));
    for (std::size_t r = 0; r < c.expected.size(); ++r)
      EXPECT_EQ(c.expected[r], std::string(ziel.data() + r * 50, strnlen(ziel.data() + r * 50, 50)))
          << c.name << " row " << r;
  }
}

TEST(PlatzhalterZeilenUmbrechen, KeepsTheTargetBehindARowAndItsSize) {
  std::string quelle = AnteilsBlock({"für #1 Tage"});
  char ziel[60];
  std::memset(ziel, '.', sizeof ziel);
  // Row 1 would start at byte 50, behind both the 5-byte target and the end of the source, so it
  // must write nothing. The dots show that everything from byte 5 on is left alone.
  PlatzhalterZeilenUmbrechen(nullptr, ziel, 5, quelle.data(), quelle.size(), 1, 12);
  EXPECT_EQ("für 1" + std::string(55, '.'), std::string(ziel, sizeof ziel));
}

TEST(BlanksEntfernen, BothEnds) {
  struct Case {
    const char* text;
    int vonHinten;
    const char* expected;
  };
  // A tab is not a blank: it stays and also protects the blank behind it from being taken as a
  // leading one. A text of blanks only becomes empty from either end.
  const std::vector<Case> cases = {
      {"  12,50  ", 1, "  12,50"},
      {"  12,50  ", 0, "12,50  "},
      {"   ", 1, ""},
      {"   ", 0, ""},
      {"\tx ", 0, "\tx "},
      {"", 0, ""},
  };
  for (const Case& c : cases) {
    // The trimming works in place, so each case needs a writable copy of its literal. It moves the
    // NUL but not the size of the string, hence the comparison as C strings.
    std::string text = c.text;
    BlanksEntfernen(text.data(), c.vonHinten);
    EXPECT_STREQ(c.expected, text.c_str()) << '"' << c.text << "\" " << c.vonHinten;
  }
}

}  // namespace
