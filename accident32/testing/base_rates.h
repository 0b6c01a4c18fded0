// A small rate table for the interest tests: the base rate under § 247 BGB from 2022 to the
// middle of 2024 (negative in 2022) and, interleaved by date, entries of the DÜG series that
// the accident library must never read (their rates would change every figure).
#pragma once

#include <cstdio>
#include <string>

#include "officecore3/dates.h"

namespace unfall_test {

// The day number of "TT.MM.JJJJ".
inline unsigned short Tag(const char* text) {
  unsigned short day = KVI_NO_DATE;
  StringToJulianDate(text, &day);
  return day;
}

// One DISKONT record: mark, the day number as seven digits and the series make the key.
inline std::string Zinssatz(const char* reihe, const char* ab, int hundertstel) {
  char line[160];
  std::snprintf(line, sizeof line,
                "D_DIS_KENN=1 D_DIS_TAG=%07u D_DIS_REIHE=%s D_DIS_SATZ=%d D_DIS_AB=%s\n",
                static_cast<unsigned>(Tag(ab)), reihe, hundertstel, ab);
  return line;
}

inline std::string Basiszinsen() {
  return "table ZVKONST record DISKONT\n" + Zinssatz("BRD", "01.01.2022", -88) +
         Zinssatz("BRD", "01.01.2023", 162) + Zinssatz("DUG", "01.03.2023", 900) +
         Zinssatz("BRD", "01.07.2023", 312) + Zinssatz("DUG", "01.09.2023", -500) +
         Zinssatz("BRD", "01.01.2024", 362) + Zinssatz("DUG", "01.03.2024", 700) +
         Zinssatz("BRD", "01.07.2024", 337);
}

}  // namespace unfall_test
