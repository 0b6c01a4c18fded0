// Day numbers, times and the 4-byte date and time of the database.
//
// A day number is an unsigned 16-bit count of days: 0 is 01.01.1900, 65535 means "no date".
// Times of day are counted in hundredths of a second since midnight.
#pragma once

#include <cstdint>

class CKVI_IsamKavi;

constexpr unsigned short KVI_NO_DATE = 0xFFFF;

// The database's date: day, month, 16-bit year; "no date" is all zero bytes.
struct TSQLDATE {
  unsigned char day;
  unsigned char month;
  unsigned short year;
};
// The database's time: hundredths, seconds, minutes, hours.
struct TSQLTIME {
  unsigned char hundredths;
  unsigned char second;
  unsigned char minute;
  unsigned char hour;
};
static_assert(sizeof(TSQLDATE) == 4 && sizeof(TSQLTIME) == 4);

class KVI_Datum {
 public:
  // Today by the clock (clock.h).
  unsigned short KVI_GetCurrentDateAsJulian() const;
  // The day number of a date; KVI_NO_DATE when the date does not exist or lies outside
  // 01.01.1900 to 06.06.2079.
  unsigned short KVI_DateToJulian(int day, int month, int year) const;
  // Day, month and four-digit year of a day number; false for KVI_NO_DATE.
  bool KVI_JulianToDate(unsigned short julian, int* day, int* month, int* year) const;
  // The database date of a day number ("no date" gives all zero bytes).
  void KVI_JulianToSQLDate(unsigned short julian, TSQLDATE* date) const;
  int KVI_DaysInMonth(int month, int year) const;
  // The short date text "TT.MM.JJ" into `buffer` (9 characters); KVI_NO_DATE gives 8 blanks.
  char* KVI_JulianToShortStrDate(unsigned short julian, char* buffer) const;
};

class KVI_Zeit {
 public:
  // Now by the clock, in hundredths of a second since midnight.
  unsigned long KVI_GetCurrentTimeAsJulian() const;
  void KVI_JulianTimeToSQLTime(unsigned long time, TSQLTIME* sqlTime) const;
  // The short time text "HH:MM" of a time in hundredths of a second since midnight into
  // `buffer` (6 characters); the seconds are cut off.
  char* KVI_JulianToShortStrTime(unsigned long time, char* buffer) const;
};

extern "C" {
// The day number of a database date; all zero bytes (or an impossible date) give KVI_NO_DATE.
unsigned short SQLDateToJulianDate(TSQLDATE date);

// The day number of 01.08.2013, the day the 2013 cost-law reform took effect. The database is
// the office's (not read: the date is the same for every office).
unsigned short KVI_GetKostRMoGDate(CKVI_IsamKavi* database);

// The date as "TT.MM.JJJJ" right-aligned in `width` (10) characters; KVI_NO_DATE gives blanks.
char* JulianDateToString(char* buffer, int width, unsigned short julian);

// The day number of a date text "TT.MM.JJJJ"; "T.M.JJ", "TT.MM.JJ" and texts without points
// ("TTMMJJJJ", "TTMMJJ") are read too. A two-digit year becomes 19xx when it lies above the
// pivot (office value D_OF_SO_JAHR minus 2000, 50 when that is negative), else 20xx.
// A blank text gives KVI_NO_DATE and 0. Returns 0, or 1 for a text that is no date (the day
// number is then KVI_NO_DATE).
int StringToJulianDate(const char* text, unsigned short* julian);
}

namespace kvi {
// The four-digit year of a two-digit year by the pivot rule of StringToJulianDate, for the
// office value D_OF_SO_JAHR `officeYear`.
int ExpandTwoDigitYear(int twoDigitYear, long officeYear);
}  // namespace kvi
