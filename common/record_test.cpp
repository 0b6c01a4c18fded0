#include "common/record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/record_access.h"
#include "isamdb/engine.h"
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
  for (char version : {'\0', '1', '6'})
    EXPECT_EQ(kvi::Record(nullptr, "", "", 1, "", version).VersionedName("D_GEBU_RVG"),
              "D_GEBU_RVG");
  EXPECT_EQ(kvi::Record(nullptr, "", "", 1, "", '2').VersionedName("D_GEBU_RVG"), "D_GEBU_RVG2");
  EXPECT_EQ(kvi::Record(nullptr, "", "", 1, "", '4').VersionedName("D_GEBU_RVG"), "D_GEBU_RVG4");
  EXPECT_EQ(kvi::Record(nullptr, "", "", 1, "", '5').VersionedName("D_GEBU_RVG"), "D_GEBU_RVG5");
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

// A record read wider than its definition: the bytes behind the record are zeros before and after
// a read and no fill reaches them, and the engine is handed the record's own length (or the
// caller's, for a buffer of its own).
TEST(Record, ReservedBytesBehindAShortRecordReadAsZeros) {
  kvi::testing::TestOffice office;
  CKVI_Window mask(office.Db());
  kvi::Record mahn(&mask, "MAHN", "MAHNSA", 0);
  const int laenge = mahn.Length();
  ASSERT_EQ(laenge, 136);
  mahn.Reserve(laenge + 8, mahn.KeyLength() + 4);
  mahn.Fill('x');
  EXPECT_EQ(mahn.Bytes(laenge - 1, 1), "x");
  EXPECT_EQ(mahn.Bytes(laenge, 8), std::string(8, '\0'));
  mahn.SetLong(0, 7);
  ASSERT_EQ(mahn.Insert(), ISAM_OK);
  EXPECT_EQ(mahn.LastLength(), laenge);

  kvi::Record gelesen(&mask, "MAHN", "MAHNSA", 0);
  gelesen.Reserve(laenge + 8);
  gelesen.SetKey(0, std::string("\x07\0\0\0", 4));
  ASSERT_EQ(gelesen.Read(ISAM_GET_EQUAL), ISAM_OK);
  EXPECT_EQ(gelesen.LastLength(), laenge);
  EXPECT_EQ(gelesen.Bytes(4, 3), "xxx");
  EXPECT_EQ(gelesen.Long(laenge), 0);
  EXPECT_EQ(gelesen.Double(laenge), 0.0);
  EXPECT_EQ(gelesen.Bytes(laenge + 8, 1), "");  // behind the reserve nothing is read

  // Another buffer of the caller, with this record's key: the engine takes the caller's length.
  std::string fremd(laenge, 'y');
  fremd.replace(0, 4, std::string("\x07\0\0\0", 4));
  EXPECT_EQ(gelesen.Operate(ISAM_UPDATE, fremd.data(), laenge), ISAM_OK);
  EXPECT_EQ(gelesen.Operate(ISAM_UPDATE, fremd.data(), laenge - 1), ISAM_INVALID_RECORD_LENGTH);
  ASSERT_EQ(gelesen.Read(ISAM_GET_EQUAL), ISAM_OK);
  EXPECT_EQ(gelesen.Bytes(4, 3), "yyy");
}

// A walk reads in one read snapshot that it begins and ends itself; inside a transaction it reads
// in that one. The key made from a record's fields finds the record again.
TEST(Record, WalkInOneSnapshot) {
  kvi::testing::TestOffice office;
  CKVI_Window mask(office.Db());
  isam::Engine& engine = office.Db()->Engine();
  kvi::Record mahn(&mask, "MAHN", "MAHNSA", 0);
  for (int32_t nummer : {3, 1, 2}) {
    mahn.Clear();
    mahn.SetLong(0, nummer);
    ASSERT_EQ(mahn.Insert(), ISAM_OK);
  }
  std::vector<int32_t> gelesen;
  {
    kvi::Durchlauf lauf(mahn, ISAM_GET_FIRST);
    for (; lauf.Gelesen(); lauf.Weiter()) {
      EXPECT_TRUE(engine.InSnapshot());
      gelesen.push_back(mahn.Long(0));
    }
    EXPECT_EQ(lauf.Status(), ISAM_END_OF_FILE);
    lauf.Beenden();
    EXPECT_FALSE(engine.InSnapshot());
    // After its end the walk's record writes again.
    EXPECT_EQ(lauf.Weiter(ISAM_GET_LAST), ISAM_OK);
    EXPECT_EQ(mahn.Update(), ISAM_OK);
  }
  EXPECT_EQ(gelesen, (std::vector<int32_t>{1, 2, 3}));

  {
    kvi::MaskenTransaktion schritt(&mask);
    kvi::Durchlauf lauf(mahn, ISAM_GET_LAST);
    EXPECT_EQ(lauf.Status(), ISAM_OK);
    EXPECT_FALSE(engine.InSnapshot());
    EXPECT_EQ(mahn.Delete(), ISAM_OK);  // the walk reads in the caller's transaction
    EXPECT_EQ(schritt.Abschliessen(), ISAM_OK);
  }

  kvi::Record wieder(&mask, "MAHN", "MAHNSA", 0);
  wieder.Clear();
  wieder.SetLong(0, 2);
  ASSERT_TRUE(wieder.KeyFromRecord());
  EXPECT_EQ(wieder.Read(ISAM_GET_EQUAL), ISAM_OK);
  EXPECT_EQ(wieder.Long(0), 2);
  EXPECT_FALSE(kvi::Record(&mask, "MAHN", "MAHNSA", 9).KeyFromRecord());
}

}  // namespace
