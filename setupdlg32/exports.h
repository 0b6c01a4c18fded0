// Everything libsetupdlg32.so shows: the installer script's wizard pages, one export each (their
// first argument the installer's window, their second the closing button handed back), and the
// open-file dialog. Nothing else leaves the library; the exports test checks that its dynamic
// symbols are exactly this list.
#pragma once

#include <cstdint>

#include "common/visibility.h"

// The window handle and truth value of the Windows stand-in (winapi/winapi.h), declared here too
// so that the export list stands alone.
struct HWND__;
using HWND = HWND__*;
using BOOL = int;

// An entry of the icon lists: name, description, value and the icon's resource id.
#define SETUPDLG32_ICON_ENTRY(n) \
  const char *name##n, const char *description##n, const char *value##n, int icon##n

// Plain exports, `X(result, name, parameters)`; all in library/starters.cpp.
#define SETUPDLG32_EXPORTS(X)                                                                      \
  X(int, StartTemplate,                                                                            \
    (HWND installer, int16_t * button, const char* title, const char* subtitle,                    \
     const char* description))                                                                     \
  X(int, StartCheckDlg, (HWND installer, int16_t * button))                                        \
  X(int, StartCheckDlg6, (HWND installer, int16_t * button))                                       \
  X(int, StartPerv,                                                                                \
    (HWND installer, int16_t * buttonAndMode, const char* title, const char* subtitle,             \
     const char* description, char* path))                                                         \
  X(int, StartBGList,                                                                              \
    (HWND installer, int16_t * button, int32_t * totalKb, const char* title, const char* subtitle, \
     const char* description, const char* updateFile))                                             \
  X(int, _StartChkList,                                                                            \
    (HWND installer, int16_t * button, char* result, const char* title, const char* subtitle,      \
     const char* description, SETUPDLG32_ICON_ENTRY(1), SETUPDLG32_ICON_ENTRY(2),                  \
     SETUPDLG32_ICON_ENTRY(3), SETUPDLG32_ICON_ENTRY(4), SETUPDLG32_ICON_ENTRY(5),                 \
     SETUPDLG32_ICON_ENTRY(6), SETUPDLG32_ICON_ENTRY(7), SETUPDLG32_ICON_ENTRY(8)))                \
  X(int, StartChkList,                                                                             \
    (HWND installer, int16_t * button, char* result, const char* title, const char* subtitle,      \
     const char* description, int firstIcon, const char* name1, const char* description1,          \
     const char* value1, const char* name2, const char* description2, const char* value2,          \
     const char* name3, const char* description3, const char* value3))                             \
  X(int, BrowseFile,                                                                               \
    (const char* initialFolder, const char* filter, char* file, BOOL* success, HWND owner))

// Members exported under their C++ names (`M(Class::Member)`); none.
#define SETUPDLG32_MEMBER_EXPORTS(M)

SETUPDLG32_EXPORTS(KVI_DECLARE_EXPORT)
