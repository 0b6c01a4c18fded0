/*
 * Checks the free-space export against a scripted disk, through both the extended and the classic
 * query, and then its failure results.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "setuputil32/exports.h"
#include "sheetcore/setup/setup_testing.h"

namespace {

TEST(IsGetDiskFreeSpaceKB, BothQueriesAndTheCap) {
  struct Case {
    const char* disk;  // sectors per cluster, bytes per sector, free clusters, clusters
    bool extended;
    const char* text;
  };
  // In the first pair both queries agree: 8 x 512 x 1000 bytes / 1024 = 4000, and 8 x 1000 / 32 =
  // 250 times 16 = 4000. The last pair comes to 1024000000000 kB and is capped.
  const Case cases[] = {
      {"8 512 1000 2000", true, "4000"},
      {"8 512 1000 2000", false, "4000"},
      {"1 512 100 200", false, "48"},  // 100 / 32 = 3 times 512 / 32 = 16
      {"1 512 100 200", true, "50"},
      {"64 4096 4000000000 4000000000", true, "2147483647"},  // beyond 2 TiB
      {"64 4096 4000000000 4000000000", false, "2147483647"},
  };
  for (const Case& c : cases) {
    kvi::testing::SetupDesk desk;
    kvi::ServiceScript::Instance().Set("disk C:\\", c.disk);
    if (!c.extended) kvi::ServiceScript::Instance().Set("missing kernel32 GetDiskFreeSpaceExA", "");
    char root[] = "C:\\";
    // The old content shows that the function really wrote its answer.
    char text[16] = "alt";
    EXPECT_EQ(IsGetDiskFreeSpaceKB(root, text), 0);
    EXPECT_STREQ(text, c.text) << c.disk << (c.extended ? " erweitert" : " klassisch");
    EXPECT_STREQ(root, "C:\\");  // the caller's root is not changed
  }
  kvi::testing::SetupDesk desk;
  char text[16] = "alt";
  // A failed query still returns 0 and writes "0"; -1 is kept for null arguments.
  EXPECT_EQ(IsGetDiskFreeSpaceKB("Q:\\", text), 0);
  EXPECT_STREQ(text, "0");
  EXPECT_EQ(IsGetDiskFreeSpaceKB(nullptr, text), -1);
  EXPECT_EQ(IsGetDiskFreeSpaceKB("C:\\", nullptr), -1);
}

}  // namespace
