// The suite's help as the office core shows it. The call is recorded in the user-interface
// journal and answered from the service script (winapi/services.h); nothing is shown.
#pragma once

#include "winapi/winapi.h"

extern "C" {
// Shows the help file `file` on `owner` with a help command (0 a topic, 18 closes every help
// window) and its data; `flag` is passed as the caller gives it. The script's "result" is the
// answer (1 by default: the help was shown).
int KVI_DisplayHelp(HWND owner, const char* file, unsigned command, unsigned long data, int flag);
}
