/*
 * Runs the catalogue readers and the text builders against small fixture catalogues and compares
 * return codes, results and messages. A reader test builds a CatalogueDb, passes its mask with a
 * table name and a record definition to the function, and then looks into the journal for what was
 * reported. The journal is one shared instance, so loops that expect a message clear it before
 * each case. Result variables often start at a value the case does not expect, which tells "left
 * untouched" from "written". The text tests need no mask, but the frame-fee tests set the day
 * first, because the EUR tables depend on it.
 */
#include "feecalc32/catalogue/fee_catalogue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "common/gate_refusal.h"
#include "feecalc32/testing/clock_testing.h"
#include "feecalc32/testing/fee_sheet_support.h"

namespace {

using fee_test::CatalogueDb;

std::vector<std::string> Messages() {
  return kvi::Journal::Instance().Lines();
}

// The detail of the only message shown so far (the text behind ": ").
std::string OnlyDetail(int number) {
  const auto& entries = kvi::Journal::Instance().Entries();
  // The size is tested first, so entries[0] is not touched in an empty journal. The text returned
  // here equals no expected detail, so a missing, second or differently numbered message fails the
  // caller's comparison.
  if (entries.size() != 1 || entries[0].number != number) return "(no single message)";
  // Searches from the end, so an earlier ": " in the message does not cut the detail short. A text
  // ending in ": Datensatz GEBUE_N" gives "Datensatz GEBUE_N", the 2 skipping colon and blank.
  const std::size_t colon = entries[0].text.rfind(": ");
  return colon == std::string::npos ? entries[0].text : entries[0].text.substr(colon + 2);
}

TEST(GebuehrGrenzenLesen, ColumnsOfEveryKind) {
  CatalogueDb db;
  struct Case {
    const char* table;
    const char* record;
    const char* code;
    char kind;
    double minFee, maxFee, minValue, maxValue;
  };
  // The fee limits differ by column group (1/11, 2/12, 3/13, 4/14), so a read from the wrong group
  // shows in the numbers, while the value limits 100/200 are the same for all kinds. Kind V has no
  // fee columns in GEBUE and gives 0. The RVG rows carry other figures per version, 30/40 in
  // GEBRVG and 33/43 in GEBRVG3, which proves that the named version was read.
  const std::vector<Case> cases = {
      {"GEBUE", "GEBUE_N", "LIMIT", 'A', 1, 11, 100, 200},
      {"GEBUE", "GEBUE_N", "LIMIT", 'N', 2, 12, 100, 200},
      {"GEBUE", "GEBUE_N", "LIMIT", 'P', 2, 12, 100, 200},
      {"GEBUE", "GEBUE_N", "LIMIT", 'J', 3, 13, 100, 200},
      // Legal aid of the new DM table reads the J columns, wherever else it is read.
      {"GEBUE", "GEBUE_N", "LIMIT", 'Q', 3, 13, 100, 200},
      {"GEBUE", "GEBUE_N", "LIMIT", 'E', 4, 14, 100, 200},
      {"GEBUE", "GEBUE_N", "LIMIT", 'R', 4, 14, 100, 200},
      {"GEBUE", "GEBUE_N", "LIMIT", 'V', 0, 0, 100, 200},
      {"STBGEB", "STBGEBSA", "STB01", 'A', 1, 11, 100, 200},
      {"STBGEB", "STBGEBSA", "STB01", 'P', 2, 12, 100, 200},
      {"STBGEB", "STBGEBSA", "STB01", 'Q', 3, 13, 100, 200},
      {"STBGEB", "STBGEBSA", "STB01", 'R', 4, 14, 100, 200},
      {"GEBRVG", "GEBRVGSA", "3100", 'V', 30, 40, 10, 20},
      {"GEBRVG3", "GEBRVG3SA", "3100", 'W', 33, 43, 13, 23},
  };
  for (const Case& c : cases) {
    // Starts at -1, which no case expects. For kind V this matters: the fee limits must really be
    // written as 0, not merely left alone.
    double minFee = -1, maxFee = -1, minValue = -1, maxValue = -1;
    EXPECT_EQ(0,
              GebuehrGrenzenLesen(db.Mask(), c.table, c.record, c.code, kvi::ArtAusZeichen(c.kind),
                                  &minFee, &maxFee, &minValue, &maxValue));
    // Several cases share table and code, so the kind is needed to tell which one failed.
    const std::string name = std::string(c.table) + " " + c.code + " " + c.kind;
    EXPECT_EQ(c.minFee, minFee) << name;
    EXPECT_EQ(c.maxFee, maxFee) << name;
    EXPECT_EQ(c.minValue, minValue) << name;
    EXPECT_EQ(c.maxValue, maxValue) << name;
  }
  EXPECT_TRUE(Messages().empty());
}

// A missing record must answer -1, leave all four results as they were and report the record with
// message 14237.
TEST(GebuehrGrenzenLesen, MissingRecordLeavesResults) {
  CatalogueDb db;
  struct Case {
    const char* table;
    const char* record;
    const char* detail;
  };
  // The reported name is not always the record definition passed in: STBGEB is read with STBGEBSA
  // but reported as STBGEB_N_SA.
  const std::vector<Case> cases = {
      {"GEBUE", "GEBUE_N", "Datensatz GEBUE_N"},
      {"STBGEB", "STBGEBSA", "Datensatz STBGEB_N_SA"},
      {"GEBRVG2", "GEBRVG2SA", "Datensatz GEBRVG2SA"},
  };
  for (const Case& c : cases) {
    kvi::Journal::Instance().Clear();
    double minFee = 7, maxFee = 7, minValue = 7, maxValue = 7;
    EXPECT_EQ(-1, GebuehrGrenzenLesen(db.Mask(), c.table, c.record, "NOPE", kvi::GebuehrArt::J,
                                      &minFee, &maxFee, &minValue, &maxValue));
    // Four untouched results of 7 add up to 28, and 28 - 21 gives 7 again.
    EXPECT_EQ(7, minFee + maxFee + minValue + maxValue - 21) << c.table;
    EXPECT_EQ(c.detail, OnlyDetail(14237)) << c.table;
  }
}

// A catalogue or record definition the database does not know is reported with its status, not
// as a lack of memory; the readers answer as after any failure.
TEST(CatalogueReads, UnknownNamesAreReportedWithTheirStatus) {
  CatalogueDb db;
  const char* kTabelle =
      "Die Tabelle GEBUEX ist in der Datenbank nicht vorhanden. Fehlerstatus: 90";
  double minFee = 0;
  std::string pairs;
  TListBox source, target;
  source.AddString("SAMM1");
  struct Case {
    const char* name;
    std::function<int()> call;
    int expected;
    const char* text;
  };
  // The calls are held as lambdas so that readers with different parameters share one loop. They
  // capture the locals above by reference and must run while those still exist. The return codes
  // differ by reader: 1000 for limits and collective codes, -1000 for pairs.
  const Case cases[] = {
      {"limits, unknown table",
       [&] {
         return GebuehrGrenzenLesen(db.Mask(), "GEBUEX", "GEBUE_N", "PROZ1", kvi::GebuehrArt::J,
                                    &minFee, nullptr, nullptr, nullptr);
       },
       1000, kTabelle},
      {"limits, unknown record definition",
       [&] {
         return GebuehrGrenzenLesen(db.Mask(), "GEBUE", "GEBUE_Q", "PROZ1", kvi::GebuehrArt::J,
                                    &minFee, nullptr, nullptr, nullptr);
       },
       1000, "Die Tabelle GEBUE hat keine Satzart GEBUE_Q. Fehlerstatus: 90"},
      {"collective codes, unknown table",
       [&] { return SammelGebuehrAufloesen(db.Mask(), &source, 1, &target, "GEBUEX", "GEBUE_S"); },
       1000, kTabelle},
      {"pairs, unknown table",
       [&] { return GebuehrPaarSuchen(db.Mask(), "PROZ1", pairs, "GEBUEX"); }, -1000, kTabelle},
  };
  for (const Case& c : cases) {
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(c.call(), c.expected) << c.name;
    const auto& entries = kvi::Journal::Instance().Entries();
    ASSERT_EQ(entries.size(), 1u) << c.name;
    // Number 0 sets this message apart from 14232 (no buffer) and 14237 (record missing), although
    // the return codes are the ones used for a missing buffer.
    EXPECT_EQ(entries[0].number, 0) << c.name;
    EXPECT_EQ(entries[0].text, c.text) << c.name;
  }
  // The failed collective read must not have added anything, although its source held one code.
  EXPECT_TRUE(target.Items().empty());
}

// Components are added in record order and at full field width: 5 characters from GEBUE and
// STBGEB, 6 from SGEBRVG2, hence "3100  " with two blanks. Trimming them would break the
// comparison.
TEST(SammelGebuehrAufloesen, ComponentsUpToTheLastCode) {
  CatalogueDb db;
  struct Case {
    const char* table;
    const char* record;
    std::vector<const char*> source;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"GEBUE", "GEBUE_S", {"SAMM1"}, {"PROZ1", "VERH1", "VERG1"}},
      // A blank code between two codes stays; blanks behind the last code do not.
      {"GEBUE", "GEBUE_S", {"LUECK"}, {"PROZ1", "     ", "VERG1"}},
      // All ten blank: one blank code.
      {"GEBUE", "GEBUE_S", {"LEER"}, {"     "}},
      {"GEBUE", "GEBUE_S", {"SAMM1", "LEER"}, {"PROZ1", "VERH1", "VERG1", "     "}},
      {"STBGEB", "STBGEB_S_SA", {"STBS1"}, {"STB01", "STB02"}},
      {"SGEBRVG2", "SGEBRVG2SA", {"S31"}, {"3100  ", "3104  "}},
  };
  for (const Case& c : cases) {
    TListBox source, target;
    for (const char* s : c.source) source.AddString(s);
    EXPECT_EQ(0, SammelGebuehrAufloesen(db.Mask(), &source, source.GetCount(), &target, c.table,
                                        c.record));
    EXPECT_EQ(c.expected, target.Items()) << c.table << " " << c.source[0];
  }
}

// The run stops with -1000 at the missing second item, but the components of the first one stay in
// the target; there is no rollback.
TEST(SammelGebuehrAufloesen, MissingRecordKeepsWhatWasAdded) {
  CatalogueDb db;
  struct Case {
    const char* table;
    const char* record;
    const char* detail;
  };
  const std::vector<Case> cases = {{"GEBUE", "GEBUE_S", "Datensatz GEBUE_S"},
                                   {"STBGEB", "STBGEB_S_SA", "Datensatz STBGEB_S_SA"},
                                   {"SGEBRVG2", "SGEBRVG2SA", "Datensatz SGEBRVG2SA"}};
  for (const Case& c : cases) {
    kvi::Journal::Instance().Clear();
    TListBox source, target;
    // The first code has to exist in the table of the case, otherwise nothing would have been
    // added before the failure.
    source.AddString(std::string(c.table) == "SGEBRVG2" ? "S31"
                     : std::string(c.table) == "GEBUE"  ? "SAMM1"
                                                        : "STBS1");
    source.AddString("NONE");
    // An item behind the gap. OnlyDetail accepts exactly one message, so reporting a second
    // failure after NONE would fail the test.
    source.AddString("SAMM1");
    EXPECT_EQ(-1000, SammelGebuehrAufloesen(db.Mask(), &source, 3, &target, c.table, c.record));
    EXPECT_FALSE(target.Items().empty()) << c.table;
    EXPECT_EQ(c.detail, OnlyDetail(14237)) << c.table;
  }
}

// Places are paired 0 with 1, 2 with 3 and so on, and a code may stand on either side: at an even
// place its partner follows, at an odd place it precedes. Partners are appended behind what the
// string already holds, as the ABCDE case shows.
TEST(GebuehrPaarSuchen, PartnersOfEveryOccurrence) {
  CatalogueDb db;
  struct Case {
    const char* code;
    std::string before;
    std::string expected;
  };
  const std::vector<Case> cases = {
      // PROZ1 at place 0 (partner VERH1) and at place 3 (partner VERG1) of "VVORBES".
      {"PROZ1", "", "VERH1VERG1"},
      // VERG1 at place 2 of "VVORBES" and at place 3 of "WWEITER" (partner at place 2).
      {"VERG1", "", "PROZ1AUSS1"},
      {"BEWE1", "ABCDE", "ABCDEEROR1"},
      // "keine" ends the search: "XWEITER" is not read.
      {"XXXX1", "", ""},
  };
  for (const Case& c : cases) {
    std::string pairs = c.before;
    EXPECT_EQ(0, GebuehrPaarSuchen(db.Mask(), c.code, pairs, "GEBUE")) << c.code;
    EXPECT_EQ(c.expected, pairs) << c.code;
  }
}

TEST(GebuehrPaarSuchen, ThirdListWithoutEndAndMissingList) {
  // Without "kein" the three lists are searched to their end.
  const std::string lists =
      "table GEBUE record GEBUE_V\nD_VSCHL=VVORBES D_VKUER1=PROZ1 D_VKUER2=VERH1\n"
      "table GEBUE record GEBUE_W\nD_WSCHL=WWEITER D_VKUER11=EROR1 D_VKUER12=BEWE1\n";
  CatalogueDb full(lists +
                       "table GEBUE record GEBUE_X\nD_XSCHL=XWEITER D_XKUER1=VERG1 "
                       "D_XKUER2=XXXX1\n",
                   false);
  std::string pairs;
  EXPECT_EQ(0, GebuehrPaarSuchen(full.Mask(), "XXXX1", pairs, "GEBUE"));
  EXPECT_EQ("VERG1", pairs);

  CatalogueDb missing(lists, false);
  // Needed because the search appends: VERG1 from the call above would otherwise stay in front.
  pairs.clear();
  EXPECT_EQ(-1, GebuehrPaarSuchen(missing.Mask(), "PROZ1", pairs, "GEBUE"));
  // The partner from the first list is kept although the search fails later, at the third list. A
  // caller that gets -1 can therefore hold a partial result.
  EXPECT_EQ("VERH1", pairs);
  EXPECT_EQ("Datensatz GEBUE_X", OnlyDetail(14237));
}

TEST(GebuehrPaarSuchen, ManyPartnersAllKept) {
  // Every partner is kept, also beyond ten codes.
  std::string fixture = "table GEBUE record GEBUE_X\nD_XSCHL=XWEITER";
  // Fills places 1 to 20 with ten pairs, PROZ1 at the odd numbers and P1001, P1003 up to P1019
  // behind them.
  for (int i = 1; i <= 20; i += 2)
    fixture += " D_XKUER" + std::to_string(i) + "=PROZ1 D_XKUER" + std::to_string(i + 1) + "=P" +
               std::to_string(1000 + i);
  CatalogueDb db(fixture +
                     "\ntable GEBUE record GEBUE_V\nD_VSCHL=VVORBES D_VKUER1=PROZ1 D_VKUER2=A0001"
                     "\ntable GEBUE record GEBUE_W\nD_WSCHL=WWEITER D_VKUER12=PROZ1 "
                     "D_VKUER11=A0002\n",
                 false);
  std::string pairs(50, 'x');
  EXPECT_EQ(0, GebuehrPaarSuchen(db.Mask(), "PROZ1", pairs, "GEBUE"));
  // The 50 characters already there, one partner each from the first two lists and ten from the
  // third, at 5 characters per code: 50 + 10 + 50 = 110.
  EXPECT_EQ(50u + 2 * 5 + 10 * 5, pairs.size());
  EXPECT_EQ("P1019", pairs.substr(pairs.size() - 5));
}

TEST(MaxErhoehungLesen, ReadsTheCostParameters) {
  CatalogueDb db;
  double result = 0;
  EXPECT_EQ(0, MaxErhoehungLesen(db.Mask(), 1, &result));
  // With onlyTest set, the call reports the read status alone, so the rate stays at its starting 0
  // until the second call fetches 2.0.
  EXPECT_EQ(0, result);
  EXPECT_EQ(0, MaxErhoehungLesen(db.Mask(), 0, &result));
  EXPECT_EQ(2.0, result);

  CatalogueDb none("", false);
  // A value other than 0 and 2.0 shows that the failed read writes nothing.
  result = 5;
  EXPECT_NE(0, MaxErhoehungLesen(none.Mask(), 0, &result));
  EXPECT_EQ(5, result);
}

TEST(StundenTextBilden, HoursLoseTrailingZeros) {
  struct Case {
    double hours, rate;
    const char* currency;
    const char* expected;
  };
  // Hours drop trailing zeros (2 instead of 2,00), while the rate keeps two decimals. Neither
  // figure gets a thousands point, unlike the value line of a frame fee, which shows 6.000,00.
  const std::vector<Case> cases = {
      {2.5, 150, "EUR", "(2,5 Stunden à 150,00 EUR)"},
      {2, 150, "EUR", "(2 Stunden à 150,00 EUR)"},
      {1.25, 80.5, "DM", "(1,25 Stunden à 80,50 DM)"},
      {0.1, 1000, "EUR", "(0,1 Stunden à 1000,00 EUR)"},
      // Long figures are written whole, never cut into another figure.
      {123456789.5, 1234567890.12, "EUR", "(123456789,5 Stunden à 1234567890,12 EUR)"},
  };
  for (const Case& c : cases) {
    std::string text;
    EXPECT_EQ(0, StundenTextBilden(text, c.hours, c.rate, c.currency));
    EXPECT_EQ(c.expected, text) << c.hours;
  }
}

// A frame block: four 10-character texts at 50, 60, 70, 80.
std::string RahmenBlock(const char* low, const char* lowDen, const char* high,
                        const char* highDen) {
  std::string block(50, ' ');
  for (const char* t : {low, lowDen, high, highDen}) {
    std::string field(10, ' ');
    const std::string text = t;
    // Right-aligns the text: "2,00" takes the last four of the ten places. A text may have at most
    // 10 characters, since 10 - text.size() is unsigned and would wrap, making replace throw.
    field.replace(10 - text.size(), text.size(), text);
    block += field;
  }
  return block;
}

// The EUR table of the day prices the frame: table A at 6.000 EUR, 2/10 to 8/10, 71,00 to 284,00
// of the 355,00 of 20.12.2012 and 84,40 to 337,60 of the 422,00 of 01.07.2025 (67,60 to 270,40
// of the 338,00 of 2002 stood for both). Table B of 01.07.2020 is not held: a frame of such a
// day is refused naming it. The DM tables of DM-era matters stay as they are.
TEST(GebuehrenRahmenTextBilden, TheTableOfTheDay) {
  struct Case {
    std::chrono::year_month_day tag;
    char tabelle;
    const char* rahmen;  // nullptr: refused with `text`
    const char* text;
  };
  // The refused case is a fee of 14.03.2024, which lies between 01.07.2020 and 01.07.2025 and so
  // needs the 2020 version of the table.
  const std::vector<Case> cases = {
      {fee_test::kTagDerStBVV2012, 'A', "Gebührenrahmen: 2/10 (71,00 EUR) - 8/10 (284,00 EUR)",
       nullptr},
      {fee_test::kTagDerStBVV2025, 'A', "Gebührenrahmen: 2/10 (84,40 EUR) - 8/10 (337,60 EUR)",
       nullptr},
      {fee_test::kTagDerStBVV2020, 'B', nullptr,
       "Die Tabelle B der StBVV in der Fassung ab 01.07.2020 ist nicht hinterlegt (Gebühr vom "
       "14.03.2024); bitte die Gebühr von Hand eintragen."},
  };
  // Nothing reads this object; creating it sets the day by which the EUR table is chosen, so it
  // has to come before the calls.
  for (const Case& c : cases) {
    const fee_test::TagDesTests tag(c.tag);
    std::string low, high, lowFee, highFee, frame, valueText;
    try {
      GebuehrenRahmenTextBilden(RahmenBlock("2,00", "10", "8,00", "10"), low, high, 6000, "WEST", 0,
                                lowFee, highFee, c.tabelle, frame, valueText, "EUR", "EUR");
      // Reached only without a refusal, so the case must name a frame; the handler below checks
      // the reverse.
      EXPECT_TRUE(c.rahmen) << c.text;
      if (c.rahmen) {
        EXPECT_EQ(c.rahmen, frame);
      }
    } catch (const kvi::Verweigert& v) {
      EXPECT_FALSE(c.rahmen) << c.rahmen;
      if (c.text) {
        EXPECT_EQ(c.text, v.Fehler().Grund());
      }
      // A refusal must leave no half-built display line behind.
      EXPECT_EQ("", frame);
    }
    // A DM table prices as before.
    EXPECT_EQ(0, GebuehrenRahmenTextBilden(RahmenBlock("5,00", "10", "10,00", "10"), low, high,
                                           6000, "WEST", 0, lowFee, highFee, 'A', frame, valueText,
                                           "DM", "BRA"));
    // The same string held the EUR frame before, so equality also shows that the text is replaced,
    // not appended to. The day has no influence here: 5/10 of 375 DM is 187,50 in all cases.
    EXPECT_EQ("Gebührenrahmen: 5/10 (187,50 DM) - 10/10 (375,00 DM)", frame);
  }
}

TEST(GebuehrenRahmenTextBilden, TextsAndLowestFees) {
  const fee_test::TagDesTests tag(fee_test::kTagDerStBGebV2002);
  struct Case {
    const char* name;
    std::string block;
    double value;
    const char* region;
    double percent;
    char table;
    const char* currency;
    const char* kind;
    const char* frame;
    const char* valueText;
  };
  // DM fees are rounded up to ten pfennigs: 2,50/10 of 375 is 93,75 and shows as 93,80; with the
  // 90 percent share, 5/10 is 168,75 and shows as 168,80. The lowest fee of 10,23 EUR is 20,00 DM
  // at the official rate of 1,95583. Currency and gap before "Tabelle" together take 8 characters,
  // so DM is followed by six blanks and EUR by five.
  const std::vector<Case> cases = {
      // DM: StBGebV table A of 6000 is 375; 5/10 and 10/10.
      {"DM", RahmenBlock("5,00", "10", "10,00", "10"), 6000, "WEST", 0, 'A', "DM", "BRA",
       "Gebührenrahmen: 5/10 (187,50 DM) - 10/10 (375,00 DM)",
       "Gegenstandswert: 6.000,00 DM      Tabelle: A"},
      // A rate with decimals keeps them and is computed with them: 7,50/10 of 375.
      {"rate with decimals", RahmenBlock("2,50", "10", "7,50", "10"), 6000, "WEST", 0, 'A', "DM",
       "BRA", "Gebührenrahmen: 2,50/10 (93,80 DM) - 7,50/10 (281,30 DM)",
       "Gegenstandswert: 6.000,00 DM      Tabelle: A"},
      // Region share 90 percent (a percentage of 0 counts as 90).
      {"region", RahmenBlock("5,00", "10", "10,00", "10"), 6000, "OST", 0, 'A', "DM", "BRA",
       "Gebührenrahmen: 5/10 (168,80 DM) - 10/10 (337,50 DM)",
       "Gegenstandswert: 6.000,00 DM      Tabelle: A"},
      // EUR table: StBGebV_A_EUR of 300 is 25: 1/10 gives 2,50, raised to 10,00.
      {"EUR minimum", RahmenBlock("1,00", "10", "10,00", "10"), 300, "WEST", 0, 'A', "EUR", "EUR",
       "Gebührenrahmen: 1/10 (10,00 EUR) - 10/10 (25,00 EUR)",
       "Gegenstandswert: 300,00 EUR     Tabelle: A"},
      // A DM table in an EUR office never shows less than 10,23.
      {"DM kind in EUR", RahmenBlock("1,00", "10", "10,00", "10"), 300, "WEST", 0, 'A', "EUR",
       "BRA", "Gebührenrahmen: 1/10 (10,23 EUR) - 10/10 (25,56 EUR)",
       "Gegenstandswert: 300,00 EUR     Tabelle: A"},
  };
  for (const Case& c : cases) {
    std::string low, high, lowFee, highFee, frame, valueText;
    EXPECT_EQ(0, GebuehrenRahmenTextBilden(c.block, low, high, c.value, c.region, c.percent, lowFee,
                                           highFee, c.table, frame, valueText, c.currency, c.kind));
    EXPECT_EQ(c.frame, frame) << c.name;
    EXPECT_EQ(c.valueText, valueText) << c.name;
  }
}

}  // namespace
