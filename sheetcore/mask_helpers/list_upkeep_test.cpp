// The upkeep of the amount and participant lists of the billing masks.
#include "sheetcore/mask_helpers/list_upkeep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheetcore/sheet_line/line_testing.h"

namespace {

using kvi::testing::Linie;
using kvi::testing::ListenFeld;
using Zeilen = std::vector<std::string>;

// The four amounts of a line of an amount list, at 11, 21, 70 and 80.
std::string Betraege(const char* a, const char* b, const char* c, const char* d,
                     std::size_t laenge = 150) {
  // Amounts are given right-aligned over the full 10 characters of their column, because the tests
  // compare whole lines and a shifted blank would count as a difference.
  return Linie({{0, "Posten"}, {11, a}, {21, b}, {70, c}, {80, d}}, laenge);
}

TEST(BetragsSpaltenFalten, SecondPairIntoTheFirst) {
  struct Fall {
    const char* name;
    Zeilen vorher;
    Zeilen nachher;
  };
  // The credit shows that the sign survives the folding: 1.000,00 and -250,50 give 749,50, written
  // without the thousands point. The 31-character line has nothing at columns 70 to 89; its
  // missing amounts count as 0, and writing the two zeros lengthens it to 90 characters.
  const Fall faelle[] = {
      {"one line",
       {Betraege("    100,00", "     16,00", "     50,00", "      8,00")},
       {Betraege("    150,00", "     24,00", "      0,00", "      0,00")}},
      {"every line, a credit and thousands",
       {Betraege("  1.000,00", "      0,00", "   -250,50", "      0,00"),
        Betraege("      0,00", "      0,00", "      0,00", "      0,00")},
       {Betraege("    749,50", "      0,00", "      0,00", "      0,00"),
        Betraege("      0,00", "      0,00", "      0,00", "      0,00")}},
      {"a line that ends before the second pair",
       {Linie({{0, "Posten"}, {11, "     10,00"}, {21, "      1,00"}}, 31)},
       {Betraege("     10,00", "      1,00", "      0,00", "      0,00", 90)}},
      {"an empty list", {}, {}},
  };
  for (const Fall& f : faelle) {
    ListenFeld liste(f.vorher);
    kvi::BetragsSpaltenFalten(liste.box);
    EXPECT_EQ(liste.Zeilen(), f.nachher) << f.name;
  }
}

// The name starts at column 40, where the removal looks; `text` fills the front of the line, which
// must not influence the result.
std::string Beteiligter(const std::string& name, const std::string& text = "Vertrag") {
  return Linie({{0, text}, {40, name}}, 120);
}

TEST(PlatzhalterBeteiligteEntfernen, EveryPlaceholderLineGoes) {
  struct Fall {
    const char* name;
    Zeilen vorher;
    Zeilen nachher;
  };
  const std::string mueller = Beteiligter("Müller, Hans");
  const std::string platzhalter = Beteiligter("DUMMY-BETEILIGTER");
  // Two placeholders in a row would catch a loop that steps on after a deletion and so skips the
  // line that moved up. In the second case "DUMMY-BETEILIGTER 2" goes because its first 17
  // characters match, "DUMMY-BETEILIGT" stays with only 15, and the placeholder text at column 0
  // alone does not remove a line.
  const Fall faelle[] = {
      {"two one after the other, a participant between others",
       {mueller, platzhalter, platzhalter, Beteiligter("Schmidt GmbH"), platzhalter},
       {mueller, Beteiligter("Schmidt GmbH")}},
      {"the name compared over its 17 characters",
       {Beteiligter("DUMMY-BETEILIGTER 2"), Beteiligter("DUMMY-BETEILIGT"),
        Beteiligter("DUMMY-BETEILIGTER", "DUMMY-BETEILIGTER"), "DUMMY-BETEILIGTER"},
       {Beteiligter("DUMMY-BETEILIGT"), "DUMMY-BETEILIGTER"}},
      {"without placeholder", {mueller}, {mueller}},
      {"only placeholders", {platzhalter, platzhalter}, {}},
      {"an empty list", {}, {}},
  };
  for (const Fall& f : faelle) {
    // Each case gets a list of its own, so no lines are carried over from the case before.
    ListenFeld liste(f.vorher);
    kvi::PlatzhalterBeteiligteEntfernen(liste.box);
    EXPECT_EQ(liste.Zeilen(), f.nachher) << f.name;
  }
}

}  // namespace
