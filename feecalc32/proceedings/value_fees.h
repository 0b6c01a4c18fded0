// The value-based fees of a private prosecution (a civil claim joined to it, for instance): the
// fee of one value and the mask's list of value-based fees, whose entries are 30 characters:
//   0      blank
//   1-15   the value, 2 decimals (the decimal comma in column 13)
//   16-20  the fee code, blank-padded
//   21-25  a rate with 1 decimal, where one applies
//   26     the index digit of the value in the mask
//   27-29  blank
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi::verfahren {

constexpr Spalte kSpalteWertText{1, 15};
constexpr Spalte kSpalteWertCode{16, 5};
constexpr Spalte kSpalteWertSatz{21, 5};
constexpr Spalte kSpalteWertIndex{26, 1};
constexpr std::size_t kWertEintrag = 30;
constexpr std::size_t kWertKomma = 13;  // the decimal comma of a value

// An entry: the value as its text of 15 characters, the code, the rate (none: blanks) and the
// index digit.
std::string WertGebuehrEintrag(const std::string& wertText, std::string_view code,
                               std::optional<double> satz, char index);

}  // namespace kvi::verfahren
