/*
 * Simulates the windows of other programs on a desktop held in memory, together with a message
 * queue. Time on this desktop is a poll count that EnumWindows advances, and each window exists
 * only between its two poll limits. Messages to controls act directly on the stored record, and
 * calls that operate on windows are journalled. Handles unknown here are passed to the hooks for
 * the program's own windows in ShowWindow and IsWindow.
 */
#include "winapi/desktop.h"

#include <cstdio>
#include <cstring>
#include <deque>
#include <set>
#include <vector>

#include "winapi/clock.h"
#include "winapi/journal.h"
#include "winapi/services.h"

namespace {

struct OtherWindow {
  HWND handle = nullptr;
  HWND parent = nullptr;
  std::string text;
  int id = 0;
  std::string kind;
  // First poll at which the window is there; vanishAt is the first at which it is gone, negative
  // for never. With 2 and 4 it exists at polls 2 and 3.
  int appearAt = 0;
  int vanishAt = -1;
  bool visible = true;
  int check = 0;
  int items = 0;
  std::set<int> selected;
};

struct Desktop {
  std::vector<OtherWindow> windows;
  std::deque<MSG> queue;
  int polls = 0;
  uintptr_t nextHandle = 0x7100;
};

Desktop& TheDesktop() {
  static Desktop desktop;
  return desktop;
}

// The pointer leads into the vector, so opening another window can invalidate it. Windows that are
// not there at the current poll are found too.
OtherWindow* Find(HWND handle) {
  for (OtherWindow& w : TheDesktop().windows)
    if (w.handle == handle) return &w;
  return nullptr;
}

// The window exists at the current poll (a child with its parent).
bool Exists(const OtherWindow& w) {
  const int poll = TheDesktop().polls;
  if (w.appearAt > poll || (w.vanishAt >= 0 && poll >= w.vanishAt)) return false;
  if (!w.parent) return true;
  const OtherWindow* parent = Find(w.parent);
  return parent && Exists(*parent);
}

OtherWindow* Existing(HWND handle) {
  OtherWindow* w = Find(handle);
  return w && Exists(*w) ? w : nullptr;
}

// When several children share an id, the one opened first is taken.
OtherWindow* Child(HWND dialog, int id) {
  if (!Existing(dialog)) return nullptr;
  for (OtherWindow& w : TheDesktop().windows)
    if (w.parent == dialog && w.id == id) return &w;
  return nullptr;
}

// A message without a name here, by its number in four hexadecimal digits.
std::string MessageNumber(unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%04X", value);
  return text;
}

// A child is named by its parent's name, a dot and its id, recursively. Find is used so that a
// vanished window keeps its name in the journal.
std::string Name(HWND handle) {
  const OtherWindow* w = Find(handle);
  if (!w) return "null";
  return w->parent ? Name(w->parent) + "." + std::to_string(w->id) : kvi::Quoted(w->text.c_str());
}

std::string MessageName(unsigned message) {
  switch (message) {
    case WM_PAINT:
      return "WM_PAINT";
    case WM_TIMER:
      return "WM_TIMER";
    case BM_SETCHECK:
      return "BM_SETCHECK";
    case BM_GETCHECK:
      return "BM_GETCHECK";
    case LB_SETSEL:
      return "LB_SETSEL";
    case LB_GETSEL:
      return "LB_GETSEL";
    case LB_GETCOUNT:
      return "LB_GETCOUNT";
    case LB_GETSELCOUNT:
      return "LB_GETSELCOUNT";
    case WM_SETTEXT:
      return "WM_SETTEXT";
    case WM_GETTEXT:
      return "WM_GETTEXT";
    default:
      return MessageNumber(message);
  }
}

long Send(OtherWindow& w, unsigned message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case BM_SETCHECK:
      w.check = static_cast<int>(wParam);
      return 0;
    case BM_GETCHECK:
      return w.check;
    case LB_SETSEL: {
      const int index = static_cast<int>(lParam);
      // Index -1 addresses every item. An index outside the list changes nothing and answers -1:
      // with 3 items, 2 is the last accepted.
      for (int i = 0; i < w.items; ++i)
        if (index == -1 || index == i) {
          if (wParam)
            w.selected.insert(i);
          else
            w.selected.erase(i);
        }
      return index >= -1 && index < w.items ? 0 : -1;
    }
    case LB_GETSEL:
      return w.selected.count(static_cast<int>(lParam)) ? 1 : 0;
    case LB_GETCOUNT:
      return w.items;
    case LB_GETSELCOUNT:
      return static_cast<long>(w.selected.size());
    case WM_SETTEXT:
      w.text = lParam ? reinterpret_cast<const char*>(lParam) : "";
      return 1;
    case WM_GETTEXT: {
      char* buffer = reinterpret_cast<char*>(lParam);
      if (!buffer || wParam == 0) return 0;
      // One byte is kept for the closing zero: with wParam 4, "Akten" is cut to "Akt" and the
      // answer is 3.
      const std::size_t n = w.text.copy(buffer, wParam - 1);
      buffer[n] = '\0';
      return static_cast<long>(n);
    }
    default:
      return 0;
  }
}

}  // namespace

namespace {

kvi::OwnWindowCalls& OwnCalls() {
  static kvi::OwnWindowCalls calls;
  return calls;
}

}  // namespace

extern "C" {

BOOL EnumWindows(WNDENUMPROC visit, LPARAM parameter) {
  // The only step that moves the poll count on, even without a callback; windows appear and vanish
  // by it.
  ++TheDesktop().polls;
  if (!visit) return 0;
  // Iterating a copy keeps the loop valid when a visit opens windows; those are first met in a
  // later enumeration.
  const std::vector<OtherWindow> now = TheDesktop().windows;  // a visit may open others
  for (const OtherWindow& w : now)
    if (!w.parent && Exists(w) && !visit(w.handle, parameter)) return 0;
  return 1;
}

// Visits direct children only and leaves the poll count alone, so listing a dialog's controls does
// not bring its end nearer. As in EnumWindows, a visit that returns 0 stops the run and makes the
// result 0.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC visit, LPARAM parameter) {
  if (!visit || !Existing(parent)) return 0;
  const std::vector<OtherWindow> now = TheDesktop().windows;
  for (const OtherWindow& w : now)
    if (w.parent == parent && Exists(w) && !visit(w.handle, parameter)) return 0;
  return 1;
}

int GetWindowTextA(HWND window, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  buffer[0] = '\0';
  const OtherWindow* w = Existing(window);
  if (!w) return 0;
  const std::size_t n = w->text.copy(buffer, static_cast<std::size_t>(size) - 1);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

int GetDlgCtrlID(HWND window) {
  const OtherWindow* w = Existing(window);
  return w ? w->id : 0;
}

HWND GetDlgItem(HWND dialog, int id) {
  OtherWindow* w = Child(dialog, id);
  return w ? w->handle : nullptr;
}

BOOL ShowWindow(HWND window, int show) {
  OtherWindow* w = Existing(window);
  // Not a window of this desktop: the hook decides, and nothing is journalled here.
  if (!w) return OwnCalls().show ? OwnCalls().show(window, show) : 0;
  const bool before = w->visible;
  w->visible = show != SW_HIDE_WINDOW;
  kvi::RecordServiceCall("ShowWindow", {Name(window), std::to_string(show)}, "");
  // The answer is the visibility before the call, not whether the call worked.
  return before;
}

BOOL IsWindow(HWND window) {
  if (Existing(window)) return 1;
  return OwnCalls().exists ? OwnCalls().exists(window) : 0;
}

long SendDlgItemMessageA(HWND dialog, int id, unsigned message, WPARAM wParam, LPARAM lParam) {
  OtherWindow* w = Child(dialog, id);
  const long answer = w ? Send(*w, message, wParam, lParam) : 0;
  // A missing control and a real answer of 0 look the same to the caller; only the journal tells
  // them apart.
  kvi::RecordServiceCall("SendDlgItemMessage",
                         {Name(dialog), std::to_string(id), MessageName(message),
                          std::to_string(wParam), std::to_string(lParam)},
                         w ? std::to_string(answer) : "kein Steuerelement");
  return answer;
}

BOOL CheckDlgButton(HWND dialog, int id, unsigned check) {
  OtherWindow* w = Child(dialog, id);
  if (w) w->check = static_cast<int>(check);
  kvi::RecordServiceCall("CheckDlgButton",
                         {Name(dialog), std::to_string(id), std::to_string(check)}, w ? "1" : "0");
  return w != nullptr;
}

// The window and message-range filters are ignored: the oldest message is handed out, and it stays
// queued unless PM_REMOVE is given.
BOOL PeekMessageA(MSG* message, HWND, unsigned, unsigned, unsigned remove) {
  std::deque<MSG>& queue = TheDesktop().queue;
  if (!message || queue.empty()) return 0;
  *message = queue.front();
  if (remove & PM_REMOVE) queue.pop_front();
  return 1;
}

BOOL TranslateMessage(const MSG*) {
  return 0;
}

// Dispatching only leaves a journal entry; no window procedure runs.
long DispatchMessageA(const MSG* message) {
  if (message) kvi::RecordServiceCall("DispatchMessage", {MessageName(message->message)}, "");
  return 0;
}

}  // extern "C"

namespace kvi {

HWND OpenOtherWindow(const std::string& text, HWND parent, int id, const std::string& kind,
                     int appearAt, int vanishAt) {
  Desktop& desktop = TheDesktop();
  // Handles are running numbers, not addresses of anything, and must not be dereferenced.
  auto handle = reinterpret_cast<HWND>(desktop.nextHandle++);
  OtherWindow window;
  window.handle = handle;
  window.parent = parent;
  window.text = text;
  window.id = id;
  window.kind = kind;
  window.appearAt = appearAt;
  window.vanishAt = vanishAt;
  desktop.windows.push_back(std::move(window));
  return handle;
}

// Works on a list that has not appeared yet, so it can be prepared in advance. The selection is
// dropped because old indices could lie beyond the new count and would still be counted by
// LB_GETSELCOUNT.
void SetOtherListItems(HWND list, int count) {
  if (OtherWindow* w = Find(list)) {
    w->items = count < 0 ? 0 : count;
    w->selected.clear();
  }
}

std::string DescribeOtherWindow(HWND window) {
  const OtherWindow* w = Find(window);
  if (!w) return "";
  std::string text = "\"" + w->text + "\"";
  if (w->kind == "check") text += w->check ? " [x]" : " [ ]";
  if (w->kind == "list") {
    text += " ";
    // One character per item: three items with the second selected give "-x-".
    for (int i = 0; i < w->items; ++i) text += w->selected.count(i) ? 'x' : '-';
  }
  if (!w->visible) text += " (verborgen)";
  if (!Exists(*w)) text += " (nicht da)";
  return text;
}

int OtherWindowPolls() {
  return TheDesktop().polls;
}

bool OtherWindowsWillChange() {
  const int poll = TheDesktop().polls;
  // Looks for a limit still ahead: with vanishAt 4 the answer is true at poll 3 and false at poll
  // 4.
  for (const OtherWindow& w : TheDesktop().windows)
    if (w.appearAt > poll || (w.vanishAt >= 0 && w.vanishAt > poll)) return true;
  return false;
}

// Returns false without pausing once no change is ahead, so a waiting loop can end. The pause does
// not advance the poll count; the caller has to enumerate again to see a change.
bool PauseForOtherWindows(unsigned milliseconds) {
  if (!OtherWindowsWillChange()) return false;
  Sleep(milliseconds);
  return true;
}

void PostThreadMessageToQueue(unsigned message, WPARAM wParam, LPARAM lParam) {
  TheDesktop().queue.push_back(MSG{nullptr, message, wParam, lParam, 0});
}

// Also empties the queue and restarts polls and handle numbers, so a handle kept from before may
// name a new window. The hooks for own windows are stored separately and stay.
void ClearOtherWindows() {
  TheDesktop() = Desktop{};
}

void SetOwnWindowCalls(OwnWindowCalls calls) {
  OwnCalls() = calls;
}

}  // namespace kvi
