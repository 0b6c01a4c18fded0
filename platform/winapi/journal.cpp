/*
 * Keeps one process-wide journal of messages, boxes, posts, dialogs and service calls in the order
 * they are recorded, and turns it into text lines. Record appends entries, while NextAnswer hands
 * out the answers waiting in a separate queue. Lines and MessageNumbers only read, so they can be
 * called repeatedly until Clear empties both the entries and the queue.
 */
#include "winapi/journal.h"

#include <cstdio>

#include "calljournal/running_call.h"
#include "winapi/winapi.h"

namespace kvi {

Journal& Journal::Instance() {
  static Journal journal;
  return journal;
}

void Journal::Record(JournalEntry entry) {
  // Read at the moment of recording, because the state may have changed by the time the entry is
  // read.
  if (entry.kind == JournalEntry::Kind::Box || entry.kind == JournalEntry::Kind::Message)
    entry.heldOffice = BueroGehalten();
  entries_.push_back(std::move(entry));
  ++recorded_;
}

// Leaves recorded_ alone, so that count runs on across clears and can exceed the number of
// entries.
void Journal::Clear() {
  entries_.clear();
  answers_.clear();
}

int Journal::NextAnswer(int fallback) {
  // An empty queue is no error: the caller's fallback stands.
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
    case 1:
      return "OK";
    case 2:
      return "Abbrechen";
    case 6:
      return "Ja";
    case 7:
      return "Nein";
    default:
      return "?";
  }
}
}  // namespace

std::vector<std::string> Journal::Lines() const {
  return Lines(nullptr);
}

std::vector<std::string> Journal::Lines(const WindowNamer& windowName) const {
  std::vector<std::string> lines;
  for (const auto& e : entries_) {
    // The window, only when the caller names windows: a box or message shows over its owner,
    // a post goes to its target.
    std::string window;
    if (windowName) {
      std::string name = e.window ? windowName(e.window) : "";
      const char* relation = e.kind == JournalEntry::Kind::Post ? " an " : " über ";
      window = name.empty() ? " ohne Fenster" : relation + name;
    }
    // Holds only numbers and fixed words; text of free length is joined as std::string. The
    // longest post head needs 62 bytes with 64-bit longs.
    char head[64];
    switch (e.kind) {
      case JournalEntry::Kind::Message:
        std::snprintf(head, sizeof head, "Meldung %d", e.number);
        lines.push_back(head + window + ": " + e.text);
        break;
      case JournalEntry::Kind::Box:
        lines.push_back("Box [" + e.caption + "]" + (windowName ? window + ":" : "") + " " +
                        e.text + " -> " + AnswerName(e.answer));
        break;
      case JournalEntry::Kind::Post:
        // With a namer, the text replaces the number: "Post X an Y (1, 2)" instead of "Post 5 (1,
        // 2) X".
        if (windowName && !e.text.empty()) {
          std::snprintf(head, sizeof head, " (%ld, %ld)", e.wParam, e.lParam);
          lines.push_back("Post " + e.text + window + head);
        } else {
          std::snprintf(head, sizeof head, "Post %d (%ld, %ld)", e.number, e.wParam, e.lParam);
          lines.push_back(head + (e.text.empty() ? "" : " " + e.text) + window);
        }
        break;
      case JournalEntry::Kind::Dialog:
        // A dialog with text gets this one line; its answer and details are left out.
        if (!e.text.empty()) {
          lines.push_back("Dialog: " + e.text);
          break;
        }
        // Other results stay numeric: 6 prints as "6", where a box would print "Ja".
        lines.push_back("Dialog [" + e.caption + "] -> " +
                        (e.answer == IDOK || e.answer == IDCANCEL ? AnswerName(e.answer)
                                                                  : std::to_string(e.answer)));
        for (const std::string& detail : e.details) lines.push_back("  " + detail);
        break;
      case JournalEntry::Kind::Call:
        lines.push_back("Dienst " + e.text);
        break;
    }
  }
  return lines;
}

}  // namespace kvi
