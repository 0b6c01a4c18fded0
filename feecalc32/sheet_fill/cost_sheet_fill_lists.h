// Reading and tidying the lists of the cost-sheet masks: what other billing functions use of it.
#pragma once

#include <cstdint>

class CKVI_Window;

namespace kvi {

// The answer of the debtor look-up: the bookkeeping's debtor table holds the client, does not
// hold it, or could not be asked (no record layout, no index, no buffer, a failed read).
enum class DebitorAntwort { Vorhanden, Fehlt, Fehler };

// Looks the client number up in the table "DEBITOR" of the bookkeeping database under the
// index "I_DEBM2NR" (key: the 4 bytes of the number).
DebitorAntwort DebitorSuchen(CKVI_Window* mask, int32_t mandant);

// True when the bookkeeping's debtor table holds a record of the client number; false when it
// does not and when it could not be asked.
bool DebitorVorhanden(CKVI_Window* mask, int32_t mandant);

}  // namespace kvi
