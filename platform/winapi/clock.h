// The clock that gives today and now. Tests and host scenarios set it; otherwise it is the
// system's local time.
#pragma once

#include <chrono>

namespace kvi {

using LocalTime = std::chrono::local_time<std::chrono::seconds>;

LocalTime Now();
void SetClock(LocalTime fixed);
void ResetClock();  // back to the system's time
// True while a test or scenario has set the clock.
bool ClockIsSet();
// Moves a set clock on by `step` (a wait that runs on the settable clock); the system's time is
// not touched.
void AdvanceClock(std::chrono::milliseconds step);

}  // namespace kvi

extern "C" {
// A pause of `milliseconds`: on a set clock the clock moves on by that much and nothing sleeps;
// on the system's time the thread sleeps.
void Sleep(unsigned milliseconds);
}
