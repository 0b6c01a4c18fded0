/*
 * Checks the expanded text and the returned size together, for a set name in another case, an
 * unset name and a lone '%', then for a buffer too small.
 */
#include "winapi/environment.h"

#include <gtest/gtest.h>

#include <cstring>

#include "winapi/services.h"

namespace {

TEST(ExpandEnvironmentStringsA, SetVariablesOnlyAndTheSizeNeeded) {
  // The script's settings outlast a test, so it is emptied before and after.
  kvi::ServiceScript::Instance().Clear();
  kvi::SetEnvironmentVariable("SystemDrive", "C:");
  struct Case {
    const char* source;
    const char* expanded;
  };
  const Case cases[] = {
      {"%systemdrive%\\KVI", "C:\\KVI"},
      {"%HOME%\\x", "%HOME%\\x"},  // not set: stays, whatever the real process has
      {"100%", "100%"},
  };
  for (const Case& c : cases) {
    char buffer[64] = {};
    EXPECT_EQ(ExpandEnvironmentStringsA(c.source, buffer, sizeof buffer),
              std::strlen(c.expanded) + 1);
    EXPECT_STREQ(buffer, c.expanded) << c.source;
  }
  // "C:\KVI" needs 6 + 1 = 7 bytes, more than these 4, so the old text must survive.
  char tiny[4] = "alt";
  EXPECT_EQ(ExpandEnvironmentStringsA("%SYSTEMDRIVE%\\KVI", tiny, sizeof tiny), 7u);
  EXPECT_STREQ(tiny, "alt");
  kvi::ServiceScript::Instance().Clear();
}

}  // namespace
