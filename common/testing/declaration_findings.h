// The findings of the check of what a call declares it may change (winapi/guarded_call.h,
// ErklaerungPruefen), collected for a test that looks at them, in place of the failure of the
// running test that the test programs' main makes of each.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "winapi/guarded_call.h"

namespace kvi::testing {

class BefundeSammeln {
 public:
  BefundeSammeln()
      : vorher_(ErklaerungsBefundeAn([this](const std::string& b) { befunde.push_back(b); })) {}
  ~BefundeSammeln() { ErklaerungsBefundeAn(std::move(vorher_)); }
  BefundeSammeln(const BefundeSammeln&) = delete;
  BefundeSammeln& operator=(const BefundeSammeln&) = delete;

  std::vector<std::string> befunde;

 private:
  std::function<void(const std::string&)> vorher_;
};

}  // namespace kvi::testing
