// The user-interface journal: everything the libraries show to the user (numbered messages,
// message boxes, posted window messages) in the order shown, and the scripted answers that
// tests and host scenarios give to questions.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct HWND__;

namespace kvi {

struct JournalEntry {
  enum class Kind { Message, Box, Post, Dialog, Call };  // Call: of an outside service (services.h)
  Kind kind = Kind::Message;
  int number = 0;       // message number (_ErrorMessage), window message (Post)
  std::string text;     // message detail or box text (Windows-1252 bytes)
  std::string caption;  // box caption, name of the service called
  unsigned style = 0;   // box style
  int answer = 0;       // the button that answered the box
  long wParam = 0;      // posted message parameters
  long lParam = 0;
  // The owner window of a box or message (null: shown without owner), the target of a post.
  HWND__* window = nullptr;
  // Dialog: a closing dialog's caption (caption), result (answer) and what it showed (details);
  // or a note on the dialogs (text), such as a user action that could not be done.
  std::vector<std::string> details;
  // A box or message shown while the running guarded call's unit of work held the office's write
  // lock (calljournal/running_call.h, BueroGehalten): every other workstation waited for it.
  bool heldOffice = false;
};

class Journal {
 public:
  static Journal& Instance();

  void Record(JournalEntry entry);
  const std::vector<JournalEntry>& Entries() const { return entries_; }
  // How many entries were recorded since the process began (Clear leaves it): a guarded call that
  // showed nothing yet may run once more.
  uint64_t Recorded() const { return recorded_; }
  void Clear();

  // Queues answers for the next boxes (IDOK, IDYES, IDNO, IDCANCEL), first in, first out.
  void Answer(int button) { answers_.push_back(button); }
  // The next scripted answer, or `fallback` when the script is used up.
  int NextAnswer(int fallback);
  // The answers still queued, and the queue set to them again: the host's check of every call
  // runs a call once more with the answers the first run had.
  const std::deque<int>& Answers() const { return answers_; }
  void SetAnswers(std::deque<int> answers) { answers_ = std::move(answers); }

  // Numbers of the messages recorded so far, for short test assertions.
  std::vector<int> MessageNumbers() const;
  // One readable line per entry ("Meldung 14232: ...", "Box [Systemmeldung] ... -> Ja").
  std::vector<std::string> Lines() const;
  // The same with the window of each entry named by `windowName`: "Meldung 14232 über K: ...",
  // "Box [Systemmeldung] über K: ... -> Ja", "Post KVI_JUMP_FIELD an K (12, 0)"; "ohne
  // Fenster" where an entry has no window (or one that `windowName` names "").
  using WindowNamer = std::function<std::string(HWND__*)>;
  std::vector<std::string> Lines(const WindowNamer& windowName) const;

 private:
  std::vector<JournalEntry> entries_;
  uint64_t recorded_ = 0;
  std::deque<int> answers_;
};

}  // namespace kvi
