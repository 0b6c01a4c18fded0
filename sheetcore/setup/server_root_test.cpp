/*
 * Writes a server root into a test registry, reads it back with different limits and expansion
 * settings, and finally reads from a registry without the key.
 */
#include "sheetcore/setup/server_root.h"

#include <gtest/gtest.h>

#include <string>

#include "sheetcore/setup/setup_testing.h"
#include "winapi/environment.h"

namespace {

TEST(ServerRootLesen, CutToItsBufferAndExpandedWhereAsked) {
  struct Case {
    std::string value;
    DWORD type;
    std::size_t max;
    bool expand;
    std::string root;
  };
  // 303 characters: more than the limit of 259 and fewer than 499, so the same value shows both
  // the cut and the uncut result.
  const std::string lang = "C:\\" + std::string(300, 'k');
  const Case cases[] = {
      {"C:\\KVI", REG_SZ, 259, true, "C:\\KVI"},
      {lang, REG_SZ, 259, true, lang.substr(0, 259)},
      {lang, REG_SZ, 499, false, lang},
      {"%LW%\\KVI", REG_EXPAND_SZ, 259, true, "D:\\KVI"},
      {"%LW%\\KVI", REG_EXPAND_SZ, 499, false, "%LW%\\KVI"},
      {"%LW%\\KVI", REG_SZ, 259, true, "%LW%\\KVI"},  // a plain text is not expanded
  };
  for (const Case& c : cases) {
    kvi::testing::SetupDesk desk;
    kvi::SetEnvironmentVariable("LW", "D:");
    desk.ServerRoot(c.value, c.type);
    EXPECT_EQ(kvi::ServerRootLesen(c.max, c.expand), c.root) << c.value;
  }
  kvi::testing::SetupDesk desk;
  EXPECT_EQ(kvi::ServerRootLesen(259, true), "");  // no key
}

}  // namespace
