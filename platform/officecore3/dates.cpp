// Day numbers, date texts, times and the 4-byte date and time of the database.
//
// A day number counts days from 01.01.1900 (day 0) in 16 bits; 65535 means "no date", so the
// last day that has a number is 05.06.2079 (day 65534). All calendar arithmetic goes through
// <chrono>'s year_month_day and sys_days.
#include "officecore3/dates.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "officecore3/database.h"
#include "winapi/clock.h"

namespace {

using namespace std::chrono;

constexpr sys_days kDayZero = sys_days{year{1900} / January / 1};
// 65534, one below the "no date" value.
constexpr long kLastDayNumber = KVI_NO_DATE - 1;
constexpr long kHundredthsPerDay = 24L * 60 * 60 * 100;

// ok() has to come first: for a day past the end of the month the conversion to sys_days does not
// fail but runs on, so 29.02.1900 would turn into 01.03.1900, day 59.
unsigned short ToDayNumber(const year_month_day& date) {
  if (!date.ok()) return KVI_NO_DATE;
  long days = (sys_days{date} - kDayZero).count();
  // Without these bounds the cast would wrap: 31.12.1899 is -1 and would become 65535, and
  // 07.06.2079 is 65536 and would become day 0.
  if (days < 0 || days > kLastDayNumber) return KVI_NO_DATE;
  return static_cast<unsigned short>(days);
}

// Does not check for KVI_NO_DATE, which would come out as 06.06.2079; KVI_JulianToDate filters it
// before calling.
year_month_day FromDayNumber(unsigned short julian) {
  return kDayZero + days{julian};
}

unsigned short DayNumberOf(int day, int month, int yearNumber) {
  // The ranges are checked on the plain ints because chrono's day, month and year hold only small
  // values. A year such as 20 is refused, not expanded. The part of 2079 without a number passes
  // here and is caught by ToDayNumber.
  if (day < 1 || day > 31 || month < 1 || month > 12 || yearNumber < 1900 || yearNumber > 2079)
    return KVI_NO_DATE;
  return ToDayNumber(year{yearNumber} / static_cast<unsigned>(month) / static_cast<unsigned>(day));
}

bool IsDigits(std::string_view s) {
  // An empty part counts as no number, which is what rejects texts such as "1.1." or ".1.2020".
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Has no check for other characters or overflow: callers pass IsDigits first and hand over at most
// four digits.
int Number(std::string_view digits) {
  int n = 0;
  for (char c : digits) n = n * 10 + (c - '0');
  return n;
}

// The four-digit year of a year text of two or four digits; 0 for any other length.
int FullYear(std::string_view digits) {
  // A four-digit year never reads the database. The 0 for other lengths lies below 1900, so
  // DayNumberOf turns "1.1.202" into "no date".
  if (digits.size() == 4) return Number(digits);
  if (digits.size() != 2) return 0;
  // The office record of the session's database; 0 (pivot 50) when none is open.
  long officeYear = KVI_GetOfficeLongValue(nullptr, "D_OF_SO_JAHR", 0, 0);
  return kvi::ExpandTwoDigitYear(Number(digits), officeYear);
}

// Splits a date text into day, month and year texts: "T.M.JJ" to "TT.MM.JJJJ" with points,
// "TTMMJJ" and "TTMMJJJJ" without. False when the text has none of these shapes.
bool SplitDateText(std::string_view text, std::string_view& day, std::string_view& month,
                   std::string_view& yearText) {
  std::size_t first = text.find('.');
  if (first == std::string_view::npos) {
    if (!IsDigits(text) || (text.size() != 6 && text.size() != 8)) return false;
    // The parts are views into the caller's text, not copies: "150324" gives "15", "03" and "24".
    // The rest is the year, two or four digits by the length check above.
    day = text.substr(0, 2);
    month = text.substr(2, 2);
    yearText = text.substr(4);
    return true;
  }
  std::size_t second = text.find('.', first + 1);
  if (second == std::string_view::npos) return false;
  day = text.substr(0, first);
  month = text.substr(first + 1, second - first - 1);
  yearText = text.substr(second + 1);
  // A third point lands in the year part and fails IsDigits. The length of the year is not checked
  // here; FullYear does that.
  return IsDigits(day) && day.size() <= 2 && IsDigits(month) && month.size() <= 2 &&
         IsDigits(yearText);
}

}  // namespace

namespace kvi {

int ExpandTwoDigitYear(int twoDigitYear, long officeYear) {
  // Office year 2030 gives pivot 30, so 30 becomes 2030 and 31 becomes 1931. Office year 0 gives
  // -2000 and therefore 50. From 2099 on, no two-digit year lies above the pivot.
  long pivot = officeYear - 2000;
  if (pivot < 0) pivot = 50;
  return twoDigitYear > pivot ? 1900 + twoDigitYear : 2000 + twoDigitYear;
}

}  // namespace kvi

unsigned short KVI_Datum::KVI_GetCurrentDateAsJulian() const {
  // The clock gives local time; cutting it to days and going through the calendar fields keeps the
  // local date, with no shift to UTC.
  return ToDayNumber(year_month_day{floor<days>(kvi::Now())});
}

unsigned short KVI_Datum::KVI_DateToJulian(int day, int month, int year) const {
  return DayNumberOf(day, month, year);
}

bool KVI_Datum::KVI_JulianToDate(unsigned short julian, int* day, int* month, int* year) const {
  // On false the outputs stay as they were, so callers set them beforehand. Each pointer may be
  // null when that part is not wanted.
  if (julian == KVI_NO_DATE) return false;
  year_month_day date = FromDayNumber(julian);
  if (day) *day = static_cast<int>(static_cast<unsigned>(date.day()));
  if (month) *month = static_cast<int>(static_cast<unsigned>(date.month()));
  if (year) *year = static_cast<int>(date.year());
  return true;
}

void KVI_Datum::KVI_JulianToSQLDate(unsigned short julian, TSQLDATE* date) const {
  if (!date) return;
  *date = TSQLDATE{};
  int day = 0, month = 0, yearNumber = 0;
  // The date was zeroed above, so returning here leaves the "no date" form.
  if (!KVI_JulianToDate(julian, &day, &month, &yearNumber)) return;
  date->day = static_cast<unsigned char>(day);
  date->month = static_cast<unsigned char>(month);
  date->year = static_cast<unsigned short>(yearNumber);
}

int KVI_Datum::KVI_DaysInMonth(int month, int yearNumber) const {
  if (month < 1 || month > 12) return 0;
  // Both types are built from the parameters; std::chrono::month is spelled out because the
  // parameter month hides it.
  year_month_day_last last{year{yearNumber},
                           month_day_last{std::chrono::month{static_cast<unsigned>(month)}}};
  return static_cast<int>(static_cast<unsigned>(last.day()));
}

char* KVI_Datum::KVI_JulianToShortStrDate(unsigned short julian, char* buffer) const {
  if (!buffer) return nullptr;
  int day = 0, month = 0, yearNumber = 0;
  if (!KVI_JulianToDate(julian, &day, &month, &yearNumber)) {
    // Both branches write 8 characters and a terminator, so the buffer needs 9 bytes.
    std::memset(buffer, ' ', 8);
    buffer[8] = '\0';
  } else {
    // The century is lost: 1900 and 2000 both print as "00". For day and month the remainder
    // changes nothing and only bounds the width.
    std::snprintf(buffer, 9, "%02u.%02u.%02u", static_cast<unsigned>(day) % 100,
                  static_cast<unsigned>(month) % 100, static_cast<unsigned>(yearNumber) % 100);
  }
  return buffer;
}

unsigned long KVI_Zeit::KVI_GetCurrentTimeAsJulian() const {
  kvi::LocalTime now = kvi::Now();
  // The time is held in whole seconds, so the result is always a multiple of 100.
  seconds sinceMidnight = now - floor<days>(now);
  return static_cast<unsigned long>(sinceMidnight.count()) * 100;
}

void KVI_Zeit::KVI_JulianTimeToSQLTime(unsigned long time, TSQLTIME* sqlTime) const {
  if (!sqlTime) return;
  time %= kHundredthsPerDay;  // a time of day never reaches midnight
  // For 4953007 this gives 7 hundredths, 49530 % 60 = 30 seconds, 825 % 60 = 45 minutes and 13
  // hours. The remainder taken above keeps the hour below 24, within its byte.
  sqlTime->hundredths = static_cast<unsigned char>(time % 100);
  sqlTime->second = static_cast<unsigned char>(time / 100 % 60);
  sqlTime->minute = static_cast<unsigned char>(time / 6000 % 60);
  sqlTime->hour = static_cast<unsigned char>(time / 360000);
}

char* KVI_Zeit::KVI_JulianToShortStrTime(unsigned long time, char* buffer) const {
  if (!buffer) return nullptr;
  TSQLTIME parts{};
  KVI_JulianTimeToSQLTime(time, &parts);
  std::snprintf(buffer, 6, "%02u:%02u", static_cast<unsigned>(parts.hour) % 100,
                static_cast<unsigned>(parts.minute) % 100);
  return buffer;
}

extern "C" {

unsigned short SQLDateToJulianDate(TSQLDATE date) {
  return DayNumberOf(date.day, date.month, date.year);
}

unsigned short KVI_GetKostRMoGDate(CKVI_IsamKavi*) {
  return DayNumberOf(1, 8, 2013);
}

char* JulianDateToString(char* buffer, int width, unsigned short julian) {
  if (!buffer) return nullptr;
  int day = 0, month = 0, yearNumber = 0;
  if (!KVI_Datum{}.KVI_JulianToDate(julian, &day, &month, &yearNumber)) {
    // A negative width counts as 0 and leaves an empty text. The buffer must hold width + 1 bytes,
    // and at least 11 for a real date.
    int blanks = width > 0 ? width : 0;
    std::memset(buffer, ' ', blanks);
    buffer[blanks] = '\0';
    return buffer;
  }
  // Width 12 gives two blanks and the ten characters of the date. A width below 10 does not
  // shorten the date.
  std::snprintf(buffer, static_cast<std::size_t>(width > 10 ? width : 10) + 1, "%*s%02d.%02d.%04d",
                width > 10 ? width - 10 : 0, "", day, month, yearNumber);
  return buffer;
}

int StringToJulianDate(const char* text, unsigned short* julian) {
  // Set before anything else, so every early return leaves "no date" in the output.
  if (julian) *julian = KVI_NO_DATE;
  std::string_view s = text ? std::string_view(text) : std::string_view{};
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  if (s.empty()) return 0;

  std::string_view day, month, yearText;
  if (!SplitDateText(s, day, month, yearText)) return 1;
  unsigned short number = DayNumberOf(Number(day), Number(month), FullYear(yearText));
  if (julian) *julian = number;
  // 65535 is never a real day, so the number alone tells whether the date was valid. A null
  // `julian` still gets the status.
  return number == KVI_NO_DATE ? 1 : 0;
}

}  // extern "C"
