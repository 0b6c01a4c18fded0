// Letter texts from mask fields: each composition as a table of cases, worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accident32/exports.h"
#include "accident32/testing/accident_testing.h"

using namespace unfall_test;

namespace {

TEST(KaViUnfBildePlatzhalter, JoinsTheNonEmptyParts) {
  struct Case {
    const char* art;
    std::vector<std::string> teile;  // fields 1 to 8
    int ziel;                        // the target item's field
    std::string text;
  } cases[] = {
      {"ADR",
       {"Herrn", "Dr.", "", "Hans Meier", "Hauptstr. 1", "10115", "Berlin"},
       8,
       "Herrn Dr. Hans Meier, Hauptstr. 1, 10115 Berlin"},
      {"ADR", {"", "", "", "Hans Meier", "", "", "Berlin"}, 8, "Hans Meier, Berlin"},
      {"ADR",
       {"", "", "", "Hans Meier", "Hauptstr. 1", "10115", ""},
       8,
       "Hans Meier, Hauptstr. 1, 10115"},
      {"ADR", {"", "", "", "Hans Meier   ", "", "", ""}, 8, "Hans Meier"},
      {"NPO", {"Allianz AG", "80802", "München"}, 4, "Allianz AG, 80802 München"},
      {"NPO", {"Allianz AG", "", ""}, 4, "Allianz AG"},
      {"NO", {"Allianz AG", "München"}, 3, "Allianz AG, München"},
      {"SPO", {"Hauptstr. 1", "", ""}, 4, "Hauptstr. 1"},
      {"SPO", {"", "10115", "Berlin"}, 4, "10115 Berlin"},
      {"XYZ", {}, 1, ""},
  };
  for (const Case& c : cases) {
    UnfallBuero b;
    for (std::size_t i = 0; i < c.teile.size(); ++i)
      b.Text(static_cast<int>(i) + 1, c.teile[i], 120);
    b.Text(c.ziel, "alt", 350);
    const std::string args = std::string(c.art) + ",1,2,3,4,5,6,7,8";
    EXPECT_EQ(KaViUnfBildePlatzhalter(b.Mask(), 0, args.c_str()), 0) << c.art;
    EXPECT_EQ(b.TextOf(c.ziel), c.text) << c.art << " " << c.text;
  }
  // A text longer than its field is cut to the field.
  UnfallBuero b;
  b.Text(1, "Allianz Versicherungs-AG", 120);
  b.Text(2, "München", 120);
  b.Text(3, "", 12);
  EXPECT_EQ(KaViUnfBildePlatzhalter(b.Mask(), 0, "NO,1,2,3"), 0);
  EXPECT_EQ(b.TextOf(3), "Allianz Vers");
}

TEST(KaViUnfModellConcat, EachPartFollowedByABlank) {
  struct Case {
    const char* args;
    std::string text;
  } cases[] = {
      {"4,0,2,3", "Golf GTI "},
      {"4,1,2,3", "VW Golf GTI "},
      {"4,1,5,3", "VW  GTI "},  // an empty part still brings its blank
  };
  for (const Case& c : cases) {
    UnfallBuero b;
    b.Text(1, "VW", 20);
    b.Text(2, "Golf", 20);
    b.Text(3, "GTI", 20);
    b.Text(4, "", 60);
    b.Text(5, "", 20);
    EXPECT_EQ(KaViUnfModellConcat(b.Mask(), 0, c.args), 0);
    EXPECT_EQ(b.TextOf(4), c.text) << c.args;
  }
}

TEST(KaViUnfNameConcat, PartsJoinedBySingleBlanks) {
  struct Case {
    std::vector<std::string> teile;  // fields 1 to 4
    const char* art;
    std::string text;
  } cases[] = {
      {{"Dr.", "Hans", "von", "Meier"}, "2", "Dr. Hans von Meier"},
      {{"Dr.", "Hans", "von", "Meier"}, "1", "Dr. Hans Meier"},
      {{"", "Hans", "", "Meier"}, "0", "Hans Meier"},
      {{"Dr.", "Hans", "", ""}, "0", "Dr. Hans "},  // an empty fourth part keeps the blank
  };
  for (const Case& c : cases) {
    UnfallBuero b;
    for (int i = 0; i < 4; ++i) b.Text(i + 1, c.teile[i], 30);
    b.Text(5, c.art, 2);
    b.Text(6, "", 120);
    EXPECT_EQ(KaViUnfNameConcat(b.Mask(), 0, "6,1,2,3,4,5"), 0);
    EXPECT_EQ(b.TextOf(6), c.text) << c.text;
  }
}

TEST(KaViUnfHUKConcat, TheGreenCardBureau) {
  UnfallBuero b;
  b.Text(1, "", 200);
  EXPECT_EQ(KaViUnfHUKConcat(b.Mask(), 0, "1"), 0);
  EXPECT_EQ(
      b.TextOf(1),
      "\r\n\r\r\nDeutsches Büro Grüne Karte e.V.\r\nWilhelmstr. 43 / 43 G\r\n\r\n10117 Berlin");
}

TEST(KaViUnfGerichtConcat, LocalCourtUpToTenThousand) {
  struct Case {
    double wert;
    const char* amtsPlz;
    int ergebnis;
    std::string text;
  } cases[] = {
      {10000, "10115", 0, "\r\r\nAmtsgericht\r\n\r\n\r\n10115 Berlin-Mitte"},
      {10000.01, "10115", 0, "\r\r\nLandgericht\r\n\r\n\r\n10589 Berlin"},
      {500, "101", 0, "\r\r\nAmtsgericht\r\n\r\n\r\n101 Berlin-Mitte"},  // a short postal code
      {-1, "10115", 1000, "alt"},
  };
  for (const Case& c : cases) {
    UnfallBuero b;
    b.Text(1, "alt", 200);
    b.Text(2, c.amtsPlz, 10);
    b.Text(3, "Berlin-Mitte", 50);
    b.Text(4, "10589", 10);
    b.Text(5, "Berlin", 50);
    b.Double(6, c.wert);
    EXPECT_EQ(KaViUnfGerichtConcat(b.Mask(), 0, "1,2,3,4,5,6"), c.ergebnis) << c.wert;
    EXPECT_EQ(b.TextOf(1), c.text) << c.wert;
  }
}

}  // namespace
