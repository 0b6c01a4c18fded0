// The open-file dialog that the installer script opens through setupdlg32 and setuputil32
// (both export it as BrowseFile) and that the database-client page of the setup wizard opens
// for its path.
#pragma once

#include "winapi/winapi.h"

namespace kvi {

// Shows the system's open-file dialog on `owner` in `initialFolder` with `filter` as filter and
// custom filter; `file` (in: the name shown, out: the path chosen) has room for 128 characters
// with the closing zero byte. On success `file` gets the chosen path and `*success` 1. Returns
// the dialog's result (1 picked, 0 cancelled), or -1 when `file` or `success` is null.
int DateiAuswaehlen(const char* initialFolder, const char* filter, char* file, BOOL* success,
                    HWND owner);

}  // namespace kvi
