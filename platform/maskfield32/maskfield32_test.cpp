/*
 * Checks the moves between mask fields and memory on a chain of three masks, each opened by the
 * one before. Every test builds its own chain, so no field value, enabled state or recorded input
 * carries over to the next. Values go in through the calls under test or directly into a field,
 * and are then read back through a call or from the field itself. Failing calls are checked for
 * their result and, in several places, for leaving the target untouched.
 */
#include "maskfield32/maskfield32.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "maskfield32/typed_field.h"

namespace {

// Members are built in the order of declaration and destroyed in reverse, so each mask's parent
// exists before it and outlives it. The masks use separate field numbers, and detail starts with
// no fields, so a hit at the wrong level shows up.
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
    // Size 13 is twelve characters plus the terminator, which requires "ü" to be stored as a
    // single byte. Size 1 leaves room for the terminator alone.
    int size;
    const char* expected;
  } cases[] = {{1, ""}, {2, "H"}, {5, "Hebe"}, {13, "Hebegebühren"}, {40, "Hebegebühren"}};
  for (const Case& c : cases) {
    char buffer[41];
    // Filled with a visible character so that a forgotten terminator cannot be hidden by a zero
    // already in the buffer.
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
  // The buffer still held "EUR" from the call before, so this proves that a failed lookup empties
  // it.
  EXPECT_STREQ(buffer, "");
  TFELDINFO* info = nullptr;
  ASSERT_TRUE(GetFeldInfo(&m.entry, -1, 10, &info));
  EXPECT_NE(dynamic_cast<TListBox*>(info->control), nullptr);
  std::free(info);
  // Field 10 belongs to the sheet, and level 0 does not search the parents. The pointer still
  // holds the freed block's address here, so the null check below shows that the call itself
  // resets it.
  EXPECT_FALSE(GetFeldInfo(&m.entry, 0, 10, &info));
  EXPECT_EQ(info, nullptr);
}

// A field reports the code of the value it holds, which typed fields carry beside their type.
TEST(FeldWertTyp, TheValueTypeOfTheField) {
  Masks m;
  // Text field 1, byte field 5 and the missing field 9 all report 0, each for its own reason.
  const struct {
    int field;
    unsigned short expected;
  } cases[] = {{1, 0}, {2, KVI_TYPE_DOUBLE}, {3, KVI_TYPE_LONG}, {4, KVI_TYPE_DATE}, {5, 0},
               {9, 0}};
  for (const auto& c : cases) EXPECT_EQ(FeldWertTyp(&m.entry, 0, c.field), c.expected) << c.field;
  EXPECT_EQ(FeldWertTyp(&m.detail, -1, 4), KVI_TYPE_DATE);
}

// Every field call takes a level: -1 the mask that opened the calling mask, -2 that mask's
// parent. The detail mask reaches the entry mask's fields at -1 and the sheet's at -2; a level
// above the top mask reaches nothing and changes nothing.
TEST(MaskLevels, EveryFieldCallReachesItsLevel) {
  Masks m;
  m.entry.AddField(6, FieldKind::Text, 10);
  struct Case {
    int level;
    CKVI_Window* target;
  };
  // The same numbers are added to each mask in turn, from detail upwards. By level -1 the detail
  // mask has a field 30 too, so a call that ignored the level would still succeed; reading through
  // the target mask reveals the mix-up.
  for (const Case& c : {Case{0, &m.detail}, Case{-1, &m.entry}, Case{-2, &m.sheet}}) {
    CKVI_Window& t = *c.target;
    t.AddField(30, FieldKind::Text, 10);
    t.AddField(31, FieldKind::Double, 15);
    t.AddField(32, FieldKind::Long, 10);
    EXPECT_EQ(CopyToMask(&m.detail, c.level, 30, 0, "Ebene"), 0) << c.level;
    EXPECT_EQ(t.Field(30)->Text(), "Ebene") << c.level;
    char text[20];
    EXPECT_EQ(CopyFromMask(&m.detail, c.level, 30, 0, sizeof text, text), 5) << c.level;
    double amount = 12.5;
    EXPECT_EQ(CopyValueToMask(&m.detail, c.level, 31, KVI_TYPE_DOUBLE, &amount), 0);
    EXPECT_EQ(t.Field(31)->doubleValue, 12.5) << c.level;
    int32_t number = 0;
    // Set directly in the field, so the check covers the read alone and does not depend on
    // CopyValueToMask.
    t.Field(32)->longValue = 77;
    EXPECT_EQ(CopyMaskToValue(&m.detail, c.level, 32, KVI_TYPE_LONG, &number), 0);
    EXPECT_EQ(number, 77) << c.level;
    EXPECT_EQ(FeldLength(&m.detail, c.level, 30), 10) << c.level;
    // The range ends at 31, so field 32 acts as the neighbour that must stay enabled.
    EXPECT_EQ(FeldEnable(&m.detail, 30, 31, c.level, 0), 0);
    EXPECT_FALSE(t.Field(30)->control->IsWindowEnabled()) << c.level;
    EXPECT_FALSE(t.Field(31)->control->IsWindowEnabled()) << c.level;
    EXPECT_TRUE(t.Field(32)->control->IsWindowEnabled()) << c.level;
    EXPECT_EQ(ClearInput(&m.detail, 30, 31, c.level), 0);
    EXPECT_EQ(t.Field(30)->Text(), "") << c.level;
    EXPECT_EQ(t.Field(31)->doubleValue, 0) << c.level;
    EXPECT_EQ(t.Field(32)->longValue, 77) << c.level;  // outside the range
    TFELDINFO* info = nullptr;
    EXPECT_TRUE(GetFeldInfo(&m.detail, c.level, 30, &info)) << c.level;
    // If the call had failed, the pointer would be null, which free accepts.
    std::free(info);
  }
  // The other masks of the chain keep their fields untouched: field 6 lives in the entry mask
  // only.
  EXPECT_EQ(CopyToMask(&m.detail, 0, 6, 0, "x"), -1);
  EXPECT_EQ(CopyToMask(&m.detail, -2, 6, 0, "x"), -1);
  EXPECT_EQ(m.entry.Field(6)->Text(), "");

  // Above the top mask.
  char text[8] = "keep";
  // Serves as source for the write and as destination for the read, so its unchanged value
  // afterwards shows that the failed read stored nothing.
  double amount = 1;
  EXPECT_EQ(CopyFromMask(&m.detail, -3, 11, 0, sizeof text, text), -1);
  EXPECT_EQ(CopyToMask(&m.detail, -3, 11, 0, "x"), -1);
  EXPECT_EQ(CopyValueToMask(&m.detail, -3, 11, KVI_TYPE_DOUBLE, &amount), -1);
  EXPECT_EQ(CopyMaskToValue(&m.detail, -3, 11, KVI_TYPE_DOUBLE, &amount), -1);
  EXPECT_EQ(amount, 1);
  EXPECT_EQ(FeldEnable(&m.detail, 11, 11, -3, 0), -1);
  EXPECT_EQ(ClearInput(&m.detail, 11, 11, -3), -1);
  // Field 11 does exist in the sheet, so a level wrongly stopped at the top mask would have
  // changed its text or disabled it.
  EXPECT_EQ(m.sheet.Field(11)->Text(), "EUR");
  EXPECT_TRUE(m.sheet.Field(11)->control->IsWindowEnabled());
}

TEST(TypedMoves, EachTypeCodeRoundTripsThroughItsField) {
  Masks m;
  double amount = 1234.5;
  // Needs more than 16 bits: a move narrowed to a short would bring back 1.
  int32_t handle = 0x10001;
  // Lies above 32767, so passing through a signed 16-bit value would turn it into -28280.
  unsigned short day = 37256;
  unsigned char flag = 1;
  CopyValueToMask(&m.entry, 0, 2, KVI_TYPE_DOUBLE, &amount);
  CopyValueToMask(&m.entry, 0, 3, KVI_TYPE_LONG, &handle);
  CopyValueToMask(&m.entry, 0, 4, KVI_TYPE_DATE, &day);
  CopyValueToMask(&m.entry, 0, 5, KVI_TYPE_BYTE, &flag);
  // The outputs start at zero, which differs from each expected value, so a read that writes
  // nothing cannot pass.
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
  // The typed value is also shown as text, with a point between thousands and a comma before the
  // decimals.
  EXPECT_STREQ(text, "1.234,50");
}

TEST(TypedMoves, ATextFieldIsReadAsANumber) {
  Masks m;
  // Covers leading blanks, a thousands point and a decimal comma in one text.
  CopyToMask(&m.entry, 0, 1, 0, "  1.000,25");
  double value = 0;
  CopyMaskToValue(&m.entry, 0, 1, KVI_TYPE_DOUBLE, &value);
  EXPECT_EQ(value, 1000.25);
  CopyToMask(&m.entry, 0, 1, 0, "42");
  int32_t number = 0;
  // A long read from a text field goes through atol, not the decimal parser used above, so the
  // sample is plain digits.
  CopyMaskToValue(&m.entry, 0, 1, KVI_TYPE_LONG, &number);
  EXPECT_EQ(number, 42);
}

// A double field shows its value whole, whatever its size and number of decimals; so does a
// text field that takes a double.
TEST(TypedMoves, AnyDoubleIsShownWhole) {
  Masks m;
  m.entry.Field(2)->decimals = 80;
  double value = 1e50;
  CopyValueToMask(&m.entry, 0, 2, KVI_TYPE_DOUBLE, &value);
  std::string shown = m.entry.Field(2)->control->GetWindowText();
  // Only the leading digits are compared: the double nearest to 1e50 is not exactly a one followed
  // by fifty zeros, so later digits differ.
  EXPECT_EQ(shown.substr(0, 12), "100.000.000.");
  EXPECT_EQ(shown.size(), 67u + 1 + 80);  // 51 digits with 16 points, the comma, 80 decimals
  CopyValueToMask(&m.entry, 0, 1, KVI_TYPE_DOUBLE, &value);
  char text[32] = {};
  CopyFromMask(&m.entry, 0, 1, 0, sizeof text, text);
  // Fifteen digits and five points make the 20 characters. The buffer has room for 31, so the cut
  // comes from the field's length and not from the copy.
  EXPECT_STREQ(text, "100.000.000.000.000.");  // cut to the text field's 20 characters
}

TEST(TypedMoves, UnknownTypeCodesAndMissingFieldsWriteNothing) {
  Masks m;
  double value = 7;
  // Field 2 exists, so the unknown code alone causes the failure; the next call pairs a valid code
  // with a missing field.
  EXPECT_EQ(CopyMaskToValue(&m.entry, 0, 2, 8, &value), -1);
  EXPECT_EQ(CopyMaskToValue(&m.entry, 0, 99, KVI_TYPE_DOUBLE, &value), -1);
  EXPECT_EQ(value, 7);
  EXPECT_EQ(CopyValueToMask(&m.entry, 0, 99, KVI_TYPE_DOUBLE, &value), -1);
}

TEST(FieldState, EnableClearDefaultButtonAndInput) {
  Masks m;
  // Fields 1 and 5 lie just outside the range and show that both ends are respected.
  FeldEnable(&m.entry, 2, 4, 0, 0);
  EXPECT_TRUE(m.entry.Field(1)->control->IsWindowEnabled());
  EXPECT_FALSE(m.entry.Field(2)->control->IsWindowEnabled());
  EXPECT_FALSE(m.entry.Field(4)->control->IsWindowEnabled());
  EXPECT_TRUE(m.entry.Field(5)->control->IsWindowEnabled());
  CopyToMask(&m.entry, 0, 1, 0, "Text");
  ClearInput(&m.entry, 1, 1, 0);
  EXPECT_EQ(m.entry.Field(1)->Text(), "");
  // Field 5 is a byte field: the call asks only that the number exists in the mask.
  EXPECT_EQ(ChangeDefaultButton(&m.entry, 5), 0);
  EXPECT_EQ(m.entry.DefaultButton(), 5);
  EXPECT_EQ(ChangeDefaultButton(&m.entry, 99), -1);  // no such button: the default stays
  EXPECT_EQ(m.entry.DefaultButton(), 5);
  FeldEnable(&m.entry, 1, 5, 0, 1);  // enabling again
  EXPECT_TRUE(m.entry.Field(2)->control->IsWindowEnabled());
  KaViMaskEin(&m.entry, 1, "PROZSTO");
  // CopyToMask wrote to the same field earlier without recording anything, so the single entry
  // comes from KaViMaskEin.
  ASSERT_EQ(m.entry.Inputs().size(), 1u);
  EXPECT_EQ(m.entry.Field(1)->Text(), "PROZSTO");
  EXPECT_EQ(FeldLength(&m.entry, 0, 1), 20);
  EXPECT_EQ(FeldLength(&m.entry, 0, 77), 0);
}

}  // namespace
