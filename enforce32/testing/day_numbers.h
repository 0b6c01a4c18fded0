// Day numbers of the expected entries and fields.
#pragma once

#include "officecore3/dates.h"

namespace zv_test {

// The day number of a date.
inline unsigned short Tag(int d, int m, int y) {
  return KVI_Datum().KVI_DateToJulian(d, m, y);
}
// The day number of a date text ("TT.MM.JJJJ").
inline unsigned short Tag(const char* text) {
  unsigned short tag = 0;
  StringToJulianDate(text, &tag);
  return tag;
}

}  // namespace zv_test
