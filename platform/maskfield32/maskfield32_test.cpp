#include "maskfield32/maskfield32.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

struct Masks {
  CKVI_Window sheet{nullptr, nullptr, "Kostenblatt"};
  CKVI_Window entry{nullptr, &sheet, "Eingabe"};
  CKVI_Window detail{nullptr, &entry, "Detail"};
  Masks() {
    sheet.AddField(10, FieldKind::List);
    sheet.AddField(11, FieldKind::Text, 3).control->SetWindowText("EUR");
    entry.AddField(1, FieldKind::Text, 20);
    entry.AddField(2, FieldKind::Double, 15);
    entry.AddField(3, FieldKind::Long, 10);
    entry.AddField(4, FieldKind::Date, 10);
    entry.AddField(5, FieldKind::Byte, 1);
  }
};

TEST(CopyFromMask, CutsToTheBufferSizeIncludingTheTerminator) {
  Masks m;
  CopyToMask(&m.entry, 0, 1, 0, "Hebegebühren");
  struct Case {
    int size;
    const char* expected;
  } cases[] = {{1, ""}, {2, "H"}, {5, "Hebe"}, {13, "Hebegebühren"}, {40, "Hebegebühren"}};
  for (const Case& c : cases) {
    char buffer[41];
    std::memset(buffer, 'x', sizeof buffer);
    CopyFromMask(&m.entry, 0, 1, 0, c.size, buffer);
    EXPECT_STREQ(buffer, c.expected) << "size " << c.size;
  }
}

TEST(CopyToMask, ATextFieldKeepsAtMostItsLength) {
  Masks m;
  CopyToMask(&m.sheet, 0, 11, 0, "EURO");
  char buffer[10];
  CopyFromMask(&m.sheet, 0, 11, 0, sizeof buffer, buffer);
  EXPECT_STREQ(buffer, "EUR");
}

TEST(MaskLevels, ReachTheParentAndItsParent) {
  Masks m;
  char buffer[10];
  EXPECT_EQ(CopyFromMask(&m.detail, -2, 11, 0, sizeof buffer, buffer), 3);
  EXPECT_STREQ(buffer, "EUR");
  EXPECT_EQ(CopyFromMask(&m.entry, -2, 11, 0, sizeof buffer, buffer), -1);  // no such mask
  EXPECT_STREQ(buffer, "");
  TFELDINFO* info = nullptr;
  ASSERT_TRUE(GetFeldInfo(&m.entry, -1, 10, &info));
  EXPECT_NE(dynamic_cast<TListBox*>(info->control), nullptr);
  std::free(info);
  EXPECT_FALSE(GetFeldInfo(&m.entry, 0, 10, &info));
  EXPECT_EQ(info, nullptr);
}

TEST(TypedMoves, EachTypeCodeRoundTripsThroughItsField) {
  Masks m;
  double amount = 1234.5;
  int32_t handle = 0x10001;
  unsigned short day = 37256;
  unsigned char flag = 1;
  CopyValueToMask(&m.entry, 0, 2, KVI_TYPE_DOUBLE, &amount);
  CopyValueToMask(&m.entry, 0, 3, KVI_TYPE_LONG, &handle);
  CopyValueToMask(&m.entry, 0, 4, KVI_TYPE_DATE, &day);
  CopyValueToMask(&m.entry, 0, 5, KVI_TYPE_BYTE, &flag);
  double amountOut = 0;
  int32_t handleOut = 0;
  unsigned short dayOut = 0;
  unsigned char flagOut = 0;
  CopyMaskToValue(&m.entry, 0, 2, KVI_TYPE_DOUBLE, &amountOut);
  CopyMaskToValue(&m.entry, 0, 3, KVI_TYPE_LONG, &handleOut);
  CopyMaskToValue(&m.entry, 0, 4, KVI_TYPE_DATE, &dayOut);
  CopyMaskToValue(&m.entry, 0, 5, KVI_TYPE_BYTE, &flagOut);
  EXPECT_EQ(amountOut, 1234.5);
  EXPECT_EQ(handleOut, 0x10001);
  EXPECT_EQ(dayOut, 37256);
  EXPECT_EQ(flagOut, 1);
  char text[20];
  CopyFromMask(&m.entry, 0, 2, 0, sizeof text, text);
  EXPECT_STREQ(text, "1.234,50");
}

TEST(TypedMoves, ATextFieldIsReadAsANumber) {
  Masks m;
  CopyToMask(&m.entry, 0, 1, 0, "  1.000,25");
  double value = 0;
  CopyMaskToValue(&m.entry, 0, 1, KVI_TYPE_DOUBLE, &value);
  EXPECT_EQ(value, 1000.25);
  CopyToMask(&m.entry, 0, 1, 0, "42");
  int32_t number = 0;
  CopyMaskToValue(&m.entry, 0, 1, KVI_TYPE_LONG, &number);
  EXPECT_EQ(number, 42);
}

TEST(TypedMoves, UnknownTypeCodesAndMissingFieldsWriteNothing) {
  Masks m;
  double value = 7;
  EXPECT_EQ(CopyMaskToValue(&m.entry, 0, 2, 8, &value), -1);
  EXPECT_EQ(CopyMaskToValue(&m.entry, 0, 99, KVI_TYPE_DOUBLE, &value), -1);
  EXPECT_EQ(value, 7);
  EXPECT_EQ(CopyValueToMask(&m.entry, 0, 99, KVI_TYPE_DOUBLE, &value), -1);
}

TEST(FieldState, EnableClearDefaultButtonAndInput) {
  Masks m;
  FeldEnable(&m.entry, 2, 4, 0, 0);
  EXPECT_TRUE(m.entry.Field(1)->control->IsWindowEnabled());
  EXPECT_FALSE(m.entry.Field(2)->control->IsWindowEnabled());
  EXPECT_FALSE(m.entry.Field(4)->control->IsWindowEnabled());
  EXPECT_TRUE(m.entry.Field(5)->control->IsWindowEnabled());
  CopyToMask(&m.entry, 0, 1, 0, "Text");
  ClearInput(&m.entry, 1, 1, 0);
  EXPECT_EQ(m.entry.Field(1)->Text(), "");
  EXPECT_EQ(ChangeDefaultButton(&m.entry, 5), 0);
  EXPECT_EQ(m.entry.DefaultButton(), 5);
  KaViMaskEin(&m.entry, 1, "PROZSTO");
  ASSERT_EQ(m.entry.Inputs().size(), 1u);
  EXPECT_EQ(m.entry.Field(1)->Text(), "PROZSTO");
  EXPECT_EQ(FeldLength(&m.entry, 0, 1), 20);
  EXPECT_EQ(FeldLength(&m.entry, 0, 77), 0);
}

}  // namespace
