// Transfer definitions: mask fields moved into a record buffer and back at the dictionary's
// offsets and types.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "maskwin3/maskwin3.h"
#include "officecore3/testing.h"

namespace {

// A posting of MAND3: account (int 0-3), date (day 4-5), amount (double 22), text (20 at 66).
struct Maske {
  kvi::testing::TestOffice office;
  CKVI_Window mask{office.Db()};
  Maske() {
    mask.AddField(1, FieldKind::Long);
    mask.AddField(2, FieldKind::Date);
    mask.AddField(3, FieldKind::Double);
    mask.AddField(4, FieldKind::Text, 30);
    mask.AddField(5, FieldKind::Text, 10);
    mask.AddTransferDefinition({"BUCHUNG",
                                "MAND3",
                                "MAND3SA",
                                {{1, "D_KTONR"},
                                 {2, "D_BELDAT"},
                                 {3, "D_BSTFRA"},
                                 {4, "D_TEXT"},
                                 {5, "D_BSTFRA2"},   // a text field into a double
                                 {9, "D_BUCHSYMB"},  // a field the mask lacks
                                 {1, "D_KEINFELD"}}});
  }
};

TEST(Transfer, NamesTableAndRecordDefinition) {
  Maske m;
  char table[12] = "x";
  char record[33] = "x";
  EXPECT_TRUE(CKVI_Rdm_KalvintaWnd::KVI_GetUebDe(&m.mask, "BUCHUNG", table, record));
  EXPECT_STREQ(table, "MAND3");
  EXPECT_STREQ(record, "MAND3SA");
  EXPECT_FALSE(CKVI_Rdm_KalvintaWnd::KVI_GetUebDe(&m.mask, "buchung", table, record));
  EXPECT_STREQ(table, "");
  EXPECT_FALSE(CKVI_Rdm_KalvintaWnd::KVI_GetUebDe(nullptr, "BUCHUNG", table, record));
}

// Into the record: each field at its offset and type, every other byte as it was; and back.
TEST(Transfer, MovesTheBoundFieldsOnly) {
  Maske m;
  m.mask.Field(1)->longValue = 4711;
  m.mask.Field(2)->dateValue = 45000;
  m.mask.Field(3)->doubleValue = -12.5;
  m.mask.Field(4)->control->SetWindowText("Miete Mai");
  m.mask.Field(5)->control->SetWindowText("1.234,50");
  std::vector<unsigned char> record(128, 0xAB);
  ASSERT_EQ(KVI_ueb_ed(&m.mask, "BUCHUNG", record.data()), 0);

  int32_t konto;
  uint16_t tag;
  double betrag, betrag2;
  std::memcpy(&konto, &record[0], 4);
  std::memcpy(&tag, &record[4], 2);
  std::memcpy(&betrag, &record[22], 8);
  std::memcpy(&betrag2, &record[30], 8);
  EXPECT_EQ(konto, 4711);
  EXPECT_EQ(tag, 45000);
  EXPECT_EQ(betrag, -12.5);
  EXPECT_EQ(betrag2, 1234.5);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(&record[66]), 20), "Miete Mai           ");
  for (int i : {6, 7, 8, 10, 21, 38, 65, 86, 127}) EXPECT_EQ(record[i], 0xAB) << i;

  Maske zurueck;
  ASSERT_EQ(KVI_ueb_de(&zurueck.mask, "BUCHUNG", record.data()), 0);
  EXPECT_EQ(zurueck.mask.Field(1)->longValue, 4711);
  EXPECT_EQ(zurueck.mask.Field(2)->dateValue, 45000);
  EXPECT_EQ(zurueck.mask.Field(3)->doubleValue, -12.5);
  EXPECT_EQ(zurueck.mask.Field(3)->Text(), "-12,50");
  EXPECT_EQ(zurueck.mask.Field(4)->Text(), "Miete Mai");
  EXPECT_EQ(zurueck.mask.Field(5)->Text(), "1.234,50");

  EXPECT_EQ(KVI_ueb_ed(&m.mask, "FEHLT", record.data()), -1);
  EXPECT_EQ(KVI_ueb_de(&m.mask, "FEHLT", record.data()), -1);
}

}  // namespace
