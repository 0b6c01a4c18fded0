// The upkeep of lists of the cost mask and its entry masks beside the sheet: two amount columns
// folded into two others, and the placeholder participant removed
// (sheetcore/mask_helpers/list_upkeep.h). Neither touches the sheet.
#include "sheetcore/mask_helpers/list_upkeep.h"

#include <new>

#include "costcalc32/sheet_fill/sheet_fill.h"

namespace kvi::kosto_fuellen {

// Sub-function 23: in every line of an amount list of the calling mask the amounts of 70-79 and
// 80-89 added into 11-20 and 21-30, and the added ones set to 0,00. A line that can not be
// read for want of memory leaves the list unchanged, without message; an amount that is no
// number, or a sum that does not fit its column, leaves it unchanged with the gate's message.
// Items: 1 amount list (E).
int BetragsSpaltenFalten(const Aufruf& a) {
  FieldInfo feld(a.Maske(), kE, a.Feld(1));
  TListBox* liste = feld.List();
  if (!liste) return kDone;
  // The list is written only after every line is folded.
  try {
    kvi::BetragsSpaltenFalten(*liste);
  } catch (const std::bad_alloc&) {
  }
  return kDone;
}

// Sub-function 26: the placeholder participant "DUMMY-BETEILIGTER" (name at 40) removed from the
// participant list of the calling mask, also where several follow one another.
// Items: 1 participant list (E).
int PlatzhalterEntfernen(const Aufruf& a) {
  FieldInfo feld(a.Maske(), kE, a.Feld(1));
  if (TListBox* liste = feld.List()) kvi::PlatzhalterBeteiligteEntfernen(*liste);
  return kDone;
}

}  // namespace kvi::kosto_fuellen
