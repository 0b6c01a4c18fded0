// Bytes 1-7 of the key of a rate entry (DISKONT of ZVKONST) are the host's: the rate series only
// relies on key order being date order. The forms the tests give them, each of which keeps that
// order: the valid-from day number (the fixtures' own form), a running number, and the year and
// month of the valid-from day followed by '0'.
#pragma once

#include <cstdio>
#include <string>

namespace kvi::testing {

enum class KeyForm { DayNumber, RunningNumber, YearMonth };

// The seven characters of the key of an entry valid from `ab` ("TT.MM.JJJJ", day number `day`),
// the `running`-th entry of the table in date order.
inline std::string RateKeyText(KeyForm form, const char* ab, unsigned day, int running) {
  char text[16];
  switch (form) {
    case KeyForm::DayNumber:
      std::snprintf(text, sizeof text, "%07u", day);
      break;
    case KeyForm::RunningNumber:
      std::snprintf(text, sizeof text, "%07d", running);
      break;
    case KeyForm::YearMonth:
      // "01.07.2002" -> "2002070"
      std::snprintf(text, sizeof text, "%.4s%.2s0", ab + 6, ab + 3);
      break;
  }
  return text;
}

}  // namespace kvi::testing
