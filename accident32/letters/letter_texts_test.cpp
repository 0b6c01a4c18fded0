// Letter texts from mask fields: each composition as a table of cases, worked out by hand.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "accident32/exports.h"
#include "accident32/testing/accident_testing.h"
#include "winapi/clock.h"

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
}

// An address, a name, a vehicle or a court longer than the field that receives it is refused
// naming it, and the field keeps its text (before this was mended the address was cut in the
// middle: "Allianz Vers"); blanks behind the last word may fall off at the field's end.
TEST(LetterTexts, ATextLongerThanItsFieldIsRefused) {
  struct Case {
    const char* name;
    const char* args;
    int laenge;  // of the target, field 9
    int ergebnis;
    std::string text;  // of the target afterwards
    std::string box;
  } cases[] = {
      {"Anschrift", "NO,1,2,9", 12, 1000, "alt",
       "Fehler: Die Anschrift \"Allianz Versicherungs-AG, München\" ist länger als 12 Zeichen."},
      {"Anschrift passt", "NO,1,2,9", 33, 0, "Allianz Versicherungs-AG, München", ""},
      {"Name", "9,1,3,4,5,6", 20, 1000, "alt",
       "Fehler: Der Name \"Allianz Versicherungs-AG GTI\" ist länger als 20 Zeichen."},
      {"Fahrzeug ohne den letzten Blank", "9,0,1,4", 28, 0, "Allianz Versicherungs-AG GTI", ""},
      {"Grüne Karte", "9", 40, 1000, "alt",
       "Fehler: Die Anschrift des Deutschen Büros Grüne Karte"},
  };
  for (const Case& c : cases) {
    UnfallBuero b;
    b.Text(1, "Allianz Versicherungs-AG", 120);
    b.Text(2, "München", 120);
    b.Text(3, "", 20);
    b.Text(4, "GTI", 20);
    b.Text(5, "", 20);
    b.Text(6, "2", 2);
    b.Text(9, "alt", c.laenge);
    int ergebnis = 0;
    if (std::string_view(c.name).starts_with("Anschrift"))
      ergebnis = KaViUnfBildePlatzhalter(b.Mask(), 0, c.args);
    else if (std::string_view(c.name) == "Name")
      ergebnis = KaViUnfNameConcat(b.Mask(), 0, c.args);
    else if (std::string_view(c.name).starts_with("Fahrzeug"))
      ergebnis = KaViUnfModellConcat(b.Mask(), 0, c.args);
    else
      ergebnis = KaViUnfHUKConcat(b.Mask(), 0, c.args);
    EXPECT_EQ(ergebnis, c.ergebnis) << c.name;
    EXPECT_EQ(b.TextOf(9), c.text) << c.name;
    ErwarteAblehnung({}, c.box, c.name);
  }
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

// § 23 Nr. 1 GVG on the day the claim is brought: the local court up to 5.000 EUR from 2002
// (the 10.000 of this function was the limit in DM, which an EUR office of 2025 took for euros:
// a claim of 7.500,00 EUR went to the local court before this was mended), 10.000 EUR from
// 01.01.2026, 10.000 DM before the euro; a DM office converts the limit of the euro at 1,95583
// (5.000 EUR = 9.779,15 DM). The postal code stands as entered, never cut.
TEST(KaViUnfGerichtConcat, LocalCourtUpToTheLimitOfTheDay) {
  namespace chr = std::chrono;
  const std::string amts = "\r\r\nAmtsgericht\r\n\r\n\r\n10115 Berlin-Mitte";
  const std::string land = "\r\r\nLandgericht\r\n\r\n\r\n10589 Berlin";
  struct Case {
    chr::year_month_day heute;
    const char* waehrung;
    double wert;
    const char* amtsPlz;
    int ergebnis;
    std::string text;
  } cases[] = {
      {chr::year{2025} / 6 / 1, "EUR", 5000, "10115", 0, amts},
      {chr::year{2025} / 6 / 1, "EUR", 5000.01, "10115", 0, land},
      {chr::year{2025} / 12 / 31, "EUR", 7500, "10115", 0, land},
      {chr::year{2026} / 1 / 1, "EUR", 10000, "10115", 0, amts},
      {chr::year{2026} / 1 / 1, "EUR", 10000.01, "10115", 0, land},
      {chr::year{2001} / 12 / 31, "DM", 10000, "10115", 0, amts},
      {chr::year{2001} / 12 / 31, "DM", 10000.01, "10115", 0, land},
      {chr::year{2025} / 6 / 1, "DM", 9779.15, "10115", 0, amts},
      {chr::year{2025} / 6 / 1, "DM", 9779.16, "10115", 0, land},
      {chr::year{2025} / 6 / 1, "EUR", 500, "101", 0,
       "\r\r\nAmtsgericht\r\n\r\n\r\n101 Berlin-Mitte"},  // a short postal code
      {chr::year{2025} / 6 / 1, "EUR", 500, "D-10115", 0,
       "\r\r\nAmtsgericht\r\n\r\n\r\nD-10115 Berlin-Mitte"},  // a long one, whole
      {chr::year{2025} / 6 / 1, "EUR", -1, "10115", 1000, "alt"},
  };
  for (const Case& c : cases) {
    kvi::SetClock(kvi::LocalTime{chr::local_days{c.heute}});
    UnfallBuero b(Buero(c.waehrung));
    b.Text(1, "alt", 200);
    b.Text(2, c.amtsPlz, 10);
    b.Text(3, "Berlin-Mitte", 50);
    b.Text(4, "10589", 10);
    b.Text(5, "Berlin", 50);
    b.Double(6, c.wert);
    EXPECT_EQ(KaViUnfGerichtConcat(b.Mask(), 0, "1,2,3,4,5,6"), c.ergebnis) << c.wert;
    EXPECT_EQ(b.TextOf(1), c.text) << c.waehrung << " " << c.wert;
  }
  kvi::ResetClock();
}

}  // namespace
