// Lines that the tests of the participants' shares fill into the participant list and the cost
// sheet.
#pragma once

#include <string>

#include "feecalc32/testing/fee_sheet_support.h"
#include "sheetcore/sheet_line/line_testing.h"

namespace anteil_test {

// A participant line: the share at column 24.
inline std::string AnteilsTeilnehmer(const char* anteil) {
  return kvi::testing::Linie({{0, "Beteiligter"}, {24, anteil}}, 60);
}

// An amount line of the cost sheet in EUR.
inline fee_test::Row AnteilsZeile(const char* code, double betrag, const char* text = "") {
  return fee_test::Row(code, betrag, "BETRAG", "EUR", 0, text);
}

}  // namespace anteil_test
