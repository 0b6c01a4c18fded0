// The clock of today and now: the system's local time, or a fixed moment that a test or a host
// scenario has set, so that dates written by a run do not depend on the day it runs.
#include "winapi/clock.h"

#include <ctime>
#include <optional>

namespace kvi {
namespace {

std::optional<LocalTime>& FixedClock() {
  static std::optional<LocalTime> fixed;
  return fixed;
}

LocalTime SystemLocalTime() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  using namespace std::chrono;
  local_days day{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday};
  return day + hours{local.tm_hour} + minutes{local.tm_min} + seconds{local.tm_sec};
}

}  // namespace

LocalTime Now() {
  return FixedClock() ? *FixedClock() : SystemLocalTime();
}

void SetClock(LocalTime fixed) {
  FixedClock() = fixed;
}

void ResetClock() {
  FixedClock().reset();
}

}  // namespace kvi
