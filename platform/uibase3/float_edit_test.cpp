/*
 * Checks the number edit in both directions: typed text read as a double, and doubles shown as
 * text with a decimal comma. Each test builds its own edit without a parent, with two decimals and
 * a range from 0 to 99999999.99, so no state passes between them.
 */
#include "uibase3/float_edit.h"

#include <gtest/gtest.h>

namespace {

TEST(FloatEdit, TypedTextReadsAsAValueWithinTheRange) {
  struct Case {
    const char* typed;
    const char* shown;
    double value;
  };
  // The default of 7 lies apart from the limits, which tells the cases apart: an empty text reads
  // as 0, while only the text that is no number gives 7.
  const Case cases[] = {
      {"12.000,50", "12.000,50", 12000.50},
      {"12000,555", "12000,555", 12000.56},  // rounded to the decimals
      {"", "", 0},
      {"-5", "-5", 0},                                       // below the minimum
      {"1234567890123456", "123456789012345", 99999999.99},  // cut to 15, above the maximum
      {"zwölf", "zwölf", 7},                                 // no number: the default
  };
  for (const Case& c : cases) {
    // The amount edit of the value dialog with a default of 7.
    CKVI_Float edit(nullptr, 104, 2, false, 0, 99999999.99, 7, 0, 15);
    EXPECT_TRUE(edit.Type(c.typed));
    EXPECT_EQ(edit.GetWindowText(), c.shown);
    // No case expects -1, so a call that leaves the buffer unwritten fails.
    double value = -1;
    edit.KVI_MoveFieldToFloatBuff(&value);
    EXPECT_DOUBLE_EQ(value, c.value) << c.typed;
  }
}

TEST(FloatEdit, ShowsValuesWithItsDecimals) {
  CKVI_Float edit(nullptr, 104, 2, false, 0, 99999999.99, 7, 0, 15);
  EXPECT_EQ(edit.GetWindowText(), "7,00");  // the default
  // Emptied first, so the "7,00" below must come from CreateFromTemplate and not from the
  // constructor.
  edit.SetText("");
  edit.CreateFromTemplate({104, TControlKind::Edit, ""});
  EXPECT_EQ(edit.GetWindowText(), "7,00");
  edit.KVI_MoveFloatToField(10000);
  EXPECT_EQ(edit.GetWindowText(), "10.000,00");
  edit.KVI_MoveFloatToField(2.675);
  EXPECT_EQ(edit.GetWindowText(), "2,68");
  double value = 0;
  edit.KVI_MoveFieldToFloatBuff(&value);
  EXPECT_DOUBLE_EQ(value, 2.68);
}

TEST(FloatEdit, StateZeroMakesItReadOnly) {
  CKVI_Float edit(nullptr, 119, 2, false, 0, 99999999.99, 0, 0, 15);
  edit.KVI_SetFloatState(0);
  EXPECT_TRUE(edit.IsReadOnly());
  EXPECT_FALSE(edit.Type("5"));
  EXPECT_EQ(edit.GetWindowText(), "0,00");
  edit.KVI_SetFloatState(1);
  EXPECT_FALSE(edit.IsReadOnly());
  EXPECT_TRUE(edit.Type("5"));
  EXPECT_EQ(edit.States(), (std::vector<int>{0, 1}));
}

}  // namespace
