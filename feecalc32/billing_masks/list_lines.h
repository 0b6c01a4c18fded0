// Lines of the billing masks' lists: participant lines, party lines, code lists. Unlike
// cost-sheet lines they have no fixed length; they are read and written by column with
// common/list_line.h, so every read stops where the line ends and every write first fills the
// line with blanks up to the column it writes.
#pragma once

#include <string>
#include <string_view>

#include "common/list_line.h"
#include "owl/owl.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi::abrechnung {

// Two texts agree in their first `n` characters, the way the masks compare codes: a text that
// ends earlier agrees only with a text that ends at the same place.
bool GleicherAnfang(const std::string& a, const std::string& b, std::size_t n);

}  // namespace kvi::abrechnung
