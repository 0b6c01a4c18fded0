// The open-file dialog, the same as setupdlg32 exports (sheetcore/setup/browse_file.h).
#include "sheetcore/setup/browse_file.h"

#include "setuputil32/exports.h"

int BrowseFile(const char* initialFolder, const char* filter, char* file, BOOL* success,
               HWND owner) {
  return kvi::DateiAuswaehlen(initialFolder, filter, file, success, owner);
}
