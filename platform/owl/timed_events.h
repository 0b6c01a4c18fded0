// Messages that arrive while time passes: what the script lets happen at a moment of the
// settable clock (the spooler reports its jobs, the user presses "Abbruch", the form engine
// asks to stop). Waits and timers let time pass (PassTime): the clock moves on, and every event
// due by then is delivered in order, with the clock at its moment. Nothing sleeps.
#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace kvi {

// Schedules `deliver` for `after` milliseconds from now; `what` names it in the journal when
// it can not be delivered.
void ScheduleEvent(std::chrono::milliseconds after, std::string what,
                   std::function<bool()> deliver);
// Lets `period` pass: the events due by its end are delivered in order, then the clock stands
// at its end. An event whose `deliver` answers false (nobody to take it) is noted.
void PassTime(std::chrono::milliseconds period);
// True while events are scheduled: something can still arrive that a wait may wait for.
bool EventsPending();
void ClearEvents();

}  // namespace kvi
