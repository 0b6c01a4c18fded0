// The clock that gives today and now. Tests and host scenarios set it and let time pass (the
// pauses and waits of the system run on it); otherwise it is the system's local time.
#pragma once

#include <chrono>

namespace kvi {

using LocalTime = std::chrono::local_time<std::chrono::seconds>;
using LocalTimeMs = std::chrono::local_time<std::chrono::milliseconds>;

LocalTime Now();
// The same to the millisecond.
LocalTimeMs NowMs();
void SetClock(LocalTime fixed);
// Lets `step` pass: the clock moves on by it (a clock that ran with the system's time stays set
// from then on).
void AdvanceClock(std::chrono::milliseconds step);
void ResetClock();  // back to the system's time
// True while a test or scenario has set the clock.
bool ClockIsSet();
// Now as a moment: seconds since 1970 in UTC. The system's clock gives it as it is; a set clock's
// local time is German legal time (CET, and CEST from 02:00 on the last Sunday of March to 03:00
// on the last Sunday of October; the hour that October repeats counts as CEST), so that a stamp
// made under a set clock is the same on every machine.
std::chrono::sys_seconds NowUtc();

}  // namespace kvi

extern "C" {
// A pause of `milliseconds`: on a set clock the clock moves on by that much and nothing sleeps;
// on the system's time the thread sleeps.
void Sleep(unsigned milliseconds);
}
