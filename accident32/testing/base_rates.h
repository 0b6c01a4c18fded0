// A small rate table for the interest tests: the base rate under § 247 BGB from 2022 to the
// middle of 2024 (negative in 2022) and, interleaved by date, entries of the DÜG series that
// the accident library must never read (their rates would change every figure).
#pragma once

#include <cstdio>
#include <string>

#include "officecore3/dates.h"
#include "sheetcore/interest/rate_keys_testing.h"

namespace unfall_test {

// The day number of "TT.MM.JJJJ".
inline unsigned short Tag(const char* text) {
  unsigned short day = KVI_NO_DATE;
  StringToJulianDate(text, &day);
  return day;
}

// One DISKONT record: mark, seven characters of the host's (`schluessel`; the day number as
// seven digits when empty) and the series make the key.
inline std::string Zinssatz(const char* reihe, const char* ab, int hundertstel,
                            const std::string& schluessel = "") {
  using kvi::testing::KeyForm;
  const std::string text = schluessel.empty()
                               ? kvi::testing::RateKeyText(KeyForm::DayNumber, ab, Tag(ab), 0)
                               : schluessel;
  char line[160];
  std::snprintf(line, sizeof line,
                "D_DIS_KENN=1 D_DIS_TAG=%s D_DIS_REIHE=%s D_DIS_SATZ=%d D_DIS_AB=%s\n",
                text.c_str(), reihe, hundertstel, ab);
  return line;
}

// The table in date order, its keys of the form `form` (a running number counts the entries of
// both series).
inline std::string Basiszinsen(kvi::testing::KeyForm form = kvi::testing::KeyForm::DayNumber) {
  struct Eintrag {
    const char* reihe;
    const char* ab;
    int hundertstel;
  };
  static const Eintrag eintraege[] = {
      {"BRD", "01.01.2022", -88}, {"BRD", "01.01.2023", 162},  {"DUG", "01.03.2023", 900},
      {"BRD", "01.07.2023", 312}, {"DUG", "01.09.2023", -500}, {"BRD", "01.01.2024", 362},
      {"DUG", "01.03.2024", 700}, {"BRD", "01.07.2024", 337},
  };
  std::string text = "table ZVKONST record DISKONT\n";
  int laufend = 0;
  for (const Eintrag& e : eintraege)
    text += Zinssatz(e.reihe, e.ab, e.hundertstel,
                     kvi::testing::RateKeyText(form, e.ab, Tag(e.ab), ++laufend));
  return text;
}

}  // namespace unfall_test
