// The rate computations on the base rates as published, worked out by hand from the rates and
// the formulas: a part by 30/360 is principal × rate × 0.01 × days / 360, by actual days
// principal × rate × 0.01 × days / 365 (or 366), each part brought to cents on its own through
// its three-decimal text (58,2247 is 58,225 and so 58,23).
#include "enforce32/interest/interest_engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "enforce32/amounts/amount_text.h"
#include "enforce32/testing/rate_fixture.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/testing.h"
#include "sheetcore/interest/day_count.h"
#include "sheetcore/interest/rate_series.h"
#include "winapi/journal.h"

namespace {

using kvi::Journal;
using kvi::testing::Day;
using kvi::testing::RateFixture;
using kvi::testing::RateKeyText;
using kvi::testing::RateLine;

constexpr int k30_360 = 1;
constexpr int kTaggenau = 2;

struct Zinsen {
  kvi::testing::TestOffice office;
  CKVI_Window mask{office.Db()};
  explicit Zinsen(const std::string& fixture = RateFixture()) : office(fixture) {
    Journal::Instance().Clear();
  }
  ~Zinsen() { Journal::Instance().Clear(); }
  double Zins(const char* start, const char* end, double margin, int method,
              const char* series = "BRD", int period = 1, double principal = 10000) {
    return DiskontZinsBerechnen(&mask, Day(start), Day(end), principal, margin, period, method,
                                series);
  }
};

// The request of a computation at 5 % above the series, 10000 by 30/360 a year.
kvi::zins::Zinsanfrage Anfrage(const char* start, const char* end, const char* series) {
  kvi::zins::Zinsanfrage a;
  a.von = Day(start);
  a.bis = Day(end);
  a.kapital = 10000;
  a.reihe = series;
  a.aufschlag = 5;
  a.runden = kvi::zv::Abrunden;
  return a;
}

TEST(DiskontZinsBerechnen, PartsAtEachRateChange) {
  struct Case {
    const char* start;
    const char* end;
    int method;
    const char* series;
    int period;
    double margin;
    double expected;
  };
  // Principal 10000 throughout.
  const std::vector<Case> cases = {
      // After the last change (01.07.2025: 1,27 %, as the Bundesbank published it): one part at
      // 6,27 %. 30/360: 01.08. to 31.10. (the 31st as the 30th) = 89 days: 10000 × 0,0627 × 89
      // / 360 = 155,0083 -> 155,01.
      {"01.08.2025", "31.10.2025", k30_360, "BRD", 1, 5, 155.01},
      // Actual: 30 + 30 + 31 = 91 days: 10000 × 0,0627 × 91 / 365 = 156,3205: 156,32.
      {"01.08.2025", "31.10.2025", kTaggenau, "BRD", 1, 5, 156.32},
      // Between two changes (01.01.2024: 3,62 %): one part at 8,62 %.
      // 30/360: 90 days: 215,50. Actual: 14 + 31 + 30 + 15 = 90 days of 366: 211,9672: 211,97.
      {"15.02.2024", "15.05.2024", k30_360, "BRD", 1, 5, 215.50},
      {"15.02.2024", "15.05.2024", kTaggenau, "BRD", 1, 5, 211.97},
      // Per month at -3,12 over 3,62 = 0,50 % a month: 10000 × 0,005 × 12 × 90 / 360 = 150,00.
      {"15.02.2024", "15.05.2024", k30_360, "BRD", 2, -3.12, 150.00},
      // Changes on 1 January and 1 July, into negative rates: 0,12 %, -0,13 %, -0,38 % + 5.
      // 30/360: 15.11.2012-31.12.2012 (the 31st as the 30th) 45 days at 5,12: 64,00; from
      //   31.12.2012 exclusively to 30.06.2013 180 days at 4,87: 243,50; from 30.06.2013 to
      //   15.08.2013 45 days at 4,62: 57,75. 45 + 180 + 45 = 270, the whole period. Sum 365,25
      //   (not 365,32 of 46 days at 5,12 and 179 at 4,87).
      {"15.11.2012", "15.08.2013", k30_360, "BRD", 1, 5, 365.25},
      // Actual: 46 days of 366 at 5,12: 64,3497 -> 64,35; from 31.12.2012 181 days of 365 at
      //   4,87: 241,4986 -> 241,50; from 30.06.2013 46 days at 4,62: 58,2247 -> 58,22 (once:
      //   not 58,225 first, then 58,23). 46 + 181 + 46 = 273 days, the whole period. Sum 364,07.
      {"15.11.2012", "15.08.2013", kTaggenau, "BRD", 1, 5, 364.07},
      // Ending on a change date (01.07.2023: 1,62 % -> 3,12 %): the change date bears the new rate.
      // 30/360: 15.05.-30.06. 45 days at 6,62: 82,75; 30.06.-01.07. 1 day at 8,12: 2,2556 -> 2,26.
      {"15.05.2023", "01.07.2023", k30_360, "BRD", 1, 5, 85.01},
      // Actual: 46 days at 6,62: 83,4301 -> 83,43; 1 day at 8,12: 2,2247 -> 2,22 (not 2,225
      // first, then 2,23).
      {"15.05.2023", "01.07.2023", kTaggenau, "BRD", 1, 5, 85.65},
      // Ending on a change date whose day before is a 31st (01.01.2023: -0,88 % -> 1,62 %).
      // 30/360: 15.11.-31.12.2022 45 days at 4,12: 51,50; 31.12.2022-01.01.2023 1 day, the
      //   change date, at 6,62: 1,8389 -> 1,84. 46 days, the whole period.
      {"15.11.2022", "01.01.2023", k30_360, "BRD", 1, 5, 53.34},
      // Actual: 46 days at 4,12: 51,9233 -> 51,92; 31.12.2022-01.01.2023 1 day at 6,62: 1,8137
      //   -> 1,81.
      {"15.11.2022", "01.01.2023", kTaggenau, "BRD", 1, 5, 53.73},
      // The DÜG series (01.01.2000 2,68 %, 01.05.2000 3,42 %, 01.09.2000 4,26 %) + 5.
      // 30/360: 15.03.-30.04. 45 days at 7,68: 96,00; 30.04.-31.08. 120 days at 8,42: 280,6667
      //   -> 280,67; 31.08.-15.10. 45 days at 9,26: 115,75. 210 days in all.
      {"15.03.2000", "15.10.2000", k30_360, "DUG", 1, 5, 492.42},
      // Actual (2000 a leap year): 46 days: 96,5246 -> 96,52 (not 96,525 first, then 96,53); 123
      //   days: 282,9672 -> 282,97; 45 days: 113,8525 -> 113,85. 214 days in all.
      {"15.03.2000", "15.10.2000", kTaggenau, "DUG", 1, 5, 493.34},
      // End before start, and start equal to end: no part has a day.
      {"15.05.2024", "15.02.2024", k30_360, "BRD", 1, 5, 0},
      {"15.05.2024", "15.05.2024", kTaggenau, "BRD", 1, 5, 0},
  };
  for (const Case& c : cases) {
    Zinsen z;
    EXPECT_NEAR(z.Zins(c.start, c.end, c.margin, c.method, c.series, c.period), c.expected, 1e-9)
        << c.start << " " << c.end << " " << c.method << " " << c.series;
    EXPECT_TRUE(Journal::Instance().Entries().empty()) << c.start << " " << c.end;
  }
  // 5.000,00 across the change of 01.01.2023, 30/360: 15.12.-31.12.2022 15 days at 4,12 % =
  // 8,5833 -> 8,58; from 31.12.2022 exclusively to 15.02.2023 45 days at 6,62 % = 41,375 ->
  // 41,38; 49,96 (not 49,62).
  Zinsen z;
  EXPECT_NEAR(z.Zins("15.12.2022", "15.02.2023", 5, k30_360, "BRD", 1, 5000), 49.96, 1e-9);
}

// Each part at the higher of rate + margin and the minimum; equal stays. 01.02.-30.04.2015 at
// -0,83 % + 5 = 4,17 %, 89 days by 30/360.
TEST(DiskontZinsMindestBerechnen, TheMinimumWhereTheRateLiesBelow) {
  struct Case {
    double minimum;
    double expected;
  };
  const std::vector<Case> cases = {
      {4.50, 111.25},  // 10000 × 0,045 × 89 / 360
      {4.17, 103.09},  // 10000 × 0,0417 × 89 / 360 = 103,0917
      {3.00, 103.09},
  };
  for (const Case& c : cases) {
    Zinsen z;
    EXPECT_NEAR(DiskontZinsMindestBerechnen(&z.mask, Day("01.02.2015"), Day("30.04.2015"), 10000, 5,
                                            c.minimum, 1, k30_360, "BRD"),
                c.expected, 1e-9)
        << c.minimum;
  }
}

// At 1 % a day on 100 every counted day is 1,00, whatever the year's length, so the sum of the
// parts is the number of days they count: by actual days the days between start and end, by
// 30/360 the 30/360 days of the whole period, at every kind of change date (after a 31-day
// month, a 30-day month, February of a common and of a leap year, on 1 January).
TEST(DiskontZinsBerechnen, ThePartsCountTheDaysOfTheWholePeriod) {
  std::string fixture = "table ZVKONST record DISKONT\n";
  for (const char* ab : {"01.01.2020", "01.03.2020", "01.05.2020", "01.08.2020", "01.01.2021",
                         "01.03.2021", "01.07.2021", "01.10.2021", "01.01.2022", "01.03.2023",
                         "01.05.2023", "01.08.2023", "01.01.2024", "01.03.2024", "01.07.2024"})
    fixture += RateLine("NUL", ab, 0);
  Zinsen z(fixture);
  const std::vector<const char*> days = {"15.01.2020", "28.02.2020", "29.02.2020", "30.04.2020",
                                         "01.05.2020", "30.06.2021", "31.07.2021", "30.09.2021",
                                         "01.03.2023", "15.08.2023", "31.12.2023", "01.01.2024",
                                         "29.02.2024", "10.10.2024"};
  for (const char* start : days) {
    for (const char* end : days) {
      if (Day(end) <= Day(start)) continue;
      EXPECT_NEAR(z.Zins(start, end, 1, kTaggenau, "NUL", 3, 100), Day(end) - Day(start), 1e-9)
          << start << " " << end;
      EXPECT_NEAR(z.Zins(start, end, 1, k30_360, "NUL", 3, 100), ZinsTage360(Day(start), Day(end)),
                  1e-9)
          << start << " " << end;
    }
  }
  EXPECT_TRUE(Journal::Instance().Entries().empty());
}

// A series of 150 entries (one a month from 01.01.2010), each at 1 %, the last at 2 %: 36000 at
// 1 % is 1,00 a day by 30/360. 15.01.2010 to 31.05.2022 (the day before the last change, a 31st
// counted as the 30th) = 4455 days; from 31.05.2022 exclusively to 30.06.2022, the end of the
// last entry's half-year, 30 days at 2,00: 4455 + 60 = 4515,00.
TEST(DiskontZinsBerechnen, ASeriesOfMoreThanAHundredEntries) {
  std::string fixture = "table ZVKONST record DISKONT\n";
  for (int i = 0; i < 150; ++i) {
    char ab[16];
    std::snprintf(ab, sizeof ab, "01.%02d.%d", i % 12 + 1, 2010 + i / 12);
    fixture += RateLine("TST", ab, i == 149 ? 200 : 100);
  }
  Zinsen z(fixture);
  EXPECT_NEAR(z.Zins("15.01.2010", "30.06.2022", 0, k30_360, "TST", 1, 36000), 4515.00, 1e-9);
}

TEST(DiskontZinsBerechnen, FailuresAreShownAndGiveZero) {
  struct Case {
    std::string fixture;
    const char* start;
    const char* series;
    std::vector<std::string> journal;
  };
  const std::string keinSatz = "Box [ZINSBERECHNUNG] DiskontSatz nicht vorhanden -> OK";
  const std::vector<Case> cases = {
      {RateFixture(), "15.12.2001", "BRD", {keinSatz}},  // before the first entry
      {RateFixture(), "15.12.1998", "DUG", {keinSatz}},
      {RateFixture(), "15.12.2010", "XYZ", {keinSatz}},  // a series without entries
      {"", "15.12.2010", "BRD", {"Box [ZINSBERECHNUNG] DiskontDatei nicht vorhanden -> OK"}},
  };
  for (const Case& c : cases) {
    Zinsen z(c.fixture);
    const kvi::zins::Zinsergebnis e =
        kvi::zins::ZinsNachReihe(&z.mask, Anfrage(c.start, "15.12.2011", c.series));
    EXPECT_EQ(e.zins, 0) << c.start << c.series;
    EXPECT_TRUE(e.fehlerGezeigt) << c.start << c.series;
    EXPECT_EQ(Journal::Instance().Lines(), c.journal) << c.start << c.series;
  }
  // No record length of DISKONT (a mask without database).
  CKVI_Window ohne;
  Journal::Instance().Clear();
  EXPECT_EQ(DiskontZinsBerechnen(&ohne, Day("01.01.2024"), Day("01.02.2024"), 100, 5, 1, 1, "BRD"),
            0);
  EXPECT_EQ(Journal::Instance().MessageNumbers(), std::vector<int>{14249});
  Journal::Instance().Clear();
  EXPECT_EQ(DiskontTabelleFreigeben(), 0);
}

// Bytes 1-7 of a key are the host's: whatever they hold, while key order is date order the
// figures are those of the day-number keys (PartsAtEachRateChange: 365,25 across two changes into
// negative rates, 364,07 by actual days, 492,42 over the DÜG series).
TEST(DiskontZinsBerechnen, KeysOfEveryFormGiveTheSameInterest) {
  using kvi::testing::KeyForm;
  for (KeyForm form : {KeyForm::DayNumber, KeyForm::RunningNumber, KeyForm::YearMonth}) {
    const std::string fixture = RateFixture(form);
    Zinsen z(fixture);
    const int f = static_cast<int>(form);
    EXPECT_NEAR(z.Zins("15.11.2012", "15.08.2013", 5, k30_360), 365.25, 1e-9) << f;
    EXPECT_NEAR(z.Zins("15.11.2012", "15.08.2013", 5, kTaggenau), 364.07, 1e-9) << f;
    EXPECT_NEAR(z.Zins("15.03.2000", "15.10.2000", 5, k30_360, "DUG"), 492.42, 1e-9) << f;
    EXPECT_TRUE(Journal::Instance().Entries().empty()) << f;
  }
  // The key of the YYYYMM0 form as the host writes it: 01.01.2002 stands under "2002010".
  EXPECT_NE(RateFixture(KeyForm::YearMonth).find("D_DIS_TAG=2002010 D_DIS_REIHE=BRD"),
            std::string::npos);
}

// The key of the day-number form of an entry of the base rate, as a refusal shows it.
std::string BrdSchluessel(const char* ab) {
  return "\"1" + kvi::testing::RateKeyText(kvi::testing::KeyForm::DayNumber, ab, Day(ab), 0) +
         "BRD\"";
}

// An entry whose stored valid-from day does not lie after that of the entry of its series
// before it in key order is refused, naming both (a damaged key moved it elsewhere: moved to the
// end, the change of 01.01.2013 would be missing and 15.11.2012 to 15.08.2013 give 377,75 for
// 365,25, 225 days at 5,12 % = 320,00 and 45 days at 4,62 % = 57,75), and so is a rate beyond
// any base rate; the computation gives 0 after the box. A key that stays in its place, whatever
// it holds, is no fault.
TEST(DiskontZinsBerechnen, AnEntryOutOfDateOrderIsRefused) {
  using kvi::testing::KeyForm;
  // The fixture with the entry of 01.01.2013 (-0,13 %) written as `zeile`.
  auto mit = [](const std::string& zeile) {
    std::string fixture = RateFixture();
    const std::string richtig = RateLine("BRD", "01.01.2013", -13);
    fixture.replace(fixture.find(richtig), richtig.size(), zeile);
    return fixture;
  };
  auto box = [](const char* ab, const std::string& key, const std::string& grund) {
    return std::string("Box [Fehler] Der Datensatz ZVKONST (Reihe BRD ab ") + ab +
           ", Schlüssel \"1" + key + "BRD\") ist beschädigt: " + grund +
           " Es wurde nichts geändert. -> OK";
  };
  auto tagesnummer = [](const char* ab) { return RateKeyText(KeyForm::DayNumber, ab, Day(ab), 0); };
  struct Case {
    const char* name;
    std::string fixture;
    std::string box;  // "" the figure of the day-number keys
  };
  const std::vector<Case> cases = {
      {"moved to the end", mit(RateLine("BRD", "01.01.2013", -13, '1', "9999999")),
       box("01.01.2013", "9999999",
           "Der Tag 01.01.2013 liegt nicht nach dem Tag 01.07.2025 des Datensatzes " +
               BrdSchluessel("01.07.2025") + ", der in der Schlüsselfolge vor ihm steht.")},
      // Moved to the front, it stands before the first entry, which is named; bytes that show
      // nothing show as '?'.
      {"moved to the front",
       mit(RateLine("BRD", "01.01.2013", -13, '1', "\x01\x01\x01\x01\x01\x01\x01")),
       box("01.01.2002", tagesnummer("01.01.2002"),
           "Der Tag 01.01.2002 liegt nicht nach dem Tag 01.01.2013 des Datensatzes "
           "\"1???????BRD\", der in der Schlüsselfolge vor ihm steht.")},
      // A second entry of a day, under a key behind the first one's.
      {"the same day twice", RateFixture() + RateLine("BRD", "01.07.2013", -38, '1', "0041455"),
       box("01.07.2013", "0041455",
           "Der Tag 01.07.2013 liegt nicht nach dem Tag 01.07.2013 des Datensatzes " +
               BrdSchluessel("01.07.2013") + ", der in der Schlüsselfolge vor ihm steht.")},
      // A key that names another day but stays in its place is no fault.
      {"a key one day off", mit(RateLine("BRD", "01.01.2013", -13, '1', "0041274")), ""},
      {"a rate beyond 100 %", mit(RateLine("BRD", "01.01.2013", 20000)),
       box("01.01.2013", tagesnummer("01.01.2013"),
           "Der Basiszinssatz 200,00 liegt nicht zwischen -100,00 und 100,00.")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Zinsen z(c.fixture);
    const kvi::zins::Zinsergebnis e =
        kvi::zins::ZinsNachReihe(&z.mask, Anfrage("15.11.2012", "15.08.2013", "BRD"));
    if (c.box.empty()) {
      EXPECT_NEAR(e.zins, 365.25, 1e-9);
      EXPECT_FALSE(e.fehlerGezeigt);
      EXPECT_TRUE(Journal::Instance().Lines().empty());
      continue;
    }
    EXPECT_EQ(e.zins, 0);
    EXPECT_TRUE(e.fehlerGezeigt);
    EXPECT_EQ(Journal::Instance().Lines(), std::vector<std::string>{c.box});
  }
}

// An interest of 0 without failure (a period of no days) is told apart from a failure.
TEST(DiskontZinsBerechnen, ZeroInterestIsNoFailure) {
  Zinsen z;
  const kvi::zins::Zinsergebnis e =
      kvi::zins::ZinsNachReihe(&z.mask, Anfrage("15.05.2024", "15.05.2024", "BRD"));
  EXPECT_EQ(e.zins, 0);
  EXPECT_FALSE(e.fehlerGezeigt);
}

// A record of the series with another mark than '1' or '2' ends it: the entry of 01.10.2025
// marked '3' is no rate, the last rate stays 1,27 % (30/360, 01.08. to 01.11.2025 90 days at
// 6,27 %: 156,75), and the series still ends with the half-year of 01.07.2025.
TEST(DiskontZinsBerechnen, AnotherMarkEndsTheSeries) {
  Zinsen z(RateFixture() + RateLine("BRD", "01.10.2025", 900, '3'));
  EXPECT_NEAR(z.Zins("01.08.2025", "01.11.2025", 5, k30_360), 156.75, 1e-9);
  EXPECT_TRUE(Journal::Instance().Entries().empty());
}

// The series is read in one read snapshot and whole, whatever the period: every entry is
// checked against the one before it. A period in 2002 reads every record from the first key at
// or after "1" to the end of the table, as one that ends after the last change does.
TEST(DiskontZinsBerechnen, SeriesReadWholeInOneSnapshot) {
  Zinsen z;
  isam::Engine& engine = z.office.Db()->Engine();
  int satze = 0;
  engine.Scan("", "ZVKONST", [&](const unsigned char*, int) { ++satze; });
  // Counts the records read and whether each was read inside a snapshot.
  int gelesen = 0;
  bool imSchnappschuss = true;
  std::function<void()> zaehlen = [&] {
    ++gelesen;
    imSchnappschuss = imSchnappschuss && engine.InSnapshot();
    engine.TestFaults().AfterRead("ZVKONST", 1, zaehlen);
  };
  engine.TestFaults().AfterRead("ZVKONST", 1, zaehlen);
  EXPECT_GT(z.Zins("15.02.2002", "15.03.2002", 5, k30_360), 0);
  EXPECT_EQ(gelesen, satze);
  EXPECT_TRUE(imSchnappschuss);
  EXPECT_FALSE(engine.InSnapshot());
  gelesen = 0;
  EXPECT_GT(z.Zins("15.02.2002", "15.12.2025", 5, k30_360), 0);
  EXPECT_EQ(gelesen, satze);
  EXPECT_TRUE(imSchnappschuss);
  engine.TestFaults().Clear();
}

// § 247 I BGB moves the base rate on 1 January and 1 July: the series holds a rate up to the end
// of the half-year of its last entry (01.07.2025: up to 31.12.2025). A period that reaches into a
// half-year the series lacks is refused, naming that half-year, with the result 0 and both
// flags; with the entry of that half-year it is priced. The entries of 2026 are rates of the
// fixture (1,27 % and 2,27 %), not published ones. 10000 at 5 points, 30/360 (by actual days where
// the case says so).
TEST(DiskontZinsBerechnen, AHalfYearTheSeriesLacksIsRefused) {
  const std::string erstes2026 = RateLine("BRD", "01.01.2026", 127);
  const std::string zweites2026 = RateLine("BRD", "01.07.2026", 227);
  auto fehlt = [](const char* reihe, const char* halbjahr, const char* ab, const char* bis) {
    return std::string("Box [ZINSBERECHNUNG] Der Basiszinssatz der Reihe ") + reihe +
           " ist für das " + halbjahr + " (ab " + ab + ") nicht hinterlegt; die Zinsen bis zum " +
           bis +
           " können nicht berechnet werden. Bitte den Zinssatz nachtragen. Es wurde nichts "
           "geändert. -> OK";
  };
  struct Case {
    const char* name;
    std::string eintraege;  // added to the published series
    const char* von;
    const char* bis;
    const char* reihe;
    int methode;
    double zins;      // when priced
    std::string box;  // when refused
  };
  const std::vector<Case> cases = {
      // 15.11.-31.12.2025, the last day held: 45 days at 6,27 % = 78,375 -> 78,38.
      {"up to the last day held", "", "15.11.2025", "31.12.2025", "BRD", k30_360, 78.38, ""},
      // One day into 2026: the first half-year of 2026 is missing.
      {"one day into 2026 without its entry", "", "15.11.2025", "01.01.2026", "BRD", k30_360, 0,
       fehlt("BRD", "1. Halbjahr 2026", "01.01.2026", "01.01.2026")},
      // The claim: 15.01.-15.12.2026 gave 574,75 (330 days at 6,27 %) without a word.
      {"the year 2026 without its entries", "", "15.01.2026", "15.12.2026", "BRD", k30_360, 0,
       fehlt("BRD", "1. Halbjahr 2026", "01.01.2026", "15.12.2026")},
      {"by actual days alike", "", "15.01.2026", "15.12.2026", "BRD", kTaggenau, 0,
       fehlt("BRD", "1. Halbjahr 2026", "01.01.2026", "15.12.2026")},
      // With the entry of 01.01.2026: 45 days at 6,27 % = 78,38; 31.12.2025-01.01.2026 1 day at
      // 6,27 % = 1,7417 -> 1,74. 80,12.
      {"one day into 2026 with its entry", erstes2026, "15.11.2025", "01.01.2026", "BRD", k30_360,
       80.12, ""},
      // 15.01.-30.06.2026 held by the first entry: 165 days at 6,27 % = 287,375 -> 287,38.
      {"the first half-year of 2026", erstes2026, "15.01.2026", "30.06.2026", "BRD", k30_360,
       287.38, ""},
      {"into the second half-year with the first entry only", erstes2026, "15.01.2026",
       "15.12.2026", "BRD", k30_360, 0,
       fehlt("BRD", "2. Halbjahr 2026", "01.07.2026", "15.12.2026")},
      // Both: 165 days at 6,27 % = 287,38; from 30.06. exclusively to 15.12. 165 days at 7,27 %
      // = 333,2083 -> 333,21. 620,59.
      {"the year 2026 with both entries", erstes2026 + zweites2026, "15.01.2026", "15.12.2026",
       "BRD", k30_360, 620.59, ""},
      // The DÜG series ends with 01.09.2001: its half-year reaches to 31.12.2001.
      // 75 days at 8,62 % = 179,5833 -> 179,58.
      {"the DÜG series up to its end", "", "15.10.2001", "31.12.2001", "DUG", k30_360, 179.58, ""},
      {"the DÜG series past its end", "", "15.10.2001", "15.01.2002", "DUG", k30_360, 0,
       fehlt("DUG", "1. Halbjahr 2002", "01.01.2002", "15.01.2002")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Zinsen z(RateFixture() + c.eintraege);
    kvi::zins::Zinsanfrage a = Anfrage(c.von, c.bis, c.reihe);
    a.zaehlung = c.methode == k30_360 ? kvi::zins::Tageszaehlung::Methode360
                                      : kvi::zins::Tageszaehlung::Taggenau;
    const kvi::zins::Zinsergebnis e = kvi::zins::ZinsNachReihe(&z.mask, a);
    if (c.box.empty()) {
      EXPECT_NEAR(e.zins, c.zins, 1e-9);
      EXPECT_FALSE(e.fehlerGezeigt);
      EXPECT_FALSE(e.halbjahrFehlt);
      EXPECT_TRUE(Journal::Instance().Lines().empty());
      continue;
    }
    EXPECT_EQ(e.zins, 0);
    EXPECT_TRUE(e.fehlerGezeigt);
    EXPECT_TRUE(e.halbjahrFehlt);
    EXPECT_EQ(Journal::Instance().Lines(), std::vector<std::string>{c.box});
  }
}

// The lines of one call that ask for the same series show the missing half-year once.
TEST(DiskontZinsBerechnen, AMissingHalfYearIsShownOncePerCall) {
  Zinsen z;
  kvi::zins::Zinsreihen reihen;
  for (const char* bis : {"15.01.2026", "15.08.2026", "15.02.2026"}) {
    const kvi::zins::Zinsergebnis e =
        kvi::zins::ZinsNachReihe(&z.mask, Anfrage("15.11.2025", bis, "BRD"), reihen);
    EXPECT_TRUE(e.halbjahrFehlt) << bis;
  }
  EXPECT_EQ(Journal::Instance().Lines().size(), 1u);
}

}  // namespace
