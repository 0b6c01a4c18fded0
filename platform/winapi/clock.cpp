// The clock of today and now: the system's local time, or a fixed moment that a test or a host
// scenario has set, so that dates written by a run do not depend on the day it runs.
#include "winapi/clock.h"

#include <ctime>
#include <optional>
#include <thread>

namespace kvi {
namespace {

std::optional<LocalTimeMs>& FixedClock() {
  static std::optional<LocalTimeMs> fixed;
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
  return std::chrono::floor<std::chrono::seconds>(NowMs());
}

LocalTimeMs NowMs() {
  return FixedClock() ? *FixedClock() : LocalTimeMs(SystemLocalTime());
}

void SetClock(LocalTime fixed) {
  FixedClock() = LocalTimeMs(fixed);
}

void AdvanceClock(std::chrono::milliseconds step) {
  FixedClock() = NowMs() + step;
}

void ResetClock() {
  FixedClock().reset();
}

bool ClockIsSet() {
  return FixedClock().has_value();
}

std::chrono::sys_seconds NowUtc() {
  using namespace std::chrono;
  if (!ClockIsSet()) return sys_seconds{seconds{std::time(nullptr)}};
  const LocalTime jetzt = Now();
  const year jahr = year_month_day{floor<days>(jetzt)}.year();
  const LocalTime sommerAb = local_days{jahr / March / Sunday[last]} + hours{2};
  const LocalTime sommerBis = local_days{jahr / October / Sunday[last]} + hours{3};
  const hours abstand = jetzt >= sommerAb && jetzt < sommerBis ? hours{2} : hours{1};
  return sys_seconds{(jetzt - abstand).time_since_epoch()};
}

}  // namespace kvi

extern "C" void Sleep(unsigned milliseconds) {
  if (kvi::ClockIsSet())
    kvi::AdvanceClock(std::chrono::milliseconds(milliseconds));
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
