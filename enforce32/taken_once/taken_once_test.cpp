// The routines that decide "already taken": a part of a joined text, a block of lines of a
// file, and the booked entries of a claims account matched with their origins.
#include "enforce32/taken_once/taken_once.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace kvi::zv::einmal;

TEST(TeilStehtDa, AWholePartBetweenSeparators) {
  struct Case {
    const char* text;
    const char* teil;
    bool da;
  };
  const std::vector<Case> cases = {
      {"Kaufvertrag 4711 vom 01.02.2020", "Kaufvertrag 4711 vom 01.02.2020", true},
      {"Mietvertrag und Kaufvertrag 4711 vom 01.02.2020", "Kaufvertrag 4711 vom 01.02.2020", true},
      {"Kaufvertrag 4711 vom 01.02.2020, Nr. 4712 vom 03.02.2020", "Nr. 4712 vom 03.02.2020", true},
      {"Kaufvertrag 4711 vom 01.02.2020, Nr. 4712 vom 03.02.2020 und Miete",
       "Nr. 4712 vom 03.02.2020", true},
      // Only as a whole part: not inside a longer one.
      {"Kaufvertrag 47111 vom 01.02.2020", "Kaufvertrag 4711", false},
      {"Werkvertrag 4711 vom 01.02.2020", "vertrag 4711 vom 01.02.2020", false},
      {"", "Kaufvertrag", false},
      {"Kaufvertrag", "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TeilStehtDa(c.text, c.teil, {" und ", ", "}), c.da) << c.text << " / " << c.teil;
}

TEST(TextDatei, LinesWithTheirPlacesAndBlocks) {
  const TextDatei datei = TextDateiAus("A   \r\r\n\r\r\nB\r\nC");
  ASSERT_EQ(datei.zeilen.size(), 4u);
  EXPECT_EQ(datei.zeilen[0].text, "A   ");
  EXPECT_TRUE(datei.zeilen[1].leer);
  EXPECT_EQ(datei.zeilen[2].ab, 10u);
  EXPECT_EQ(datei.zeilen[3].text, "C");
  // Blocks compare their lines over a width, blanks to the right not counted.
  EXPECT_EQ(BlockFinden(datei, {"", "B   "}, 78), std::optional<std::size_t>(1));
  EXPECT_EQ(BlockFinden(datei, {"B", "D"}, 78), std::nullopt);
  EXPECT_EQ(ZeileFinden(datei, [](std::string_view z) { return z == "C"; }),
            std::optional<std::size_t>(3));
}

// A claim entry of 128 bytes with date, debtor, amount, VAT rate and symbol.
std::string Eintrag(uint16_t tag, int32_t schuldner, double betrag, const char* symbol,
                    bool erledigt) {
  std::string e(128, ' ');
  std::memcpy(e.data() + 4, &tag, 2);
  std::memcpy(e.data() + 13, &schuldner, 4);
  std::memcpy(e.data() + 30, &betrag, 8);
  std::memcpy(e.data() + 62, symbol, 2);
  if (erledigt) std::memcpy(e.data() + 87, "ERLEDIG ", 8);
  return e;
}

TEST(Uebernahmen, EachBookedEntryAnswersForOneOrigin) {
  Uebernahmen u;
  u.Lesen(Eintrag(100, 10, 300, "za", true).data());
  u.Lesen(Eintrag(100, 10, 300, "za", false).data());  // no mark: not counted
  const std::string herkunft = Eintrag(100, 10, 300, "za", false);
  EXPECT_TRUE(u.SchonGebucht(herkunft.data()));
  EXPECT_FALSE(u.SchonGebucht(herkunft.data()));  // the one booked entry is used up
  EXPECT_FALSE(u.SchonGebucht(Eintrag(100, 10, 250, "za", false).data()));
  u.Gebucht(herkunft.data());
  EXPECT_TRUE(u.SchonGebucht(herkunft.data()));
}

}  // namespace
