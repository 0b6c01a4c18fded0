// Helpers of the tests of invoice numbers, postings and the debit-posting masks: an office over
// the whole data dictionary and the test tables of feecalc32/testing/bookkeeping, the day number
// of a date text, and the bytes of a number for records written out byte for byte.
#pragma once

#include <string>

#include "feecalc32/testing/record_testing.h"

namespace kvi::testing {

class BookkeepingOffice : public BillingOffice {
 public:
  explicit BookkeepingOffice(const std::string& fixture = "")
      : BillingOffice(fixture, {}, "feecalc32/testing/bookkeeping") {}
};

// The day number of a date "TT.MM.JJJJ" (KVI_NO_DATE for a text that is no date).
inline unsigned short Tag(const char* datum) {
  unsigned short tag = KVI_NO_DATE;
  StringToJulianDate(datum, &tag);
  return tag;
}

// The bytes of a number in machine order.
template <class T>
std::string BytesOf(T value) {
  return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace kvi::testing
