// The clock of a test set to one day for its span, and back to the system's time afterwards: the
// steps that price today take that day.
#pragma once

#include <chrono>

#include "winapi/clock.h"

namespace fee_test {

class TagDesTests {
 public:
  explicit TagDesTests(std::chrono::year_month_day tag) {
    kvi::SetClock(std::chrono::local_days{tag} + std::chrono::hours{9});
  }
  ~TagDesTests() { kvi::ResetClock(); }
  TagDesTests(const TagDesTests&) = delete;
  TagDesTests& operator=(const TagDesTests&) = delete;
};

// A day the tax adviser's EUR tables of 2002 still price (they end with 19.12.2012), one of the
// StBVV of 20.12.2012, one of 01.07.2020 (whose tables B, C and E are not held) and one of
// 01.07.2025.
inline constexpr std::chrono::year_month_day kTagDerStBGebV2002{
    std::chrono::year{2011} / std::chrono::June / std::chrono::day{1}};
inline constexpr std::chrono::year_month_day kTagDerStBVV2012{
    std::chrono::year{2015} / std::chrono::March / std::chrono::day{2}};
inline constexpr std::chrono::year_month_day kTagDerStBVV2020{
    std::chrono::year{2024} / std::chrono::March / std::chrono::day{14}};
inline constexpr std::chrono::year_month_day kTagDerStBVV2025{
    std::chrono::year{2026} / std::chrono::December / std::chrono::day{14}};

}  // namespace fee_test
