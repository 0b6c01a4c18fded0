// The system's sounds: the beep a mask function gives as a signal. Nothing is played; every beep
// is recorded in the user-interface journal as "MessageBeep(0) -> 1".
#pragma once

#include "winapi/winapi.h"

extern "C" {
// The system sound of that box type (0: the default beep); always TRUE.
BOOL MessageBeep(UINT type);
}
