#include "common/record.h"

#include <gtest/gtest.h>

#include <cstring>

#include "maskwin3/maskwin3.h"
#include "officecore3/testing.h"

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

// A cleared record with its integer fields zeroed: blanks in the texts, zero bytes in the
// integers and the automatic number, 0.0 in the doubles, day numbers left blank; and the key
// prefix of a record kind (none for a definition without kind or an unknown one).
TEST(Record, IntegerFieldsZeroedAndKeyPrefix) {
  kvi::testing::TestOffice office;
  CKVI_Window mask(office.Db());
  kvi::Record mahn(&mask, "MAHN", "MAHNSA", 0);
  mahn.Clear();
  mahn.ZeroIntegerFields();
  EXPECT_EQ(mahn.Bytes(0, 4), std::string(4, '\0'));    // D_MANR, automatic
  EXPECT_EQ(mahn.Bytes(4, 3), "   ");                   // D_MAADR, D_MASTUF
  EXPECT_EQ(mahn.Bytes(7, 2), "  ");                    // D_VORDAT, a day number
  EXPECT_EQ(mahn.Bytes(64, 4), std::string(4, '\0'));   // D_BETNR
  EXPECT_EQ(mahn.Bytes(104, 1), std::string(1, '\0'));  // D_ZUKENN
  EXPECT_EQ(mahn.Bytes(106, 2), std::string(2, '\0'));  // D_MAUSTSA
  EXPECT_EQ(mahn.Double(96), 0.0);
  EXPECT_EQ(mahn.Bytes(108, 15), std::string(15, ' '));  // D_SOFFBTR, a text

  EXPECT_EQ(kvi::Record(&mask, "REFRAE", "RAE", 0).KeyPrefix(), "!!RAE!!");
  EXPECT_EQ(kvi::Record(&mask, "REFRAE", "RERA", 0).KeyPrefix(), "!R!");
  EXPECT_EQ(kvi::Record(&mask, "MAHN", "MAHNSA", 0).KeyPrefix(), "");
  EXPECT_EQ(kvi::Record(&mask, "REFRAE", "NIRGENDS", 0).KeyPrefix(), "");
}

}  // namespace
