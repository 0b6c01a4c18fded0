/*
 * Checks the day numbers, date texts and time conversions of dates.h with tables of cases and one
 * sweep over every day from 1900 to 2078. The sweep takes its expected dates from chrono, counting
 * up from 01.01.1900 beside the day number. Two pieces of outside state affect the results: the
 * session's database, which supplies the pivot for two-digit years, and the clock. The tests that
 * set them put them back, because the table of date texts relies on no open database and so on
 * pivot 50.
 */
#include "officecore3/dates.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>

#include "isamdb/fixture.h"
#include "isamdb/testing.h"
#include "officecore3/database.h"
#include "officecore3/session.h"
#include "winapi/clock.h"

namespace {

using namespace std::chrono;

// The buffer allows widths up to 63; the text is copied into the string before the buffer goes
// away.
std::string DateText(unsigned short julian, int width = 10) {
  char buffer[64];
  return JulianDateToString(buffer, width, julian);
}

TEST(DayNumbers, FixedPointsOfTheCalendar) {
  struct Case {
    int day, month, year;
    unsigned short expected;
  };
  // Day 36524 for 01.01.2000 is 100 * 365 plus the 24 leap days of 1904 to 1996. The cases around
  // 05.06.2079 and 01.01.1900 pin both ends of the range.
  const Case cases[] = {
      {1, 1, 1900, 0},
      {28, 2, 1900, 58},
      {1, 3, 1900, 59},  // 1900 is no leap year
      {29, 2, 1900, KVI_NO_DATE},
      {1, 1, 2000, 36524},
      {29, 2, 2000, 36583},
      {1, 1, 2002, 37255},
      {31, 12, 2078, 65378},
      {5, 6, 2079, 65534},  // the last day that has a number
      {6, 6, 2079, KVI_NO_DATE},
      {31, 12, 1899, KVI_NO_DATE},
      {31, 4, 2020, KVI_NO_DATE},
      {0, 1, 2020, KVI_NO_DATE},
      {1, 0, 2020, KVI_NO_DATE},
      {1, 1, 20, KVI_NO_DATE},  // no century guessed here
  };
  KVI_Datum dates;
  for (const Case& c : cases)
    EXPECT_EQ(dates.KVI_DateToJulian(c.day, c.month, c.year), c.expected)
        << c.day << '.' << c.month << '.' << c.year;
}

TEST(DayNumbers, CostLawReformOf2013) {
  // From 36524 for 01.01.2000, 13 years of 365 days and 4 leap days lead to 41273 for 01.01.2013,
  // and 212 more days to 01.08. The null shows that no database is needed.
  EXPECT_EQ(KVI_GetKostRMoGDate(nullptr), 41485);  // 01.08.2013
}

// Every day of 1.1.1900 to 31.12.2078 goes text -> day -> text and day -> database date -> day
// unchanged, and consecutive day numbers are consecutive calendar days.
TEST(DayNumbers, RoundTripEveryDay) {
  KVI_Datum dates;
  // Day 65378. The rest of the range up to 65534 is left to the fixed points above.
  const unsigned short last = dates.KVI_DateToJulian(31, 12, 2078);
  sys_days expected = sys_days{year{1900} / January / 1};
  // The number and the calendar date advance together, so a skipped or doubled day would shift all
  // later comparisons.
  for (unsigned julian = 0; julian <= last; ++julian, expected += days{1}) {
    year_month_day ymd{expected};
    char text[16];
    std::snprintf(text, sizeof text, "%02u.%02u.%04d", static_cast<unsigned>(ymd.day()),
                  static_cast<unsigned>(ymd.month()), static_cast<int>(ymd.year()));
    // ASSERT stops at the first wrong day; EXPECT could report the same fault for up to 65379
    // days.
    ASSERT_EQ(DateText(julian), text);
    unsigned short back = 1;
    // The texts have four-digit years, so the pivot plays no part in the sweep.
    ASSERT_EQ(StringToJulianDate(text, &back), 0) << text;
    ASSERT_EQ(back, julian) << text;

    TSQLDATE sql{};
    dates.KVI_JulianToSQLDate(julian, &sql);
    ASSERT_EQ(sql.day, static_cast<unsigned>(ymd.day())) << text;
    ASSERT_EQ(sql.month, static_cast<unsigned>(ymd.month())) << text;
    ASSERT_EQ(sql.year, static_cast<int>(ymd.year())) << text;
    ASSERT_EQ(SQLDateToJulianDate(sql), julian) << text;
  }
}

TEST(DayNumbers, NoDateInTheDatabaseDate) {
  KVI_Datum dates;
  // Starts with non-zero parts, so the zeros below must have been written by the call.
  TSQLDATE sql{7, 7, 7};
  dates.KVI_JulianToSQLDate(KVI_NO_DATE, &sql);
  EXPECT_EQ(sql.day, 0);
  EXPECT_EQ(sql.month, 0);
  EXPECT_EQ(sql.year, 0);
  EXPECT_EQ(SQLDateToJulianDate(TSQLDATE{}), KVI_NO_DATE);
  EXPECT_EQ(SQLDateToJulianDate(TSQLDATE{31, 2, 2020}), KVI_NO_DATE);
  int day = 0;
  // Null is allowed for the parts the caller does not want.
  EXPECT_FALSE(dates.KVI_JulianToDate(KVI_NO_DATE, &day, nullptr, nullptr));
}

TEST(DateTexts, ShapesTwoDigitYearsAndInvalidTexts) {
  KVI_Datum dates;
  struct Case {
    const char* text;
    int status;
    int day, month, year;  // 0: no date
  };
  // No office database is open here, so the two-digit-year pivot is 50.
  const Case cases[] = {
      {"15.03.2024", 0, 15, 3, 2024}, {" 15.03.2024  ", 0, 15, 3, 2024},
      {"1.1.2002", 0, 1, 1, 2002},    {"1.1.02", 0, 1, 1, 2002},
      {"31.12.50", 0, 31, 12, 2050},  {"01.01.51", 0, 1, 1, 1951},
      {"01.01.00", 0, 1, 1, 2000},    {"31.12.99", 0, 31, 12, 1999},
      {"150324", 0, 15, 3, 2024},     {"15031999", 0, 15, 3, 1999},
      {"29.02.2000", 0, 29, 2, 2000}, {"", 0, 0, 0, 0},
      {"          ", 0, 0, 0, 0},     {"31.02.2020", 1, 0, 0, 0},
      {"29.02.1900", 1, 0, 0, 0},     {"ab.cd.efgh", 1, 0, 0, 0},
      {"32.01.2020", 1, 0, 0, 0},     {"01.13.2020", 1, 0, 0, 0},
      {"31.12.1899", 1, 0, 0, 0},     {"06.06.2079", 1, 0, 0, 0},
      {"1.1.202", 1, 0, 0, 0},        {"001.01.2020", 1, 0, 0, 0},
      {"01-01-2020", 1, 0, 0, 0},     {"1.1.", 1, 0, 0, 0},
      {"01.01", 1, 0, 0, 0},          {"0101202", 1, 0, 0, 0},
      {"01.01.2020x", 1, 0, 0, 0},
  };
  // Blank texts give status 0 with "no date", while malformed or impossible dates give status 1
  // with the same day number; only the status separates the two.
  for (const Case& c : cases) {
    // Starts at 1, which no case expects, so a call that leaves the output alone is noticed.
    unsigned short julian = 1;
    EXPECT_EQ(StringToJulianDate(c.text, &julian), c.status) << '"' << c.text << '"';
    unsigned short expected = c.day ? dates.KVI_DateToJulian(c.day, c.month, c.year) : KVI_NO_DATE;
    EXPECT_EQ(julian, expected) << '"' << c.text << '"';
  }
  unsigned short julian = 1;
  // A null text counts as blank, not as an error.
  EXPECT_EQ(StringToJulianDate(nullptr, &julian), 0);
  EXPECT_EQ(julian, KVI_NO_DATE);
}

TEST(DateTexts, PivotOfTwoDigitYears) {
  struct Case {
    int twoDigits;
    long officeYear;
    int expected;
  };
  // 1999 gives pivot -1 and so falls back to 50, while 2000 gives a real pivot of 0 that sends 01
  // to 1901. With 2099 and 2150 the pivot is 99 or more, and every two-digit year becomes 20xx.
  const Case cases[] = {
      {50, 0, 2050},    {51, 0, 1951},    {0, 0, 2000},     {99, 0, 1999},
      {30, 2030, 2030}, {31, 2030, 1931}, {0, 2000, 2000},  {1, 2000, 1901},
      {49, 1999, 2049}, {51, 1999, 1951}, {99, 2099, 2099}, {10, 2150, 2010},
  };
  for (const Case& c : cases)
    EXPECT_EQ(kvi::ExpandTwoDigitYear(c.twoDigits, c.officeYear), c.expected)
        << c.twoDigits << " with office year " << c.officeYear;
}

// The pivot comes from the office record of the session's database.
TEST(DateTexts, PivotFromTheOfficeRecord) {
  // Declared before the database and therefore destroyed after it, when the database is closed.
  isam::testing::TempRoot root;
  CKVI_IsamKavi database(root.Path(), KVI_DICTIONARY_DIR);
  std::string error;
  ASSERT_TRUE(isam::LoadFixture(database, "table BUERO\nD_OF_SO_JAHR=2030\n", &error)) << error;
  // StringToJulianDate takes no database argument; it reaches the office year through this
  // pointer.
  kvi::CurrentSession().database = &database;
  KVI_Datum dates;
  unsigned short julian = 0;
  // The pivot is 30, and a year equal to it still belongs to 20xx. The next text, without points,
  // is one above it and becomes 1931.
  EXPECT_EQ(StringToJulianDate("31.12.30", &julian), 0);
  EXPECT_EQ(julian, dates.KVI_DateToJulian(31, 12, 2030));
  EXPECT_EQ(StringToJulianDate("010131", &julian), 0);
  EXPECT_EQ(julian, dates.KVI_DateToJulian(1, 1, 1931));
  // Cleared while the database still exists, so later tests find neither a dangling pointer nor a
  // pivot of 30.
  kvi::CurrentSession().database = nullptr;
}

TEST(DateTexts, WidthAndNoDate) {
  KVI_Datum dates;
  unsigned short day = dates.KVI_DateToJulian(15, 3, 2024);
  EXPECT_EQ(DateText(day, 12), "  15.03.2024");
  // Too small a width does not cut the date, whereas for "no date" the width alone sets the number
  // of blanks, down to none.
  EXPECT_EQ(DateText(day, 8), "15.03.2024");
  EXPECT_EQ(DateText(KVI_NO_DATE, 10), "          ");
  EXPECT_EQ(DateText(KVI_NO_DATE, 0), "");
}

TEST(DateTexts, ShortDateAndTime) {
  KVI_Datum dates;
  KVI_Zeit times;
  // Exactly the sizes the functions need: 8 and 5 characters plus the terminator.
  char date[9];
  char time[6];
  EXPECT_STREQ(dates.KVI_JulianToShortStrDate(dates.KVI_DateToJulian(5, 3, 2007), date),
               "05.03.07");
  EXPECT_STREQ(dates.KVI_JulianToShortStrDate(0, date), "01.01.00");
  EXPECT_STREQ(dates.KVI_JulianToShortStrDate(KVI_NO_DATE, date), "        ");
  // The second time is 3275999 hundredths, which is 545 full minutes, or 9 hours and 5 minutes; it
  // is not rounded up to 09:06.
  struct Case {
    unsigned long time;
    const char* text;
  } cases[] = {{0, "00:00"},
               {(9UL * 3600 + 5 * 60 + 59) * 100 + 99, "09:05"},  // seconds are cut off
               {(23UL * 3600 + 59 * 60) * 100, "23:59"}};
  for (const Case& c : cases) EXPECT_STREQ(times.KVI_JulianToShortStrTime(c.time, time), c.text);
}

TEST(DayNumbers, DaysInMonth) {
  struct Case {
    int month, year, expected;
  };
  // 2000 is a leap year because 400 divides it; 1900 is not. Months 0 and 13 give 0 days.
  const Case cases[] = {{2, 2000, 29}, {2, 1900, 28},  {2, 2024, 29}, {2, 2023, 28},
                        {4, 2021, 30}, {12, 2021, 31}, {0, 2021, 0},  {13, 2021, 0}};
  KVI_Datum dates;
  for (const Case& c : cases)
    EXPECT_EQ(dates.KVI_DaysInMonth(c.month, c.year), c.expected) << c.month << '/' << c.year;
}

TEST(Clock, TodayAndNowFollowTheSetClock) {
  // 13:45:30 is 49530 seconds after midnight, so the time below is 4953000.
  kvi::SetClock(local_days{year{2024} / March / 15} + hours{13} + minutes{45} + seconds{30});
  KVI_Datum dates;
  KVI_Zeit times;
  EXPECT_EQ(dates.KVI_GetCurrentDateAsJulian(), dates.KVI_DateToJulian(15, 3, 2024));
  unsigned long now = times.KVI_GetCurrentTimeAsJulian();
  EXPECT_EQ(now, (13UL * 3600 + 45 * 60 + 30) * 100);
  TSQLTIME sql{};
  // The clock path gives whole seconds only, so 7 is added to see the hundredths come through.
  times.KVI_JulianTimeToSQLTime(now + 7, &sql);
  EXPECT_EQ(sql.hour, 13);
  EXPECT_EQ(sql.minute, 45);
  EXPECT_EQ(sql.second, 30);
  EXPECT_EQ(sql.hundredths, 7);

  kvi::SetClock(local_days{year{2079} / June / 6});
  EXPECT_EQ(dates.KVI_GetCurrentDateAsJulian(), KVI_NO_DATE);  // beyond the last day number

  // Back to the real clock for the checks below and for later tests. The actual day is not known
  // here, so only bounds are tested.
  kvi::ResetClock();
  unsigned short today = dates.KVI_GetCurrentDateAsJulian();
  EXPECT_GE(today, dates.KVI_DateToJulian(1, 1, 2024));
  EXPECT_LT(times.KVI_GetCurrentTimeAsJulian(), 24UL * 3600 * 100);
}

}  // namespace
