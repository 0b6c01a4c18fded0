/*
 * Tests the mapping from version bits to codes directly, and the export only where sysutil32 or
 * its function can not be had.
 */
#include "setuputil32/version/system_version.h"

#include <gtest/gtest.h>

#include "setuputil32/exports.h"
#include "sheetcore/setup/setup_testing.h"

namespace {

TEST(ISGetSystemVersion, CodesOfTheVersionBits) {
  struct Case {
    uint32_t bits;
    int code;
  };
  // 0x18000 holds both 0x8000 and 0x10000; the table is searched from its lowest bit, so code 1
  // wins. 0x1000008 holds no listed bit and gives 4.
  const Case cases[] = {
      {0x8000, 1},   {0x10000, 2},  {0x20000, 3},        {0x40000, 4},
      {0x80000, 5},  {0x100000, 6}, {0x200000, 7},       {0x400000, 8},
      {0x800000, 9}, {0x800002, 9}, {0x1000008, 4},  // version 5.2 and later
      {0, 4},        {0x18000, 1},  {0x200000 | 0x4, 7},
  };
  for (const Case& c : cases) EXPECT_EQ(kvi::setup::VersionsCode(c.bits), c.code) << c.bits;
}

TEST(ISGetSystemVersion, StaysFourWithoutTheLibraryOrItsFunction) {
  kvi::testing::SetupDesk desk;
  for (const char* setting : {"absent sysutil32", "missing sysutil32 KVI_GetSystemVersionEx"}) {
    kvi::ServiceScript::Instance().Set(setting, "");
    int code = 0;
    EXPECT_EQ(ISGetSystemVersion(&code), 0);
    EXPECT_EQ(code, 4) << setting;
    // Taken back so that the next setting acts alone.
    kvi::ServiceScript::Instance().Unset(setting);
  }
  EXPECT_EQ(ISGetSystemVersion(nullptr), -1);
}

}  // namespace
