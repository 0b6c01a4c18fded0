// The version bit set over scripted systems: every version of the table, the product bits from
// the extended record and from the registry's "ProductType", and no record at all.
#include "sysutil32/version/system_version.h"

#include "sysutil32/exports.h"
#include "sysutil32/testing/system_testing.h"

namespace {

using VersionTest = kvi::testing::SystemTest;

TEST_F(VersionTest, TheBitSetOfScriptedSystems) {
  struct Case {
    const char* system;
    const char* productType;  // the registry's value, or null
    uint32_t bits;
  };
  const Case cases[] = {
      {"platform=1;version=4.0;service= ", nullptr, 0x8000},
      {"platform=1;version=4.0;service= C", nullptr, 0x10000},
      {"platform=1;version=4.10;service= ", nullptr, 0x20000},
      {"platform=1;version=4.10;service= A", nullptr, 0x40000},  // Windows 98 second edition
      {"platform=1;version=4.90", nullptr, 0x80000},
      {"platform=1;version=3.95", nullptr, 0},
      {"platform=2;version=3.51;records=plain", "WINNT", 0x100000 | 0x2},
      {"platform=2;version=4.0;records=plain", "LanmanNT", 0x200000},  // neither: no product bit
      {"platform=2;version=4.0;records=plain", "servernt", 0x200000 | 0x4},
      {"platform=2;version=4.0;records=plain", nullptr, 0x200000},
      {"platform=2;version=5.0;producttype=1", nullptr, 0x400000 | 0x2},
      {"platform=2;version=5.1;producttype=1;suite=0x100", nullptr, 0x800000 | 0x2},  // XP Pro
      {"platform=2;version=5.1;producttype=1;suite=0x200", nullptr, 0x800000 | 0x1},  // XP Home
      {"platform=2;version=5.2;producttype=3;suite=0x2", nullptr, 0x1000000 | 0x8},
      {"platform=2;version=5.2;producttype=3;suite=0x82", nullptr, 0x1000000 | 0x10},
      {"platform=2;version=5.2;producttype=2;suite=0x400", nullptr, 0x1000000 | 0x4 | 0x20},
      {"platform=2;version=5.0;producttype=3;suite=0", nullptr, 0x400000 | 0x4},
      {"platform=2;version=6.1;producttype=1", nullptr, 0x2},  // only product bits
      {"platform=2;version=5.1;records=none", nullptr, 0},
      {"platform=3;version=5.1", nullptr, 0},
  };
  for (const Case& c : cases) {
    kvi::ServiceScript::Instance().Clear();
    System(c.system);
    root_.Put("registry.txt",
              c.productType
                  ? std::string("[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\"
                                "ProductOptions]\r\n\"ProductType\"=sz:") +
                        c.productType + "\r\n"
                  : std::string());
    EXPECT_EQ(KVI_GetSystemVersionEx(), c.bits)
        << c.system << " " << (c.productType ? c.productType : "");
  }
}

}  // namespace
