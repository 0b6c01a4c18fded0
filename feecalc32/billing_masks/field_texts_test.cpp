/*
 * Drives the field-text modes through the exported KaViKorListenFuellen, whose argument string
 * holds the mode number and then the mode's items, mostly field numbers. A test puts its fields on
 * a new mask, writes the inputs, calls the mode and compares what the fields hold afterwards. The
 * table tests take a new mask for each case, while the "Once" tests repeat the call on one mask,
 * because the result of the earlier call is their input.
 */
#include "feecalc32/billing_masks/field_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/exports.h"
#include "maskwin3/maskwin3.h"

using namespace kvi;

namespace {

// A mask with text fields 1 to 5 of 60 characters.
struct TextMaske {
  CKVI_Window mask{nullptr, nullptr, "Rechnung"};
  TextMaske() {
    // Some tests add one of these numbers again as a Double or Long field before they write to it,
    // and count on the new kind.
    for (int f = 1; f <= 5; ++f) mask.AddField(f, FieldKind::Text, 60);
  }
  // The limit of 100 lies above the 60 characters of a field, so trailing blanks take part in the
  // comparison too.
  std::string Text(int f) { return ReadText(&mask, 0, f, 100); }
};

TEST(KaViKorListenFuellen, Mode3AppendsTheDmAmount) {
  // 45 characters and the 11 of " (12,50 DM)" make 56. That would fit the field's 60, yet the
  // amount is expected on the next line, so the mode's own line limit is lower.
  const std::string lang(45, 'x');
  struct Case {
    const char* name;
    std::vector<std::string> zeilen, erwartet;
    double betrag;
  };
  const std::vector<Case> cases = {
      {"behind the last used line",
       {"Gebühr", "Auslagen", ""},
       {"Gebühr", "Auslagen (12,50 DM)", ""},
       12.5},
      {"too long: the next line, without its blank",
       {lang, "", ""},
       {lang, "(12,50 DM)", ""},
       12.5},
      {"the third line full: nothing", {"a", "b", lang}, {"a", "b", lang}, 12.5},
      {"all empty: the first line", {"", "", ""}, {"(1.234,50 DM)", "", ""}, 1234.5},
  };
  for (const Case& c : cases) {
    TextMaske m;
    m.mask.AddField(4, FieldKind::Double);
    for (int f = 0; f < 3; ++f) WriteText(&m.mask, 0, f + 1, c.zeilen[f]);
    WriteDouble(&m.mask, 0, 4, c.betrag);
    EXPECT_EQ(KaViKorListenFuellen(&m.mask, 0, "3,1,2,3,4"), 0) << c.name;
    for (int f = 0; f < 3; ++f) EXPECT_EQ(m.Text(f + 1), c.erwartet[f]) << c.name << " " << f;
  }
}

// Called again, or again with another amount, the DM amount stands once behind the position
// text, at the place where the amount of this call fits; a text that only ends like a DM amount
// keeps its ending.
TEST(KaViKorListenFuellen, Mode3AppendsTheDmAmountOnce) {
  const std::string lang(45, 'x');
  // These 38 characters make 48 with " (5,00 DM)" and 53 with " (12.345,00 DM)"; the larger amount
  // is expected on the next line, with nothing left of the smaller one.
  const std::string mittel(38, 'y');
  struct Case {
    const char* name;
    std::vector<std::string> zeilen;
    std::vector<double> betraege;  // one call each
    std::vector<std::string> erwartet;
  };
  // In "all empty" the line consists of the amount alone. The old amount has to count as absent
  // when the place is chosen, or the second call would find a used line and append to it.
  const std::vector<Case> cases = {
      {"again", {"Gebühr", "Auslagen", ""}, {12.5, 12.5}, {"Gebühr", "Auslagen (12,50 DM)", ""}},
      {"another amount",
       {"Gebühr", "Auslagen", ""},
       {12.5, 1234.5},
       {"Gebühr", "Auslagen (1.234,50 DM)", ""}},
      {"again on a line of its own", {lang, "", ""}, {12.5, 12.5}, {lang, "(12,50 DM)", ""}},
      {"all empty, three times", {"", "", ""}, {-3, -3, -3}, {"(-3,00 DM)", "", ""}},
      {"a longer amount moves to the next line",
       {mittel, "", ""},
       {5, 12345},
       {mittel, "(12.345,00 DM)", ""}},
      {"a text that only ends like it",
       {"Gebühr (Nr. 2 DM)", "", ""},
       {5},
       {"Gebühr (Nr. 2 DM) (5,00 DM)", "", ""}},
  };
  for (const Case& c : cases) {
    TextMaske m;
    m.mask.AddField(4, FieldKind::Double);
    for (int f = 0; f < 3; ++f) WriteText(&m.mask, 0, f + 1, c.zeilen[f]);
    for (const double betrag : c.betraege) {
      WriteDouble(&m.mask, 0, 4, betrag);
      EXPECT_EQ(KaViKorListenFuellen(&m.mask, 0, "3,1,2,3,4"), 0) << c.name;
    }
    for (int f = 0; f < 3; ++f) EXPECT_EQ(m.Text(f + 1), c.erwartet[f]) << c.name << " " << f;
  }
}

TEST(KaViKorListenFuellen, Mode7SplitsARegionText) {
  struct Case {
    const char* text;
    const char* region;
    double prozent;
  };
  const std::vector<Case> cases = {
      {"WEST", "WEST", 0}, {"OST 80%", "OST", 80}, {"OST 9%", "OST", 9}, {"", "", 0}};
  for (const Case& c : cases) {
    TextMaske m;
    m.mask.AddField(3, FieldKind::Double);
    WriteText(&m.mask, 0, 1, c.text);
    EXPECT_EQ(KaViKorListenFuellen(&m.mask, 0, "7,1,2,3"), 0);
    EXPECT_EQ(m.Text(2), c.region) << c.text;
    EXPECT_EQ(ReadDouble(&m.mask, 0, 3), c.prozent) << c.text;
  }
}

TEST(KaViKorListenFuellen, Mode11MovesTextsBetweenComboBoxesAndFields) {
  TextMaske m;
  m.mask.AddField(10, FieldKind::Combo);
  m.mask.AddField(11, FieldKind::Combo);
  FieldInfo(&m.mask, 0, 10).Combo()->SetText("RVG 2021");
  FieldInfo(&m.mask, 0, 11).Combo()->SetText("EUR");
  // Combo field 12 is missing and skipped.
  EXPECT_EQ(KaViKorListenFuellen(&m.mask, 0, "11,0,3,10,11,12,1,2,3"), 0);
  // With n = 3, items 3 to 5 are the combo fields and 6 to 8 their text fields. The buffer takes 5
  // characters and the terminator, which cuts "RVG 2021" to "RVG 2".
  EXPECT_EQ(m.Text(1), "RVG 2");
  EXPECT_EQ(m.Text(2), "EUR");
  EXPECT_EQ(m.Text(3), "");

  // Only field 1 gets a new text: field 2 still holds the "EUR" of the call above, which goes back
  // into combo 11.
  WriteText(&m.mask, 0, 1, "BRAGO");
  EXPECT_EQ(KaViKorListenFuellen(&m.mask, 0, "11,1,2,10,11,1,2"), 0);
  EXPECT_EQ(FieldInfo(&m.mask, 0, 10).Combo()->Shown(), "BRAGO");
  EXPECT_EQ(FieldInfo(&m.mask, 0, 11).Combo()->Shown(), "EUR");
}

TEST(KaViKorListenFuellen, Mode14WritesTrueAndFalse) {
  struct Case {
    const char* name;
    int32_t a, b;
    const char* flag;
    const char* vier;
    const char* fuenf;
  };
  // With a = b = 1 neither condition holds, as the first needs a > 1 and the second a difference
  // or b = 0. With 0 and 0 the second text is written although the counts agree, because b = 0
  // alone is enough.
  const std::vector<Case> cases = {
      {"a = b = 1: both stay", 1, 1, "1", "alt4", "alt5"},
      {"a = b = 2: the first TRUE, the second stays", 2, 2, "0", "TRUE", "alt5"},
      {"a differs, flag 1", 2, 3, "1", "alt4", "TRUE"},
      {"a differs, flag 0", 2, 3, "0", "alt4", "FALSE"},
      {"b = 0", 0, 0, "1", "alt4", "TRUE"},
  };
  for (const Case& c : cases) {
    TextMaske m;
    m.mask.AddField(1, FieldKind::Long);
    m.mask.AddField(2, FieldKind::Long);
    WriteLong(&m.mask, 0, 1, c.a);
    WriteLong(&m.mask, 0, 2, c.b);
    WriteText(&m.mask, 0, 3, c.flag);
    // Old texts other than TRUE and FALSE make a kept field distinguishable from a written one.
    WriteText(&m.mask, 0, 4, "alt4");
    WriteText(&m.mask, 0, 5, "alt5");
    EXPECT_EQ(KaViKorListenFuellen(&m.mask, 0, "14,1,2,3,4,5"), 0);
    EXPECT_EQ(m.Text(4), c.vier) << c.name;
    EXPECT_EQ(m.Text(5), c.fuenf) << c.name;
  }
}

TEST(KaViKorListenFuellen, Mode15AppendsTheRateInTenths) {
  struct Case {
    double satz;
    const char* erwartet;
  };
  // The rate is printed with one decimal even when it is whole, so 13 becomes "13,0".
  for (const Case& c :
       std::vector<Case>{{7.5, "Geschäftsgebühr (7,5/10)"}, {13, "Geschäftsgebühr (13,0/10)"}}) {
    TextMaske m;
    m.mask.AddField(2, FieldKind::Double, 0).decimals = 1;
    WriteText(&m.mask, 0, 1, "Geschäftsgebühr");
    WriteDouble(&m.mask, 0, 2, c.satz);
    EXPECT_EQ(KaViKorListenFuellen(&m.mask, 0, "15,1,2"), 0);
    EXPECT_EQ(m.Text(1), c.erwartet);
  }
}

// Called again, or again with another rate, the rate stands once behind the fee text; a text
// that only ends like a rate keeps its ending.
TEST(KaViKorListenFuellen, Mode15AppendsTheRateOnce) {
  struct Case {
    const char* text;
    std::vector<double> saetze;  // one call each
    const char* erwartet;
  };
  // An old rate is recognised by "/10)" at the end and only digits, commas or minus signs after
  // the last " (". "7,5" passes and is cut off; "Nr. 2" has letters, so that text stays whole and
  // the new rate goes behind it.
  for (const Case& c : std::vector<Case>{
           {"Geschäftsgebühr", {7.5, 7.5}, "Geschäftsgebühr (7,5/10)"},
           {"Geschäftsgebühr", {7.5, 13}, "Geschäftsgebühr (13,0/10)"},
           {"Gebühr (Nr. 2/10)", {5}, "Gebühr (Nr. 2/10) (5,0/10)"},
       }) {
    TextMaske m;
    m.mask.AddField(2, FieldKind::Double, 0).decimals = 1;
    WriteText(&m.mask, 0, 1, c.text);
    for (const double satz : c.saetze) {
      WriteDouble(&m.mask, 0, 2, satz);
      EXPECT_EQ(KaViKorListenFuellen(&m.mask, 0, "15,1,2"), 0);
    }
    EXPECT_EQ(m.Text(1), c.erwartet) << c.text;
  }
}

TEST(KaViKorListenFuellen, FixedTextsOfModes16To26) {
  TextMaske m;
  m.mask.AddField(6, FieldKind::Long);
  m.mask.AddField(7, FieldKind::Long);
  m.mask.AddField(8, FieldKind::Long);
  m.mask.AddField(9, FieldKind::Combo);
  WriteText(&m.mask, 0, 1, "abc");
  WriteText(&m.mask, 0, 2, "abc");
  // Already at the 20 characters of mode 26, so the fill must add nothing and cut nothing.
  WriteText(&m.mask, 0, 3, std::string(20, 'z'));
  WriteText(&m.mask, 0, 4, "01.02.2026 und mehr");
  WriteLong(&m.mask, 0, 6, 3);
  WriteLong(&m.mask, 0, 7, 4);
  EXPECT_EQ(KaViKorListenFuellen(&m.mask, 0, "16,1"), 0);
  EXPECT_EQ(KaViKorListenFuellen(&m.mask, 0, "26,2"), 0);
  EXPECT_EQ(KaViKorListenFuellen(&m.mask, 0, "26,3"), 0);
  EXPECT_EQ(KaViKorListenFuellen(&m.mask, 0, "18,6,7,8"), 0);
  // Mode 22 reads 10 characters of field 4, which is just the date.
  EXPECT_EQ(KaViKorListenFuellen(&m.mask, 0, "22,4,9"), 0);
  EXPECT_EQ(KaViKorListenFuellen(&m.mask, 0, "24,5"), 0);
  EXPECT_EQ(m.Text(1), "abc         ");
  EXPECT_EQ(m.Text(2), "abc                 ");
  EXPECT_EQ(m.Text(3), std::string(20, 'z'));
  EXPECT_EQ(ReadLong(&m.mask, 0, 8), 7);
  EXPECT_EQ(FieldInfo(&m.mask, 0, 9).Combo()->Shown(), "01.02.2026");
  EXPECT_EQ(m.Text(5), "||||||||");
  EXPECT_EQ(KaViKorListenFuellen(&m.mask, 0, "22,4,10"), 0);  // no combo box: nothing
}

}  // namespace
