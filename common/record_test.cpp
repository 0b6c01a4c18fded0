#include "common/record.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A record without a database: the buffers have no length, so every access stays inside.
TEST(Record, WithoutTableEverythingStaysInside) {
  kvi::Record satz(nullptr, "", "", 1, "", '3');
  EXPECT_EQ(satz.Length(), 0);
  EXPECT_EQ(satz.Find("X"), kvi::Record::kNoBuffer);
  EXPECT_EQ(satz.Double(0), 0.0);
  EXPECT_EQ(satz.Long(2), 0);
  EXPECT_EQ(satz.Char(0), '\0');
  EXPECT_EQ(satz.Text(0, 3, true), "   ");
  EXPECT_EQ(satz.Text(0, 3), "");
  EXPECT_EQ(satz.Double("D_QUOTE1_RVG"), 0.0);
  EXPECT_EQ(satz.Text("D_KUERZ_RVG"), "");
  EXPECT_EQ(satz.VersionedName("D_QUOTE1_RVG"), "D_QUOTE1_RVG3");
  TRECORDFIELD f{};
  EXPECT_FALSE(satz.FieldByName("D_QUOTE1_RVG", f));
  satz.SetDouble(0, 1.5);
  satz.Overwrite("D_X", "abc");
  EXPECT_EQ(satz.Bytes(0, 1), "");
}

TEST(Record, VersionedNames) {
  for (char version : {'\0', '1', '5'})
    EXPECT_EQ(kvi::Record(nullptr, "", "", 1, "", version).VersionedName("D_GEBU_RVG"),
              "D_GEBU_RVG");
  EXPECT_EQ(kvi::Record(nullptr, "", "", 1, "", '2').VersionedName("D_GEBU_RVG"), "D_GEBU_RVG2");
  EXPECT_EQ(kvi::Record(nullptr, "", "", 1, "", '4').VersionedName("D_GEBU_RVG"), "D_GEBU_RVG4");
}

}  // namespace
