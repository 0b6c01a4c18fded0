// One insurer bill is stored, and later mailed, as one step inside the unit of work of the call
// (common/guard.h: a savepoint of the transaction that the host opened for the call, or a unit of
// its own): every failure of the step is shown through a refusing reporter, so that the guard
// rolls the unit back and nothing of the bill stays, and the call ends with -1000.
#pragma once

#include <string>

#include "common/mask_function.h"

namespace kvi::versicherer {

// The text of a failed record operation followed by its status in decimal:
// "RVGTOGDV konnte nicht geschrieben werden.\r\nErrorcode: 4".
std::string MitFehlercode(const std::string& text, int status);

// Shows `text` in a box with the caption "Systemmeldung" and the warning icon, owned by
// `owner` (null: no owner window), and refuses the call: the guard rolls back what the step
// wrote. Outside a guarded call it aborts the mask's transaction itself; when that abort fails,
// the system-modal box "Die Transaktion konnte nicht abgebrochen werden !" follows, with the same
// owner. Returns kFailedNegative.
int SchrittAbbrechen(CKVI_Window* mask, HWND owner, const std::string& text);

// Shows `text` as SchrittAbbrechen does and refuses the call: for a step that could not begin
// (nothing was written) or whose commit failed (the database undid it). Returns kFailedNegative.
int SchrittMeldung(HWND owner, const std::string& text);

}  // namespace kvi::versicherer
