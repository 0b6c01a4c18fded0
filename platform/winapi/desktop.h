// Windows of other programs, as the setup tools search and drive them (the database engine's
// installer, the installer's own dialogs), and the message queue of the calling thread. No other
// program runs on this platform: tests and scenarios open such windows through the functions
// below, with their title or text, control id, check state, list items and visibility, and let
// them appear or vanish after a number of polls (a poll is one enumeration of the top-level
// windows). What the tools do to them (check states set, controls hidden, messages sent) is
// recorded in the user-interface journal.
//
// Their handles are small numbers that no window object of this process has, so the window
// objects of the owl stand-in never meet them.
#pragma once

#include <string>

#include "winapi/winapi.h"

constexpr unsigned WM_PAINT = 0x000F;
constexpr unsigned WM_GETTEXT = 0x000D;
constexpr unsigned WM_SETTEXT = 0x000C;
constexpr unsigned BM_GETCHECK = 0x00F0;
constexpr unsigned BM_SETCHECK = 0x00F1;
constexpr unsigned LB_SETSEL = 0x0185;
constexpr unsigned LB_GETSEL = 0x0187;
constexpr unsigned LB_GETCOUNT = 0x018B;
constexpr unsigned LB_GETSELCOUNT = 0x0190;
constexpr unsigned PM_NOREMOVE = 0x0000;
constexpr unsigned PM_REMOVE = 0x0001;
constexpr int SW_HIDE_WINDOW = 0;  // ShowWindow's "hide"
constexpr int SW_SHOW_WINDOW = 5;  // ShowWindow's "show"

// A message taken from the thread's queue.
struct MSG {
  HWND hwnd;
  unsigned message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
};

using WNDENUMPROC = BOOL (*)(HWND window, LPARAM parameter);

extern "C" {
// Calls `visit` for every top-level window of another program that exists at this poll, in the
// order they were opened, until it returns false; each call is one poll. True when `visit` saw
// them all.
BOOL EnumWindows(WNDENUMPROC visit, LPARAM parameter);
// The same for the children of `parent` (no poll).
BOOL EnumChildWindows(HWND parent, WNDENUMPROC visit, LPARAM parameter);
// The window's text cut to size - 1 characters and closed; the number of characters copied, 0
// for a window that does not exist.
int GetWindowTextA(HWND window, char* buffer, int size);
int GetDlgCtrlID(HWND window);
// Child `id` of a dialog of another program, or null.
HWND GetDlgItem(HWND dialog, int id);
// Hides (SW_HIDE_WINDOW) or shows a window of another program, or a window of the system's own
// (the window layer that SetOwnWindowCalls names); true when it was visible before.
BOOL ShowWindow(HWND window, int show);
// True for a window of another program that exists, or for one of the system's own that the
// window layer says exists.
BOOL IsWindow(HWND window);
// A message to control `id` of a dialog of another program: BM_SETCHECK and BM_GETCHECK on a
// check box, LB_SETSEL (an index of -1: every item), LB_GETSEL, LB_GETCOUNT and LB_GETSELCOUNT on
// a list, WM_SETTEXT and WM_GETTEXT; any other message is only recorded and answers 0. Every call
// is recorded with its answer.
long SendDlgItemMessageA(HWND dialog, int id, unsigned message, WPARAM wParam, LPARAM lParam);
BOOL CheckDlgButton(HWND dialog, int id, unsigned check);

// The thread's queue: the oldest message the script put there (PM_REMOVE takes it out); false
// when the queue is empty.
BOOL PeekMessageA(MSG* message, HWND window, unsigned first, unsigned last, unsigned remove);
BOOL TranslateMessage(const MSG* message);
// Hands the message to its window: recorded in the journal ("DispatchMessage(WM_PAINT)").
long DispatchMessageA(const MSG* message);
}

namespace kvi {
// How ShowWindow and IsWindow reach the system's own windows (the owl stand-in sets them when it
// loads); a window that neither knows does not exist.
struct OwnWindowCalls {
  BOOL (*show)(HWND window, int show) = nullptr;
  BOOL (*exists)(HWND window) = nullptr;
};
void SetOwnWindowCalls(OwnWindowCalls calls);

// Opens a window of another program: a top-level window (parent null) with its title, or a
// control of a dialog with its text and id. `kind`: "button", "check", "list" or "static". The
// window exists from poll `appearAt` on and, when `vanishAt` is not negative, up to the poll
// before `vanishAt` (polls count from 1; 0 means at once). Children exist with their parent.
HWND OpenOtherWindow(const std::string& text, HWND parent = nullptr, int id = 0,
                     const std::string& kind = "static", int appearAt = 0, int vanishAt = -1);
// Items of a list control (all unselected).
void SetOtherListItems(HWND list, int count);
// The state of a window of another program, for tests and the host: its text, check state,
// visibility and selected items ("x--x").
std::string DescribeOtherWindow(HWND window);
// The number of polls so far, and whether a window will still appear or vanish after this poll
// (a wait for a window that nothing in the script can change ends at once).
int OtherWindowPolls();
bool OtherWindowsWillChange();
// The pause between two polls of a wait for windows of another program: pauses `milliseconds`
// (Sleep, winapi/clock.h) and answers whether another poll can still see a change; false when
// no window of another program will appear or vanish any more, so that such a wait ends as if
// the window it waits for stayed absent (or present).
bool PauseForOtherWindows(unsigned milliseconds);
// Puts a message into the calling thread's queue.
void PostThreadMessageToQueue(unsigned message, WPARAM wParam = 0, LPARAM lParam = 0);
// The windows of other programs and the queue as in a new session.
void ClearOtherWindows();

}  // namespace kvi
