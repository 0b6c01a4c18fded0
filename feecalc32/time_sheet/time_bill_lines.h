// The time bill in a lawyer's cost sheet: a position with the line code "aTIBI" that holds the
// description and the amount of the time bill selected in the mask, its description split over a
// text row ("ATIBI") and the amount row when it does not fit one row.
#pragma once

#include "common/mask_function.h"

namespace kvi {

int ZeitRechnungEinstellen(CKVI_Window* mask, const Args& args);
int ZeitRechnungAbgleichen(CKVI_Window* mask, const Args& args);

}  // namespace kvi
