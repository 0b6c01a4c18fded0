// Everything libsetuputil32.so shows to the installer script: small functions its own language
// lacks (the default printer into a per-computer ini file, the open-file dialog, paths, free
// disk space, texts, window messages, the Windows version as one code, old shortcuts removed).
// They return 0, or -1 for a null argument, unless noted, and give their results through
// pointers or the caller's buffers. Nothing else leaves the library; the exports test checks
// that its dynamic symbols are exactly this list.
#pragma once

#include <cstdint>

#include "common/visibility.h"

// The handles and truth value of the Windows stand-in (winapi/winapi.h), declared here too so
// that the export list stands alone.
struct HWND__;
using HWND = HWND__*;
using BOOL = int;

// Plain exports, `X(result, name, parameters)`.
#define SETUPUTIL32_EXPORTS(X)                                                                   \
  X(int, ISWriteStdPrn2INI, (const char* folder)) /* printer/default_printer.cpp */              \
  X(int, BrowseFile,                              /* files/browse_file.cpp */                    \
    (const char* initialFolder, const char* filter, char* file, BOOL* success, HWND owner))      \
  X(int, ISDirCanLongName, (const char* folder, int* answer)) /* files/folders.cpp */            \
  X(int, FuncSendDlgItemMessage,                              /* messages/window_messages.cpp */ \
    (HWND dialog, int id, unsigned message, unsigned wParam, long lParam, int32_t* result))      \
  X(int, IsSelectAllLB, (HWND dialog, int id))                                                   \
  X(int, IsPostMessage, (HWND window, unsigned message, unsigned wParam, long lParam))           \
  X(int, IsGetTempPath, (char* buffer))                                /* files/folders.cpp */   \
  X(int, IsGetDiskFreeSpaceKB, (const char* root, char* text))         /* disk/free_space.cpp */ \
  X(int, ISRepeatChar, (char* text, const char* character, int count)) /* text/ */               \
  X(int, ISRTrim, (char* text))                                                                  \
  X(int, ISGetSystemVersion, (int* code)) /* version/system_version.cpp */                       \
  X(int, ISDeleteOldLink, (const char* folder, const char* pattern)) /* files/old_links.cpp */

// Members exported under their C++ names (`M(Class::Member)`); none.
#define SETUPUTIL32_MEMBER_EXPORTS(M)

SETUPUTIL32_EXPORTS(KVI_DECLARE_EXPORT)
