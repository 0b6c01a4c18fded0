// The clock that gives today and now. Tests and host scenarios set it; otherwise it is the
// system's local time.
#pragma once

#include <chrono>

namespace kvi {

using LocalTime = std::chrono::local_time<std::chrono::seconds>;

LocalTime Now();
void SetClock(LocalTime fixed);
void ResetClock();  // back to the system's time

}  // namespace kvi
