// The notification-area icon of the host: added with its tip, shown with a balloon message,
// given the focus and removed. The window given by the caller receives the icon's messages
// under the registered message "WM_KVI_SYSTRAY".
#include <cstdio>

#include "owl/shell.h"
#include "sysutil32/exports.h"

namespace {

constexpr unsigned kBalloonTimeout = 1000;
constexpr char kMeldung[] = "WM_KVI_SYSTRAY";

// Every icon function first makes the bar classes of the common controls available.
void InitBarClasses() {
  INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
}

NOTIFYICONDATAA Record(HWND window, unsigned id) {
  NOTIFYICONDATAA data{};
  data.cbSize = sizeof data;
  data.hWnd = window;
  data.uID = id;
  return data;
}

template <std::size_t N>
void Copy(char (&field)[N], const char* text) {
  std::snprintf(field, N, "%s", text ? text : "");
}

}  // namespace

HICON KVI_SetTrayIcon(HINSTANCE module, HWND window, unsigned id, const char* iconName,
                      const char* tip, uint32_t balloonFlags) {
  InitBarClasses();
  auto* icon = static_cast<HICON>(LoadImageA(module, iconName, IMAGE_ICON, 16, 16, LR_SHARED));
  if (!icon) {
    char text[512] = {};
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, GetLastError(), 0, text, sizeof text,
                   nullptr);
    MessageBoxA(window, text, "Error", MB_OK | MB_ICONINFORMATION);
  }
  NOTIFYICONDATAA data = Record(window, id);
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_INFO;
  data.uCallbackMessage = RegisterWindowMessageA(kMeldung);
  data.hIcon = icon;
  Copy(data.szTip, tip);
  data.uTimeout = kBalloonTimeout;
  data.dwInfoFlags = balloonFlags;
  Shell_NotifyIconA(NIM_ADD, &data);
  return icon;
}

int KVI_RemoveTrayIcon(HWND window, unsigned id, HICON icon) {
  InitBarClasses();
  if (!icon) return 0;
  NOTIFYICONDATAA data = Record(window, id);
  Shell_NotifyIconA(NIM_DELETE, &data);
  return DestroyIcon(icon);
}

int KVI_DisplayTrayIcon(HWND window, unsigned id, const char* title, const char* text,
                        uint32_t balloonFlags) {
  InitBarClasses();
  NOTIFYICONDATAA focus = Record(window, id);
  Shell_NotifyIconA(NIM_SETFOCUS, &focus);
  NOTIFYICONDATAA data = Record(window, id);
  data.uFlags = NIF_MESSAGE | NIF_INFO;
  data.uCallbackMessage = RegisterWindowMessageA(kMeldung);
  data.uTimeout = kBalloonTimeout;
  Copy(data.szInfo, text);
  Copy(data.szInfoTitle, title);
  data.dwInfoFlags = balloonFlags;
  Shell_NotifyIconA(NIM_MODIFY, &data);
  return Shell_NotifyIconA(NIM_SETFOCUS, &focus);
}

int KVI_SetFocusTrayIcon(HWND window, unsigned id) {
  InitBarClasses();
  NOTIFYICONDATAA data = Record(window, id);
  return Shell_NotifyIconA(NIM_SETFOCUS, &data);
}
