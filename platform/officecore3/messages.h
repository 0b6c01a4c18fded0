// Numbered messages of the host's message table.
#pragma once

#include "winapi/winapi.h"

extern "C" {
// Shows message `number` of the message table with the detail formatted by `format` (" " for no
// detail, "%s" with a table or record name). Recorded in the journal; returns IDOK.
int _ErrorMessage(HWND owner, int reserved1, int reserved2, int number, const char* format, ...);
}

namespace kvi {
// The German text of a message number ("" for an unknown number).
const char* MessageText(int number);
}  // namespace kvi
