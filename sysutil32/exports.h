// Everything libsysutil32.so shows: the operating-system queries of the host and the setup
// (setuputil32 loads the library by file name and binds KVI_GetSystemVersionEx). All plain
// exports use the C calling convention; `INT_HasPrivileg` is exported under its C++ name.
#pragma once

#include <cstdint>

#include "common/visibility.h"

struct HWND__;
using HWND = HWND__*;
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
struct HICON__;
using HICON = HICON__*;

#define SYSUTIL32_EXPORTS(X)                                                                \
  /* The version and edition as a bit set (version/system_version.h). */                    \
  X(uint32_t, KVI_GetSystemVersionEx, ())                                                   \
  /* Membership in the built-in groups and the loader update (privileges/privileges.h). */  \
  X(unsigned char, KVI_HasAdminPrivileg, ())                                                \
  X(unsigned char, KVI_HasPowerUserPrivileg, ())                                            \
  X(int, KVI_GetLoaderUpdateInformation, ())                                                \
  /* The computer name, in a terminal-server session the client's (terminal/). */           \
  X(int, KVI_GetComputerNameEx, (char* buffer, uint32_t capacity))                          \
  /* The shell: associations and the notification icon (shell/). */                         \
  X(int32_t, KVI_AssocQueryString,                                                          \
    (const char* association, const char* extra, char* out, uint32_t* size, int kind))      \
  X(HICON, KVI_SetTrayIcon,                                                                 \
    (HINSTANCE module, HWND window, unsigned id, const char* iconName, const char* tip,     \
     uint32_t balloonFlags))                                                                \
  X(int, KVI_RemoveTrayIcon, (HWND window, unsigned id, HICON icon))                        \
  X(int, KVI_DisplayTrayIcon,                                                               \
    (HWND window, unsigned id, const char* title, const char* text, uint32_t balloonFlags)) \
  X(int, KVI_SetFocusTrayIcon, (HWND window, unsigned id))

// Exported under its C++ name (privileges/privileges.h).
#define SYSUTIL32_MEMBER_EXPORTS(M) M(INT_HasPrivileg, (int))

SYSUTIL32_EXPORTS(KVI_DECLARE_EXPORT)
