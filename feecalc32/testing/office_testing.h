// Helpers of the fee library's tests: the office database of the office core's tests
// (TestOffice), and expected cost-sheet lines written as texts at their columns
// (sheetcore/sheet_line/line_testing.h).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "officecore3/testing.h"
#include "sheetcore/sheet_line/line_testing.h"

namespace kvi::testing {

// An office whose books are kept in `waehrung` ("DM" or "EUR").
inline std::string OfficeCurrency(const std::string& waehrung) {
  return "table BUERO\nD_OF_KO_WAEHRUNG=" + waehrung + "\n";
}

}  // namespace kvi::testing
