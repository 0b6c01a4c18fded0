// Stand-in for the few Windows services the libraries call: message boxes, registered window
// messages and window handles. Every box is recorded in the user-interface journal (journal.h)
// and answered from the script that a test or scenario has set.
#pragma once

#include <cstdint>
#include <string>

struct HWND__;
using HWND = HWND__*;
using UINT = unsigned;
using WPARAM = unsigned;
using LPARAM = long;
using BOOL = int;
using BYTE = unsigned char;
using DWORD = uint32_t;
using LONG = int32_t;

// Error codes of the Windows functions, with the values Windows gives them.
constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_PATH_NOT_FOUND = 3;
constexpr LONG ERROR_ACCESS_DENIED = 5;
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_INVALID_PARAMETER = 87;
constexpr LONG ERROR_MORE_DATA = 234;

// The timer message that dialogs and the thread's queue deliver (wParam: the timer).
constexpr unsigned WM_TIMER = 0x0113;

// Message box styles and answers, with the values Windows gives them.
constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_OKCANCEL = 0x1;
constexpr unsigned MB_YESNOCANCEL = 0x3;
constexpr unsigned MB_YESNO = 0x4;
constexpr unsigned MB_ICONERROR = 0x10;
constexpr unsigned MB_ICONHAND = 0x10;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONWARNING = 0x30;
constexpr unsigned MB_ICONEXCLAMATION = 0x30;
constexpr unsigned MB_ICONINFORMATION = 0x40;
constexpr unsigned MB_DEFBUTTON2 = 0x100;
constexpr unsigned MB_APPLMODAL = 0x0;
constexpr unsigned MB_SYSTEMMODAL = 0x1000;
constexpr unsigned MB_TASKMODAL = 0x2000;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

extern "C" {
// The error code of the last failing call of this thread.
DWORD GetLastError();
void SetLastError(DWORD error);

// Shows (records) a box and returns the scripted answer; without a script the answer is the
// first button of the style (IDOK, IDYES).
int MessageBoxExA(HWND owner, const char* text, const char* caption, unsigned type,
                  unsigned short language);
int MessageBoxA(HWND owner, const char* text, const char* caption, unsigned type);

// The same name gives the same number (0xC000 and up) for the life of the process.
unsigned RegisterWindowMessageA(const char* name);

// Posted messages are recorded in the journal; nothing is delivered.
BOOL PostMessageA(HWND window, unsigned message, WPARAM wParam, LPARAM lParam);
long SendMessageA(HWND window, unsigned message, WPARAM wParam, LPARAM lParam);

// The first window of a class that the host has opened (kvi::SetWindowClass), or null. With a
// window name, only a window of that class opened with that text.
HWND FindWindowA(const char* className, const char* windowName);

// The Windows folder, "C:\WINDOWS" (below the root, where plain ini names lie). Returns its
// length; when `size` is too small, the size needed with the closing zero byte (the buffer is
// not touched).
unsigned GetWindowsDirectoryA(char* buffer, unsigned size);

// Window text length and focus of the windows of the owl stand-in.
int GetWindowTextLengthA(HWND window);
HWND SetFocus(HWND window);
HWND GetFocus();
}

namespace kvi {
// Gives a window opened by the host (or a test) a window class and the text FindWindowA looks
// for; a null class removes the window from the search.
void SetWindowClass(HWND window, const char* className, const char* windowName = nullptr);
// The name of a registered window message ("WM_KVI_SYSTRAY"), or its number for another one.
std::string MessageName(unsigned message);
// The 32-bit number under which the host hands one of its windows to a library in a file (the
// host window of a form job). Number 0 removes the window's number.
void SetWindowNumber(HWND window, uint32_t number);
// The host window of that number, or null for a number no host window has.
HWND WindowOfNumber(uint32_t number);
// The path of the host program that GetModuleFileNameA gives for no module (winapi/library.h);
// tests and scenarios set it.
std::string& HostProgramPath();
}  // namespace kvi
