#include <gtest/gtest.h>

#include <string>

#include "officecore3/testing.h"

namespace {

using kvi::testing::TestOffice;

// The form whose text stays the library's: each field keeps its own text, a later read of
// another field leaves it alone, and a field the office lacks gives an empty text, never null.
TEST(OfficeStringValue, TheTextStaysTheLibrarys) {
  TestOffice office("table BUERO\nD_OF_TB_BASIS=1 D_OF_EB_HONPFAD=\"C:\\Export Dir\\\"\n");
  const char* basis = nullptr;
  const char* folder = nullptr;
  ASSERT_EQ(KVI_GetOfficeStringValue(office.Db(), "D_OF_TB_BASIS", &basis, 0), ISAM_OK);
  ASSERT_EQ(KVI_GetOfficeStringValue(nullptr, "D_OF_EB_HONPFAD", &folder, 0), ISAM_OK);
  EXPECT_STREQ(basis, "1");
  EXPECT_STREQ(folder, "C:\\Export Dir\\");

  const char* missing = nullptr;
  EXPECT_EQ(KVI_GetOfficeStringValue(nullptr, "D_OF_NOSUCH", &missing, 0), ISAM_UNKNOWN_NAME);
  ASSERT_NE(missing, nullptr);
  EXPECT_STREQ(missing, "");
  EXPECT_STREQ(basis, "1");

  office.Load("table BUERO\nD_OF_TB_BASIS=2\n");
  ASSERT_EQ(KVI_GetOfficeStringValue(nullptr, "D_OF_TB_BASIS", &basis, 0), ISAM_OK);
  EXPECT_STREQ(basis, "2");
}

}  // namespace
