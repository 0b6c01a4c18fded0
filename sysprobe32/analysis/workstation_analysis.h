// The workstation analysis before an update: the server installation found, the update file
// recreated, the program build and the database engine checked, and the offices scanned; the
// findings go into the update file, which the setup script and the office page of the setup
// wizard read afterwards.
#pragma once

#include "winapi/winapi.h"

namespace kvi::sysprobe {

// The analysis inside the progress dialog `dialog` (step texts in its control 103, boxes owned
// by it). True when the database check and the office scan both went through.
bool ArbeitsplatzAnalysieren(HWND dialog);

}  // namespace kvi::sysprobe
