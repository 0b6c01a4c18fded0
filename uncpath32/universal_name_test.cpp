/*
 * Runs the name query against scripted drive mappings, comparing status and buffer for each path,
 * then checks the instance stored at load.
 */
#include "uncpath32/universal_name.h"

#include <gtest/gtest.h>

#include <string>

#include "sheetcore/setup/setup_testing.h"
#include "uncpath32/exports.h"

namespace {

TEST(NetGetUniversalName, ByTheCodesOfTheQuery) {
  kvi::testing::SetupDesk desk;
  kvi::ServiceScript::Instance().Set("drive Z:", "\\\\SERVER\\KVI");
  // Two backslashes and 260 letters make 262 characters, more than the 256-byte block holds.
  kvi::ServiceScript::Instance().Set("drive Y:", "\\\\" + std::string(260, 's'));
  struct Case {
    const char* path;
    uint32_t status;
    const char* universal;
  };
  const Case cases[] = {
      {"Z:\\Daten\\STAMM.KVI", 0, "\\\\SERVER\\KVI\\Daten\\STAMM.KVI"},
      {"z:", 0, "\\\\SERVER\\KVI"},
      {"C:\\KVI", 2250, ""},  // a local drive
      {"\\Daten", 1200, ""},  // no drive
      {"Y:\\x", 234, ""},     // the name does not fit the block
  };
  for (const Case& c : cases) {
    // The old text shows that a failed query still leaves the buffer empty.
    char universal[256] = "alt";
    EXPECT_EQ(NetGetUniversalName(c.path, universal), c.status) << c.path;
    EXPECT_STREQ(universal, c.universal) << c.path;
  }
  EXPECT_EQ(NetGetUniversalName("Z:\\", nullptr), 87u);
}

TEST(DllEntryPoint, TheInstanceAtAttach) {
  // Nothing here attaches the library; the constructor function did so before the tests ran.
  EXPECT_NE(kvi::unc::ThisInstance(), nullptr);
  EXPECT_EQ(DllEntryPoint(nullptr, 0, nullptr), 1);  // detach: the instance stays
  EXPECT_NE(kvi::unc::ThisInstance(), nullptr);
}

}  // namespace
