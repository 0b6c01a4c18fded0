#include "winapi/journal.h"

#include <cstdio>

namespace kvi {

Journal& Journal::Instance() {
  static Journal journal;
  return journal;
}

void Journal::Record(JournalEntry entry) { entries_.push_back(std::move(entry)); }

void Journal::Clear() {
  entries_.clear();
  answers_.clear();
}

int Journal::NextAnswer(int fallback) {
  if (answers_.empty()) return fallback;
  int answer = answers_.front();
  answers_.pop_front();
  return answer;
}

std::vector<int> Journal::MessageNumbers() const {
  std::vector<int> numbers;
  for (const auto& e : entries_)
    if (e.kind == JournalEntry::Kind::Message) numbers.push_back(e.number);
  return numbers;
}

namespace {
const char* AnswerName(int answer) {
  switch (answer) {
    case 1: return "OK";
    case 2: return "Abbrechen";
    case 6: return "Ja";
    case 7: return "Nein";
    default: return "?";
  }
}
}  // namespace

std::vector<std::string> Journal::Lines() const {
  std::vector<std::string> lines;
  for (const auto& e : entries_) {
    char head[64];
    switch (e.kind) {
      case JournalEntry::Kind::Message:
        std::snprintf(head, sizeof head, "Meldung %d: ", e.number);
        lines.push_back(head + e.text);
        break;
      case JournalEntry::Kind::Box:
        lines.push_back("Box [" + e.caption + "] " + e.text + " -> " + AnswerName(e.answer));
        break;
      case JournalEntry::Kind::Post:
        std::snprintf(head, sizeof head, "Post %d (%ld, %ld)", e.number, e.wParam, e.lParam);
        lines.push_back(head + (e.text.empty() ? "" : " " + e.text));
        break;
    }
  }
  return lines;
}

}  // namespace kvi
