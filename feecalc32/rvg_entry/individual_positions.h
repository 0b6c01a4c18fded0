// Positions of the RVG billing masks whose amount is typed in (KaViKorRVG modes 12, 14, 28,
// 29): an individual position that may carry an RVG fee number, entered net or including VAT,
// optionally followed by the crediting of an earlier fee as a subtracted position; a free text
// position with an amount in the sheet of the mask two levels up; a free text position with an
// amount and a rate; and the test whether a description holds the placeholder "#1".
//
// The rows of a position are its description lines up to the first empty one (at least one);
// every row but the last is a text row that carries the position's line code as given, the last
// carries the amount and the code with a lower-case first letter. A code whose first letter is
// 's' (or 'S') stands for a subtracted position: its amount is stored negative.
#pragma once

#include "common/mask_function.h"

namespace kvi {

int EinzelPositionEintragen(CKVI_Window* mask, const Args& args);        // mode 12
int PlatzhalterInBeschreibung(CKVI_Window* mask, const Args& args);      // mode 14
int FreiePositionEintragen(CKVI_Window* mask, const Args& args);         // mode 28
int FreiePositionMitSatzEintragen(CKVI_Window* mask, const Args& args);  // mode 29

}  // namespace kvi
