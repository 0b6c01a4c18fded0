// The clock of today and now: the system's local time, or a fixed moment that a test or a host
// scenario has set, so that dates written by a run do not depend on the day it runs.
#include "winapi/clock.h"

#include <ctime>
#include <optional>
#include <thread>

namespace kvi {
namespace {

std::optional<LocalTime>& FixedClock() {
  static std::optional<LocalTime> fixed;
  return fixed;
}

// The clock counts whole seconds: pauses are kept in milliseconds until they fill a second, so
// that many short pauses add up as one long one.
std::chrono::milliseconds& PendingPause() {
  static std::chrono::milliseconds pending{0};
  return pending;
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
  PendingPause() = std::chrono::milliseconds{0};
}

void ResetClock() {
  FixedClock().reset();
}

bool ClockIsSet() {
  return FixedClock().has_value();
}

void AdvanceClock(std::chrono::milliseconds step) {
  if (!FixedClock()) return;
  std::chrono::milliseconds& pending = PendingPause();
  pending += step;
  auto whole = std::chrono::duration_cast<std::chrono::seconds>(pending);
  pending -= whole;
  *FixedClock() += whole;
}

}  // namespace kvi

extern "C" void Sleep(unsigned milliseconds) {
  if (kvi::ClockIsSet())
    kvi::AdvanceClock(std::chrono::milliseconds(milliseconds));
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
