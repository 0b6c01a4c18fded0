// Rate entries of ZVKONST for the tests and benchmarks of the interest engine: the base rate
// under § 247 BGB from 2002 on as the Bundesbank published it (negative from 2013 to 2022) and
// the base rate of the DÜG from 1999 to 2001, written as fixture lines whose keys put them in
// date order (mark '1', seven characters of the host's, the series): the day number, or another
// of the forms of sheetcore/interest/rate_keys_testing.h.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "officecore3/dates.h"
#include "sheetcore/interest/rate_keys_testing.h"

namespace kvi::testing {

struct RateEntry {
  const char* ab;  // "TT.MM.JJJJ"
  int hundredths;
};

inline const std::vector<RateEntry>& BaseRates() {
  static const std::vector<RateEntry> rates = [] {
    std::vector<RateEntry> r = {
        {"01.01.2002", 257}, {"01.07.2002", 247}, {"01.01.2003", 197}, {"01.07.2003", 122},
        {"01.01.2004", 114}, {"01.07.2004", 113}, {"01.01.2005", 121}, {"01.07.2005", 117},
        {"01.01.2006", 137}, {"01.07.2006", 195}, {"01.01.2007", 270}, {"01.07.2007", 319},
        {"01.01.2008", 332}, {"01.07.2008", 319}, {"01.01.2009", 162}, {"01.07.2009", 12},
        {"01.01.2010", 12},  {"01.07.2010", 12},  {"01.01.2011", 12},  {"01.07.2011", 37},
        {"01.01.2012", 12},  {"01.07.2012", 12},  {"01.01.2013", -13}, {"01.07.2013", -38},
        {"01.01.2014", -63}, {"01.07.2014", -73}, {"01.01.2015", -83}, {"01.07.2015", -83},
        {"01.01.2016", -83}, {"01.07.2016", -88}, {"01.01.2017", -88}, {"01.07.2017", -88},
        {"01.01.2018", -88}, {"01.07.2018", -88}, {"01.01.2019", -88}, {"01.07.2019", -88},
        {"01.01.2020", -88}, {"01.07.2020", -88}, {"01.01.2021", -88}, {"01.07.2021", -88},
        {"01.01.2022", -88}, {"01.07.2022", -88}, {"01.01.2023", 162}, {"01.07.2023", 312},
        {"01.01.2024", 362}, {"01.07.2024", 337}, {"01.01.2025", 227}, {"01.07.2025", 127},
    };
    return r;
  }();
  return rates;
}

inline const std::vector<RateEntry>& DuegRates() {
  static const std::vector<RateEntry> rates = {
      {"01.01.1999", 250}, {"01.05.1999", 195}, {"01.01.2000", 268},
      {"01.05.2000", 342}, {"01.09.2000", 426}, {"01.09.2001", 362},
  };
  return rates;
}

// The day number of "TT.MM.JJJJ".
inline unsigned short Day(const char* text) {
  unsigned short day = KVI_NO_DATE;
  StringToJulianDate(text, &day);
  return day;
}

// One fixture line of a rate entry (without the "table ZVKONST" line); `ab` "TT.MM.JJJJ";
// `key` the seven characters of its key (the day number when empty).
inline std::string RateLine(const char* series, const char* ab, int hundredths, char mark = '1',
                            const std::string& key = "") {
  char line[160];
  std::snprintf(line, sizeof line,
                "D_DIS_KENN=%c D_DIS_TAG=%s D_DIS_REIHE=%s D_DIS_SATZ=%d D_DIS_AB=%s\n", mark,
                (key.empty() ? RateKeyText(KeyForm::DayNumber, ab, Day(ab), 0) : key).c_str(),
                series, hundredths, ab);
  return line;
}

// The fixture of both series (they stand interleaved in the table by their dates), their keys
// of the form `form` (a running number counts the entries of both series in date order).
inline std::string RateFixture(KeyForm form = KeyForm::DayNumber) {
  struct Line {
    const char* series;
    RateEntry entry;
  };
  std::vector<Line> lines;
  for (const RateEntry& e : BaseRates()) lines.push_back({"BRD", e});
  for (const RateEntry& e : DuegRates()) lines.push_back({"DUG", e});
  std::stable_sort(lines.begin(), lines.end(),
                   [](const Line& a, const Line& b) { return Day(a.entry.ab) < Day(b.entry.ab); });
  std::string text = "table ZVKONST record DISKONT\n";
  int running = 0;
  for (const Line& l : lines)
    text += RateLine(l.series, l.entry.ab, l.entry.hundredths, '1',
                     RateKeyText(form, l.entry.ab, Day(l.entry.ab), ++running));
  return text;
}

}  // namespace kvi::testing
