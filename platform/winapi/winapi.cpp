/*
 * Answers the window and message calls from tables kept in the process and from the journal. Boxes
 * and messages become journal entries, a box taking its answer from the journal's script first.
 * The host fills the window tables through SetWindowClass and SetWindowNumber, and FindWindowA and
 * WindowOfNumber read them back; message numbers given out by RegisterWindowMessageA are turned
 * back into names for the journal.
 */
#include "winapi/winapi.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "calljournal/running_call.h"
#include "winapi/journal.h"
#include "winapi/paths.h"

namespace {

// Each thread has its own code, so a failure in one does not overwrite what another is about to
// ask for.
thread_local DWORD lastError = 0;

// The first button of a box style: what Enter would press.
int FirstButton(unsigned type) {
  // The low four bits hold the button set, the higher ones icon and default button: 0x104 is
  // MB_YESNO with the second button as default and gives IDNO.
  switch (type & 0xF) {
    case MB_YESNO:
    case MB_YESNOCANCEL:
      return (type & MB_DEFBUTTON2) ? IDNO : IDYES;
    default:
      return IDOK;
  }
}

struct ClassWindow {
  HWND window;
  std::string className;
  std::string windowName;
};

// The table is built on first use, so it is ready even for a call made during static
// initialisation.
std::vector<ClassWindow>& ClassWindows() {
  static std::vector<ClassWindow> windows;
  return windows;
}

std::map<uint32_t, HWND>& NumberedWindows() {
  static std::map<uint32_t, HWND> windows;
  return windows;
}

std::map<std::string, unsigned>& RegisteredMessages() {
  static std::map<std::string, unsigned> messages;
  return messages;
}

}  // namespace

extern "C" {

DWORD GetLastError() {
  return lastError;
}

void SetLastError(DWORD error) {
  lastError = error;
}

int MessageBoxExA(HWND owner, const char* text, const char* caption, unsigned type,
                  unsigned short language) {
  kvi::JournalEntry entry;
  entry.kind = kvi::JournalEntry::Kind::Box;
  entry.text = text ? text : "";
  entry.caption = caption ? caption : "";
  entry.style = type;
  entry.window = owner;
  entry.answer = kvi::Journal::Instance().NextAnswer(FirstButton(type));
  const int answer = entry.answer;
  // A box with one button that a guarded step shows while its unit holds the office's write lock
  // waits for the unit's end (calljournal/running_call.h); its answer is taken now.
  if ((type & 0xF) == MB_OK && kvi::KastenAufschieben([entry]() mutable {
        // The lambda holds its own copy of the entry, so the original is still whole for the
        // direct recording below when the box is not postponed.
        kvi::Journal::Instance().Record(std::move(entry));
      }))
    return answer;
  kvi::Journal::Instance().Record(std::move(entry));
  return answer;
}

int MessageBoxA(HWND owner, const char* text, const char* caption, unsigned type) {
  return MessageBoxExA(owner, text, caption, type, 0);
}

unsigned RegisterWindowMessageA(const char* name) {
  if (!name || !*name) return 0;
  auto& messages = RegisteredMessages();
  // The table's size serves as the next number: the first name gets 0xC000, the second 0xC001.
  // This stays unique only because no name is ever removed; a known name keeps its number, as
  // try_emplace leaves it alone.
  auto [it, added] = messages.try_emplace(name, 0xC000u + static_cast<unsigned>(messages.size()));
  return it->second;
}

BOOL PostMessageA(HWND window, unsigned message, WPARAM wParam, LPARAM lParam) {
  kvi::JournalEntry entry;
  entry.kind = kvi::JournalEntry::Kind::Post;
  entry.number = static_cast<int>(message);
  entry.wParam = wParam;
  entry.lParam = lParam;
  entry.window = window;
  for (const auto& [name, number] : RegisteredMessages())
    if (number == message) entry.text = name;
  kvi::Journal::Instance().Record(std::move(entry));
  return 1;
}

long SendMessageA(HWND window, unsigned message, WPARAM wParam, LPARAM lParam) {
  // A sent message is journaled as a posted one, and the caller gets 0 as its result.
  PostMessageA(window, message, wParam, lParam);
  return 0;
}

unsigned GetWindowsDirectoryA(char* buffer, unsigned size) {
  static const char kFolder[] = "C:\\WINDOWS";
  // The array's size counts the closing zero: a buffer of 10 bytes gets 11 back and stays
  // untouched, one of 11 is filled and 10 is returned.
  if (!buffer || size < sizeof kFolder) return sizeof kFolder;
  std::memcpy(buffer, kFolder, sizeof kFolder);
  return sizeof kFolder - 1;
}

HWND FindWindowA(const char* className, const char* windowName) {
  for (const ClassWindow& w : ClassWindows())
    if (className && kvi::SameTextNoCase(w.className, className) &&
        (!windowName || w.windowName == windowName))
      return w.window;
  return nullptr;
}

}  // extern "C"

namespace kvi {

std::string& HostProgramPath() {
  static std::string path = "C:\\KANZLEI\\BIN32\\KANZLEI.EXE";
  return path;
}

void SetWindowClass(HWND window, const char* className, const char* windowName) {
  auto& windows = ClassWindows();
  // The old entry goes first, so a window has at most one class; given a class again, it moves to
  // the end of the search order.
  windows.erase(std::remove_if(windows.begin(), windows.end(),
                               [window](const ClassWindow& w) { return w.window == window; }),
                windows.end());
  if (window && className)
    windows.push_back(ClassWindow{window, className, windowName ? windowName : ""});
}

void SetWindowNumber(HWND window, uint32_t number) {
  auto& windows = NumberedWindows();
  // Drops the window's earlier number, so it is found under one number at most. A number already
  // used by another window passes to this one.
  std::erase_if(windows, [window](const auto& entry) { return entry.second == window; });
  if (window && number) windows[number] = window;
}

std::string MessageName(unsigned message) {
  for (const auto& [name, number] : RegisteredMessages())
    if (number == message) return name;
  // A message that was not registered appears as its decimal number, WM_TIMER as "275".
  return std::to_string(message);
}

HWND WindowOfNumber(uint32_t number) {
  auto it = NumberedWindows().find(number);
  return it == NumberedWindows().end() ? nullptr : it->second;
}

}  // namespace kvi
