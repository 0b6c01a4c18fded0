/*
 * Checks mode 0 of KaViKorKopierkosten, which prices each line of a copy list by its page count
 * and writes the cost into the same line. The two currency texts choose the prices, and the tests
 * compare whole lines, so a change outside the cost column shows up as well.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "feecalc32/copies/attached_entries.h"
#include "feecalc32/exports.h"
#include "feecalc32/testing/office_testing.h"
#include "maskwin3/maskwin3.h"

using namespace kvi;
using kvi::testing::Linie;

namespace {

// A copy-list line: a text, the page count at 21.
std::string KopieZeile(const char* text, const char* seiten) {
  std::string zeile = Linie({{0, text}, {21, seiten}}, 60);
  return zeile;
}

TEST(KaViKorKopierkosten, CopyCostsOfEveryLine) {
  struct Case {
    const char* name;
    const char* waehrung1;
    const char* waehrung2;
    const char* seiten;
    const char* kosten;  // 12 characters at 27
  };
  // The first 50 pages have one price and the rest a lower one: 120 pages in EUR give 50 x 0,50 +
  // 70 x 0,15 = 35,50. DM in the first text decides alone; otherwise EUR in the second does,
  // whatever the first holds. A blank page count is priced as 0 pages.
  const std::vector<Case> cases = {
      {"DM, 50 pages", "DM", "", "   50", "       50,00"},
      {"DM, 51 pages", "DM", "", "   51", "       50,30"},
      {"EUR, 120 pages", "", "EUR", "  120", "       35,50"},
      {"EUR, 3 pages", "XX", "EUR", "    3", "        1,50"},
      {"neither, 10 pages", "", "", "   10", "        5,10"},
      {"neither, 60 pages", "", "", "   60", "       27,00"},
      {"no page count", "DM", "", "     ", "        0,00"},
  };
  for (const Case& c : cases) {
    CKVI_Window mask(nullptr, nullptr, "Kopien");
    mask.AddField(5, FieldKind::List);
    mask.AddField(6, FieldKind::Text, 3);
    mask.AddField(7, FieldKind::Text, 3);
    WriteText(&mask, 0, 6, c.waehrung1);
    WriteText(&mask, 0, 7, c.waehrung2);
    FieldInfo info(&mask, 0, 5);
    info.List()->AddString(KopieZeile("Akte 1", c.seiten).c_str());
    info.List()->AddString(KopieZeile("Akte 2", "    1").c_str());
    EXPECT_EQ(0, KaViKorKopierkosten(&mask, 0, "0,5,6,7")) << c.name;
    ASSERT_EQ(2, info.List()->GetCount());
    std::string expected = KopieZeile("Akte 1", c.seiten);
    expected.replace(27, 12, c.kosten);
    EXPECT_EQ(expected, info.List()->Items()[0]) << c.name;
  }
}

TEST(KaViKorKopierkosten, ShortLinesAreFilledAndMissingListChangesNothing) {
  CKVI_Window mask(nullptr, nullptr, "Kopien");
  mask.AddField(5, FieldKind::List);
  mask.AddField(6, FieldKind::Text, 3);
  WriteText(&mask, 0, 6, "DM");
  FieldInfo info(&mask, 0, 5);
  // The line ends at column 23, inside the page column, and has to be filled with blanks up to 39
  // characters before the cost fits at 27 to 38.
  info.List()->AddString("Kurz                   2");
  EXPECT_EQ(0, KaViKorKopierkosten(&mask, 0, "0,5,6,7"));
  EXPECT_EQ("Kurz                   2           2,00", info.List()->Items()[0]);
  // Field 9 does not exist, so there is no list to price; the call still answers 0.
  EXPECT_EQ(0, KaViKorKopierkosten(&mask, 0, "0,9,6,7"));
  EXPECT_EQ(0, KaViKorKopierkosten(&mask, 0, "3,5,6,7"));
  EXPECT_EQ("Kurz                   2           2,00", info.List()->Items()[0]);
}

}  // namespace
