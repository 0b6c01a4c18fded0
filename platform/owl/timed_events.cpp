/*
 * Keeps the scheduled events in one list shared by the whole program, unsorted, and searches it
 * anew for each delivery while the clock is moved forward.
 */
#include "owl/timed_events.h"

#include <vector>

#include "winapi/clock.h"
#include "winapi/journal.h"

namespace kvi {
namespace {

struct Event {
  LocalTimeMs due;
  std::string what;
  std::function<bool()> deliver;
};

std::vector<Event>& Events() {
  static std::vector<Event> events;
  return events;
}

}  // namespace

void ScheduleEvent(std::chrono::milliseconds after, std::string what,
                   std::function<bool()> deliver) {
  Events().push_back(Event{NowMs() + after, std::move(what), std::move(deliver)});
}

void PassTime(std::chrono::milliseconds period) {
  const LocalTimeMs end = NowMs() + period;
  for (;;) {
    // The earliest event due by the end, the first scheduled among equals.
    auto& events = Events();
    auto next = events.end();
    for (auto it = events.begin(); it != events.end(); ++it)
      if (it->due <= end && (next == events.end() || it->due < next->due)) next = it;
    if (next == events.end()) break;
    // The event is moved out and erased before it is delivered, because deliver may schedule or
    // clear events, which would invalidate the iterator.
    Event event = std::move(*next);
    events.erase(next);
    // A deliver that passes time itself can leave the clock beyond the next due moment; the clock
    // is then left alone instead of being set back.
    if (event.due > NowMs()) AdvanceClock(event.due - NowMs());
    if (!event.deliver()) {
      JournalEntry entry;
      entry.kind = JournalEntry::Kind::Dialog;
      entry.text = event.what + " nicht zugestellt: kein Fenster offen";
      Journal::Instance().Record(std::move(entry));
    }
  }
  if (end > NowMs()) AdvanceClock(end - NowMs());
}

bool EventsPending() {
  return !Events().empty();
}

void ClearEvents() {
  Events().clear();
}

}  // namespace kvi
