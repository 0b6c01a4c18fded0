// Helpers of the tests of invoice numbers, postings and the debit-posting masks: an office over
// the whole data dictionary and the test tables of feecalc32/testing/bookkeeping, and the bytes
// of a number for records written out byte for byte.
#pragma once

#include <string>

#include "feecalc32/testing/record_testing.h"

namespace kvi::testing {

class BookkeepingOffice : public BillingOffice {
 public:
  explicit BookkeepingOffice(const std::string& fixture = "")
      : BillingOffice(fixture, {}, "feecalc32/testing/bookkeeping") {}
};

// The bytes of a number in machine order.
template <class T>
std::string BytesOf(T value) {
  return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace kvi::testing
