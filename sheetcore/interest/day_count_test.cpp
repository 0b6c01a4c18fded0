// The day counts of interest and the calendar steps, on day numbers.
#include "sheetcore/interest/day_count.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "officecore3/dates.h"
#include "winapi/clock.h"

namespace {

// The day number of "TT.MM.JJJJ".
unsigned short Day(const char* text) {
  unsigned short day = KVI_NO_DATE;
  StringToJulianDate(text, &day);
  return day;
}

// The German commercial 30/360: every month 30 days, a 31st at either end the 30th, February
// ending where it ends.
TEST(ZinsTage360, EachRuleOfTheCount) {
  struct Case {
    const char* start;
    const char* end;
    int days;
  };
  const std::vector<Case> cases = {
      {"15.03.2024", "15.03.2024", 0},   {"15.03.2024", "14.03.2024", 0},  // end before start
      {"31.01.2023", "01.02.2023", 1},                                     // the 31st is the 30th
      {"31.12.2023", "01.01.2024", 1},   // also December to January
      {"31.01.2023", "01.03.2023", 31},  // 30.01. to 01.03.
      {"30.01.2023", "31.01.2023", 0},   // the 31st is the 30th at the end too
      {"31.01.2023", "28.02.2023", 28},  // February ends where it ends
      {"28.02.2023", "01.03.2023", 3},   {"29.02.2024", "01.03.2024", 2},
      {"01.01.2023", "31.12.2023", 359},  // 360 with the start day
      {"01.03.2024", "31.05.2024", 89},   // a quarter: 89, with the start day 90, never 91
      {"31.05.2024", "30.06.2024", 30},   // the 31st as the 30th: a whole month
      {"15.12.2022", "31.12.2022", 15},   // to the day before the change of 01.01.2023
      {"31.12.2022", "15.02.2023", 45},   // from that day before, exclusively
      {"15.11.2012", "15.08.2013", 270}, {"01.01.2000", "01.01.2010", 3600},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ZinsTage360(Day(c.start), Day(c.end)), c.days) << c.start << " " << c.end;
  EXPECT_EQ(ZinsTage360(KVI_NO_DATE, Day("01.01.2024")), 0);  // no start date
  EXPECT_EQ(ZinsTage360(Day("01.01.2024"), KVI_NO_DATE), 0);
}

// § 187 II BGB by 30/360: one day more than ZinsTage360 from every start, also where the day
// before has no 30/360 index (1 March).
TEST(ZinsTage360MitStarttag, OneDayMoreThanWithoutTheStartDay) {
  struct Case {
    const char* start;
    const char* end;
    int days;
  };
  const std::vector<Case> cases = {
      {"01.03.2023", "30.03.2023", 30},  // ZinsTage360 29; from 27.02. it would be 33
      {"01.03.2023", "31.03.2023", 30},  // a whole month, not 31
      {"01.03.2024", "30.03.2024", 30},  // from 28.02. of the leap year 32
      {"01.03.2024", "31.05.2024", 90},  // a whole quarter
      {"01.01.2024", "30.01.2024", 30}, {"31.05.2024", "30.06.2024", 31},
      {"31.05.2024", "01.06.2024", 2},  {"29.02.2024", "28.03.2024", 30},
      {"15.03.2024", "15.03.2024", 1},  // the start day alone
      {"15.03.2024", "14.03.2024", 0},  // an end before the start has no days
  };
  for (const Case& c : cases)
    EXPECT_EQ(kvi::zins::ZinsTage360MitStarttag(Day(c.start), Day(c.end)), c.days)
        << c.start << " " << c.end;
  EXPECT_EQ(kvi::zins::ZinsTage360MitStarttag(KVI_NO_DATE, Day("15.03.2024")), 0);
}

// The interest of the whole days, 10.000,00 at 5 % (one day 1,388889): with the start day
// 01.03.-31.05.2024 90 days 125,0000 (not 91 days 126,3889), without it 89 days 123,6111;
// with the start day 01.03.-31.03.2023 30 days 41,6667 (not 43,0556); without it
// 31.05.-30.06.2024 30 days 41,6667 (not 40,2778).
TEST(Zins360, QuartersAndMonthEnds) {
  struct Case {
    const char* start;
    const char* end;
    bool starttag;
    double zins;
  };
  const std::vector<Case> cases = {
      {"01.03.2024", "31.05.2024", true, 125.0},
      {"01.03.2024", "31.05.2024", false, 123.6111},
      {"01.03.2023", "31.03.2023", true, 41.6667},
      {"31.05.2024", "30.06.2024", false, 41.6667},
  };
  for (const Case& c : cases) {
    const int tage = c.starttag ? kvi::zins::ZinsTage360MitStarttag(Day(c.start), Day(c.end))
                                : ZinsTage360(Day(c.start), Day(c.end));
    EXPECT_NEAR(static_cast<double>(kvi::zins::Zins360(10000, 5, 1, tage)), c.zins, 5e-5)
        << c.start << " " << c.end;
  }
}

// Principal 10000, rate 5: each year's days over that year's length. Working beside each case.
TEST(ZinsTaggenau, DaysPricedPerCalendarYear) {
  struct Case {
    const char* start;
    const char* end;
    int period;
    double expected;
  };
  const std::vector<Case> cases = {
      {"10.03.2023", "10.03.2023", 1, 0},
      {"10.03.2023", "09.03.2023", 1, 0},
      {"10.03.2023", "25.03.2023", 1, 10000 * 0.05 * 15 / 365},  // one month
      {"10.03.2024", "25.03.2024", 1, 10000 * 0.05 * 15 / 366},  // of a leap year
      {"15.12.2023", "15.01.2024", 1, 10000 * 0.05 * (16.0 / 365 + 15.0 / 366)},
      {"15.02.2023", "15.05.2023", 1, 10000 * 0.05 * 89 / 365},   // 13 + 31 + 30 + 15
      {"31.12.2023", "31.12.2024", 1, 10000 * 0.05 * 366 / 366},  // 0 days of 2023
      {"15.12.2022", "15.01.2025", 1, 10000 * 0.05 * (16.0 / 365 + 1 + 1 + 15.0 / 365)},
      {"15.12.2023", "15.01.2024", 2, 10000 * 0.05 * 12 * (16.0 / 365 + 15.0 / 366)},
      {"15.12.2023", "15.01.2024", 3, 10000 * 0.05 * 31},  // per day: the year's length cancels
      {"10.03.2023", "25.03.2023", 3, 10000 * 0.05 * 15},
      {"10.03.2023", "25.03.2023", 4, 0},  // no such period
  };
  for (const Case& c : cases)
    EXPECT_NEAR(ZinsTaggenau(Day(c.start), Day(c.end), 10000, 5, c.period), c.expected, 1e-9)
        << c.start << " " << c.end << " " << c.period;
  EXPECT_EQ(ZinsTaggenau(KVI_NO_DATE, Day("01.01.2024"), 10000, 5, 1), 0);
}

TEST(NaechsterTagVorigerTag, AcrossMonthYearAndLeapDay) {
  struct Case {
    const char* day;
    const char* next;
  };
  const std::vector<Case> cases = {
      {"30.04.2023", "01.05.2023"}, {"31.05.2023", "01.06.2023"}, {"28.02.2023", "01.03.2023"},
      {"28.02.2024", "29.02.2024"}, {"29.02.2024", "01.03.2024"}, {"31.12.2023", "01.01.2024"},
      {"28.02.2100", "01.03.2100"},  // 2100 is no leap year
  };
  for (const Case& c : cases) {
    unsigned short day = Day(c.day);
    NaechsterTag(&day);
    EXPECT_EQ(day, Day(c.next)) << c.day;
    VorigerTag(&day);
    EXPECT_EQ(day, Day(c.day)) << c.next;
  }
}

TEST(IstMinderjaehrig, ComesOfAgeOnTheEighteenthBirthday) {
  using namespace std::chrono;
  struct Case {
    const char* today;
    unsigned short birth;
    int minor;
  };
  const std::vector<Case> cases = {
      {"12.03.2024", Day("13.03.2006"), 1},
      {"13.03.2024", Day("13.03.2006"), 0},  // the 18th birthday
      {"31.12.2023", Day("01.01.2006"), 1},  // 17 years by the year
      {"01.01.2024", Day("31.12.2005"), 0},  // 19 by the year
      {"15.02.2024", Day("15.03.2006"), 1},  // 18 by the year, the month before
      {"15.04.2024", Day("15.03.2006"), 0},
      {"15.03.2024", 0, 1},  // no birth date counts as a minor
      {"15.03.2024", KVI_NO_DATE, 1},
  };
  for (const Case& c : cases) {
    int d, m, y;
    std::sscanf(c.today, "%d.%d.%d", &d, &m, &y);
    kvi::SetClock(kvi::LocalTime{local_days{year{y} / m / d}});
    EXPECT_EQ(IstMinderjaehrig(c.birth), c.minor) << c.today << " " << c.birth;
  }
  kvi::ResetClock();
}

}  // namespace
