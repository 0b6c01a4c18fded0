// The routines that decide "already taken": a part of a joined text, a block of lines of a
// file, and the copies that a claim transfer left behind matched with their booked entries.
#include "enforce32/taken_once/taken_once.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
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

// A claim entry of 128 bytes with date, counter, debtor, amount and symbol; booked ("ERLEDIG ")
// or the copy of the entry booked under `kopieVon`.
std::string Eintrag(uint16_t tag, uint16_t zaehler, int32_t schuldner, double betrag,
                    const char* symbol, bool erledigt, uint16_t kopieVon = 0) {
  std::string e(128, ' ');
  std::memcpy(e.data() + 4, &tag, 2);
  std::memcpy(e.data() + 6, &zaehler, 2);
  std::memcpy(e.data() + 13, &schuldner, 4);
  std::memcpy(e.data() + 30, &betrag, 8);
  std::memcpy(e.data() + 62, symbol, 2);
  if (erledigt) std::memcpy(e.data() + 87, "ERLEDIG ", 8);
  if (kopieVon) Uebernahmen::MitKopieMarke(e.data(), kopieVon);
  return e;
}

// A marked entry is booked when it is the copy of an entry that stands booked under the counter
// it carries; an equal entry that is no copy (a second claim of the same day and amount) is not.
TEST(Uebernahmen, ACopyIsBookedWhileItsBookedEntryStands) {
  Uebernahmen u;
  const std::string kopie = Eintrag(100, 7, 10, 300, "za", false, 4);
  EXPECT_EQ(std::string(kopie.data() + 86, 10), "KOPIE00004");
  EXPECT_EQ(Uebernahmen::KopieVon(kopie.data()), std::optional<uint16_t>(4));
  EXPECT_FALSE(u.SchonGebucht(kopie.data()));  // no booked entry read yet
  u.Lesen(Eintrag(100, 4, 10, 300, "za", true).data());
  u.Lesen(Eintrag(100, 5, 10, 300, "za", false).data());  // no mark: not counted
  EXPECT_TRUE(u.SchonGebucht(kopie.data()));
  EXPECT_TRUE(u.SchonGebucht(kopie.data()));  // asked again, the same answer
  EXPECT_FALSE(u.SchonGebucht(Eintrag(100, 5, 10, 300, "za", false).data()));  // the twin
  EXPECT_FALSE(u.SchonGebucht(Eintrag(100, 8, 10, 300, "za", false, 5).data()));
  u.Gebucht(5);
  EXPECT_TRUE(u.SchonGebucht(Eintrag(100, 8, 10, 300, "za", false, 5).data()));
  // An invoice number that only begins like the mark is no copy.
  std::string fremd = Eintrag(100, 9, 10, 300, "za", false);
  std::memcpy(fremd.data() + 86, "KOPIE0004/", 10);
  EXPECT_EQ(Uebernahmen::KopieVon(fremd.data()), std::nullopt);
}

}  // namespace
