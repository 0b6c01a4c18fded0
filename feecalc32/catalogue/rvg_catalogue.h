// One entry of a catalogue of the RVG fee numbers, read by its code: the fee numbers of a
// catalogue version (GEBRVG .. GEBRVG5) and the code lists kept per fee number (AGEBRVG ..
// AGEBRVG5). Every catalogue of version n has the same fields as that of version 1, named with
// the digit n at the end from version 2 on (D_QUOTE1_RVG, D_QUOTE1_RVG2, ...). The layout of a
// record comes from the data dictionary by field name; nothing is compiled in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/record.h"
#include "maskwin3/maskwin3.h"

namespace kvi {

// The record of the fee-number catalogue of a version digit ('1' to '5'), read on key 1: its
// field names are taken with the version digit (common/record.h). An unknown digit gives a
// record without table, whose Find answers Record::kNoBuffer.
Record RvgGebuehrenSatz(CKVI_Window* mask, char version);
// The record of the code lists of a version digit (AGEBRVG .. AGEBRVG5).
Record RvgKuerzelSatz(CKVI_Window* mask, char version);

}  // namespace kvi
