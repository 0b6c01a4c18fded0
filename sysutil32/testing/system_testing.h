// The workstation of a sysutil32 test: the system script cleared before and after, a root
// folder for the registry, and short forms to describe the system.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "winapi/journal.h"
#include "winapi/services.h"
#include "winapi/system.h"
#include "winapi/testing.h"

namespace kvi::testing {

class SystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ServiceScript::Instance().Clear();
    Journal::Instance().Clear();
  }
  void TearDown() override { ServiceScript::Instance().Clear(); }

  // "version=5.1;producttype=1;..." as the host's system statement sets it (a value may hold
  // blanks: " A").
  void System(const std::string& settings) {
    std::size_t at = 0;
    while (at < settings.size()) {
      std::size_t end = settings.find(';', at);
      if (end == std::string::npos) end = settings.size();
      const std::string word = settings.substr(at, end - at);
      const std::size_t eq = word.find('=');
      if (eq != std::string::npos)
        ServiceScript::Instance().Set(SystemSettingName(word.substr(0, eq)), word.substr(eq + 1));
      at = end + 1;
    }
  }
  std::vector<std::string> Journal() const { return Journal::Instance().Lines(); }

  TestRoot root_;
};

}  // namespace kvi::testing
