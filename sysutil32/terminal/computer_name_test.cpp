// The computer name, in a terminal-server session on 5.x the client's: capacities around 16,
// client names longer than the buffer, and the system modules missing.
#include <cstring>
#include <string>

#include "sysutil32/exports.h"
#include "sysutil32/testing/system_testing.h"

namespace {

using ComputerNameTest = kvi::testing::SystemTest;

TEST_F(ComputerNameTest, NamesByCapacityAndSession) {
  struct Case {
    const char* system;
    uint32_t capacity;
    int result;
    const char* name;  // null: the buffer untouched
  };
  const Case cases[] = {
      {"computer=KANZLEI-03", 15, 0, nullptr},
      {"computer=KANZLEI-03", 16, 10, "KANZLEI-03"},
      {"computer=KANZLEI-03;remote=1;version=4.0;client=CLIENT", 16, 10, "KANZLEI-03"},
      {"computer=KANZLEI-03;remote=1;version=5.1;client=CLIENT-7", 16, 8, "CLIENT-7"},
      // A client name longer than the buffer: cut to the capacity less one, closed with a zero;
      // the count is that of the characters delivered (not the query's bytes with the zero).
      {"remote=1;version=5.2;client=ARBEITSPLATZ-BUCHHALTUNG", 16, 15, "ARBEITSPLATZ-BU"},
      {"remote=1;version=5.0;client=ARBEITSPLATZ-BUCHHALTUNG", 25, 24, "ARBEITSPLATZ-BUCHHALTUNG"},
      {"remote=1;version=5.0;client=ARBEITSPLATZ-BUCHHALTUNG", 24, 23, "ARBEITSPLATZ-BUCHHALTUN"},
      {"remote=1;version=5.1;client=PC7", 16, 3, "PC7"},
      {"remote=1;version=5.1;client=-", 16, 0, "unknown"},
  };
  for (const Case& c : cases) {
    kvi::ServiceScript::Instance().Clear();
    System(c.system);
    char buffer[40];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(KVI_GetComputerNameEx(buffer, c.capacity), c.result) << c.system << c.capacity;
    if (c.name) {
      EXPECT_STREQ(buffer, c.name) << c.system << c.capacity;
    } else {
      EXPECT_EQ(std::string(buffer, sizeof buffer), std::string(sizeof buffer, '#')) << c.system;
    }
    EXPECT_EQ(buffer[c.capacity], '#') << c.system << c.capacity;  // nothing past the capacity
  }
  EXPECT_EQ(KVI_GetComputerNameEx(nullptr, 16), 0);
  EXPECT_TRUE(Journal().empty());
}

TEST_F(ComputerNameTest, WithoutTheTerminalServerModule) {
  struct Case {
    const char* setting;
    const char* box;
  };
  const Case cases[] = {
      {"absent wtsapi32",
       "Box [Schwerwiegender Fehler] Wtsapi32 konnte nicht geladen werden. -> OK"},
      {"missing wtsapi32 WTSFreeMemory",
       "Box [Schwerwiegender Fehler] WTSQuerySessionInformation() oder WTSFreeMemory() konnte "
       "in der Wtsapi32.dll nicht gefunden werden. -> OK"},
      {"missing wtsapi32 WTSQuerySessionInformationA",
       "Box [Schwerwiegender Fehler] WTSQuerySessionInformation() oder WTSFreeMemory() konnte "
       "in der Wtsapi32.dll nicht gefunden werden. -> OK"},
  };
  for (const Case& c : cases) {
    kvi::ServiceScript::Instance().Clear();
    kvi::Journal::Instance().Clear();
    System("remote=1;version=5.1;client=CLIENT-7");
    kvi::ServiceScript::Instance().Set(c.setting, "");
    char buffer[16] = "unberührt";
    EXPECT_EQ(KVI_GetComputerNameEx(buffer, sizeof buffer), 0) << c.setting;
    EXPECT_STREQ(buffer, "unberührt") << c.setting;
    EXPECT_EQ(Journal(), std::vector<std::string>{c.box}) << c.setting;
  }
}

}  // namespace
