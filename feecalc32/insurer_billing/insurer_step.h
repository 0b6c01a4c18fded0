// One insurer bill is stored, and later mailed, as one step inside the database transaction that
// the host opened for the call (or, when none runs, one of the step's own): every failure of the
// step is shown, the transaction is aborted so that nothing of the bill stays, and the call ends
// with -1000.
#pragma once

#include <string>

#include "common/frame.h"

namespace kvi::versicherer {

// The text of a failed record operation followed by its status in decimal:
// "RVGTOGDV konnte nicht geschrieben werden.\r\nErrorcode: 4".
std::string MitFehlercode(const std::string& text, int status);

// Shows `text` in a box with the caption "Systemmeldung" and the warning icon, owned by
// `owner` (null: no owner window), and aborts the mask's transaction; when the abort fails, the
// system-modal box "Die Transaktion konnte nicht abgebrochen werden !" follows, with the same
// owner. Returns kFailedNegative.
int SchrittAbbrechen(CKVI_Window* mask, HWND owner, const std::string& text);

// Shows `text` as SchrittAbbrechen does, without aborting: for a step that could not begin
// (nothing was written) or whose commit failed (the database undid it). Returns kFailedNegative.
int SchrittMeldung(HWND owner, const std::string& text);

}  // namespace kvi::versicherer
