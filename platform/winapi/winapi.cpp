#include "winapi/winapi.h"

#include <map>
#include <string>

#include "winapi/journal.h"

namespace {

// The first button of a box style: what Enter would press.
int FirstButton(unsigned type) {
  switch (type & 0xF) {
    case MB_YESNO:
    case MB_YESNOCANCEL:
      return (type & MB_DEFBUTTON2) ? IDNO : IDYES;
    default:
      return IDOK;
  }
}

std::map<std::string, unsigned>& RegisteredMessages() {
  static std::map<std::string, unsigned> messages;
  return messages;
}

}  // namespace

extern "C" {

int MessageBoxExA(HWND owner, const char* text, const char* caption, unsigned type,
                  unsigned short language) {
  kvi::JournalEntry entry;
  entry.kind = kvi::JournalEntry::Kind::Box;
  entry.text = text ? text : "";
  entry.caption = caption ? caption : "";
  entry.style = type;
  entry.window = owner;
  entry.answer = kvi::Journal::Instance().NextAnswer(FirstButton(type));
  int answer = entry.answer;
  kvi::Journal::Instance().Record(std::move(entry));
  return answer;
}

int MessageBoxA(HWND owner, const char* text, const char* caption, unsigned type) {
  return MessageBoxExA(owner, text, caption, type, 0);
}

unsigned RegisterWindowMessageA(const char* name) {
  if (!name || !*name) return 0;
  auto& messages = RegisteredMessages();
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
  PostMessageA(window, message, wParam, lParam);
  return 0;
}

}  // extern "C"
