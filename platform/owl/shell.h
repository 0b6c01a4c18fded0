// The Windows shell as the workstation tools ask it: file associations, icons, the common
// controls and the notification area. Every call is recorded in the user-interface journal and
// answered from the script (winapi/services.h); nothing is shown.
//
//   service AssocQueryStringA text=TEXT     the association's text (else: no association)
//   service AssocQueryStringA result=N      another result
//   service LoadImageA status=N             the icon can not be loaded: null, last error N
//   service Shell_NotifyIconA result=0      the shell refuses the request
#pragma once

#include <string>
#include <vector>

#include "owl/module.h"
#include "winapi/machine.h"
#include "winapi/winapi.h"

struct HICON__;
using HICON = HICON__*;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003);
// No association for the extension: HRESULT_FROM_WIN32(ERROR_NO_ASSOCIATION).
constexpr HRESULT HRESULT_NO_ASSOCIATION = static_cast<HRESULT>(0x80070483);
constexpr DWORD ASSOCF_INIT_NOREMAPCLSID = 0x1;

constexpr unsigned IMAGE_ICON = 1;
constexpr unsigned LR_SHARED = 0x8000;
constexpr LONG ERROR_RESOURCE_NAME_NOT_FOUND = 1814;
constexpr DWORD FORMAT_MESSAGE_FROM_SYSTEM = 0x1000;

constexpr DWORD ICC_BAR_CLASSES = 0x4;
struct INITCOMMONCONTROLSEX {
  DWORD dwSize;
  DWORD dwICC;
};

// The notification icon record with its balloon texts.
struct NOTIFYICONDATAA {
  DWORD cbSize;
  HWND hWnd;
  unsigned uID;
  unsigned uFlags;
  unsigned uCallbackMessage;
  HICON hIcon;
  char szTip[128];
  DWORD dwState;
  DWORD dwStateMask;
  char szInfo[256];
  unsigned uTimeout;
  char szInfoTitle[64];
  DWORD dwInfoFlags;
};
constexpr unsigned NIF_MESSAGE = 0x01;
constexpr unsigned NIF_ICON = 0x02;
constexpr unsigned NIF_TIP = 0x04;
constexpr unsigned NIF_INFO = 0x10;
constexpr DWORD NIM_ADD = 0;
constexpr DWORD NIM_MODIFY = 1;
constexpr DWORD NIM_DELETE = 2;
constexpr DWORD NIM_SETFOCUS = 3;

extern "C" {
// The text of association kind `kind` of `association`: into `out` of `*size` characters, with
// `*size` the size of the text with its closing zero. Null `out`: the size only (S_FALSE); too
// small a buffer: E_POINTER.
HRESULT AssocQueryStringA(DWORD flags, int kind, const char* association, const char* extra,
                          char* out, DWORD* size);
// An icon of the module's resources by name; null (with the script's error) when it can not be
// loaded.
void* LoadImageA(HINSTANCE module, const char* name, unsigned type, int width, int height,
                 unsigned flags);
BOOL DestroyIcon(HICON icon);
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* controls);
// The system's text for an error code (FORMAT_MESSAGE_FROM_SYSTEM): into `buffer`, its length.
DWORD FormatMessageA(DWORD flags, const void* source, DWORD messageId, DWORD languageId,
                     char* buffer, DWORD size, void* arguments);
// Adds, changes, removes an icon of the notification area or gives it the focus.
BOOL Shell_NotifyIconA(DWORD message, NOTIFYICONDATAA* data);
}

namespace kvi {
// An icon in the notification area.
struct TrayIcon {
  HWND window;
  unsigned id;
  HICON icon;
  unsigned callbackMessage;
  std::string tip;
  std::string info;
  std::string infoTitle;
  unsigned timeout;
  DWORD infoFlags;
};
// The icons the notification area shows now.
const std::vector<TrayIcon>& TrayIcons();
// Removes every icon (between tests).
void ClearTrayIcons();
}  // namespace kvi
