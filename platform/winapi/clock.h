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

}  // namespace kvi
