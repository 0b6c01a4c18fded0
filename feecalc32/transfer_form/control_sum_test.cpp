/*
 * Checks the check digit on its own and, through the exported KaViKorKontrollSumme, the texts that
 * its modes write into a mask. The tests of the export build a fresh FormMask, fill its input
 * fields, call the export with a string of mode and field numbers, and read the results back from
 * the output fields. So no field content carries over from one case to the next. The journal of
 * messages is shared, however, and the tests that look at it clear it before the call.
 */
#include "feecalc32/transfer_form/control_sum.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/exports.h"
#include "maskwin3/maskwin3.h"
#include "winapi/journal.h"

using namespace kvi;

namespace {

// A mask with text fields 1 to 12, an amount field 20 and a date field 21.
struct FormMask {
  // The form modes work on mask fields alone, with no table behind them, so null pointers are
  // enough here.
  CKVI_Window mask{nullptr, nullptr, "Überweisung"};
  FormMask() {
    // 200 characters is also the length to which the modes cut a composed text, so a result fits
    // its field whole.
    for (int f = 1; f <= 12; ++f) mask.AddField(f, FieldKind::Text, 200);
    mask.AddField(20, FieldKind::Double, 15);
    mask.AddField(21, FieldKind::Date, 10);
    // Integer field for item 2 of mode 1, whose first digit ends the reference.
    mask.AddField(22, FieldKind::Long, 10);
  }
  void Set(int field, const std::string& text) { WriteText(&mask, 0, field, text); }
  // Takes the field's text directly, without the length limit that ReadText is given, so surplus
  // characters in a result show up in the comparison.
  std::string Get(int field) { return mask.Field(field)->Text(); }
};

// P starts at 10 and runs 2 6 5 5 7 4 9 1 7 1 2 3 over 112345678905, so the digit is 11 - 3 = 8.
// For 112/45 the six missing places count as 0 and P ends at 10, which gives 1.
TEST(PruefZiffer, Iso7064Mod1110) {
  struct Case {
    const char* text;
    int ziffer;
    const char* danach;  // the text with '/' written as '0'
  };
  const std::vector<Case> cases = {
      {"112345678905", 8, "112345678905"},
      {"112/45", 1, "112045"},
      // Twelve zeros: P runs 9 7 3 6 1 2 4 8 5 10 9 7, the digit is 11 - 7.
      {"", 4, ""},
      {"1994", 8, "1994"},
  };
  for (const Case& c : cases) {
    // PruefZiffer rewrites its argument, so it gets a copy, and the text can be compared only
    // after the call.
    std::string text = c.text;
    EXPECT_EQ(c.ziffer, PruefZiffer(text)) << c.text;
    EXPECT_EQ(c.danach, text) << c.text;
  }
}

TEST(PruefZiffer, LettersAndPlacesBeyondTwelveCountAsZero) {
  std::string mitBuchstabe = "1A2", mitNull = "102";
  EXPECT_EQ(PruefZiffer(mitNull), PruefZiffer(mitBuchstabe));
  // A letter counts as 0 but stays in the text; '/' is the one character that is overwritten.
  EXPECT_EQ("1A2", mitBuchstabe);
  // Both begin with the same twelve characters and the loop does not reach the trailing 9999, so
  // both give 8.
  std::string lang = "1123456789059999", kurz = "112345678905";
  EXPECT_EQ(PruefZiffer(kurz), PruefZiffer(lang));
}

// The reference is "1", the text of field 1 and the first digit of the number: 12/4 with 5 becomes
// 112/45, is rewritten to 112045 and gets check digit 1. From 99 and 47 only the 4 of the number
// is taken, giving 1994 and digit 8.
TEST(KaViKorKontrollSumme, MachineReadableLine) {
  struct Case {
    const char* name;
    const char* referenz;
    long nummer;
    const char* blz;
    double betrag;
    const char* konto;
    // Expected parts, numbered by output field. The end characters stand last in their literals; a
    // hex digit right behind such an escape would be read as part of it.
    std::string teil3, teil5, teil7, teil9;
  };
  const std::vector<Case> cases = {
      {"check digit 8", "1234567890", 5, " 3704", 1234.56, "12345", "1123456789058\xA1",
       "0000003704\xDE", "00000123456\xE0", "00012345\xA1"},
      {"slash as zero, short text", "12/4", 5, "12345", 1234567.89, "", "1120451\xA1",
       "0000012345\xDE", "00123456789\xE0", "00000000\xA1"},
      {"first digit of the number only", "99", 47, "", 0, "87654321", "19948\xA1", "0000000000\xDE",
       "00000000000\xE0", "87654321\xA1"},
  };
  for (const Case& c : cases) {
    FormMask m;
    m.Set(1, c.referenz);
    WriteLong(&m.mask, 0, 22, c.nummer);
    m.Set(4, c.blz);
    WriteDouble(&m.mask, 0, 20, c.betrag);
    m.Set(8, c.konto);
    // Behind the mode come the mask fields in item order: item 2, the integer, is field 22 and
    // item 6, the amount, is field 20.
    EXPECT_EQ(0, KaViKorKontrollSumme(&m.mask, 0, "1,1,22,3,4,5,20,7,8,9,10")) << c.name;
    EXPECT_EQ(c.teil3, m.Get(3)) << c.name;
    EXPECT_EQ(c.teil5, m.Get(5)) << c.name;
    EXPECT_EQ(c.teil7, m.Get(7)) << c.name;
    EXPECT_EQ(c.teil9, m.Get(9)) << c.name;
    EXPECT_EQ("67\xDE", m.Get(10)) << c.name;
  }
}

TEST(KaViKorKontrollSumme, ReferenceLines) {
  struct Case {
    const char* name;
    const char* args;
    // Field number and text; the date of field 21 is also set as text and read back by mode 4 as a
    // date.
    std::vector<std::pair<int, std::string>> inputs;
    int ausgabe;
    std::string expected;
  };
  // The handlers pass ReadText one more than an item's length: a limit of 13 leaves 12 characters
  // of 1234567890123456. Whether mode 0 takes the six-item or the five-item form depends on item 6
  // being present.
  const std::vector<Case> cases = {
      {"mode 0, six items",
       "0,1,2,3,4,5,6",
       {{1, "Az. 12/26"}, {2, "Müller"}, {3, "Schmidt"}, {4, "R-2026-17"}, {5, "AB"}},
       6,
       "Az. 12/26 Müller./.Schmidt\r\nRech-Nr. R-2026-17 AB"},
      {"mode 0, five items, empty party keeps its blank",
       "0,1,2,3,4,5",
       {{1, "Az. 12/26"}, {2, ""}, {3, "R-17"}, {4, "X"}},
       5,
       "Az. 12/26 \r\nRech-Nr. R-17 X"},
      {"mode 0 cuts each item to its length",
       "0,1,2,3,4,5",
       {{1, "1234567890123456"}, {2, "P"}, {3, "12345678901234"}, {4, "ABCDE"}},
       5,
       "123456789012 P\r\nRech-Nr. 1234567890 ABC"},
      {"mode 3", "3,1,2,3,4", {{1, "Meier"}, {2, "R-1"}, {3, "EUR"}}, 4, "Meier R-1 EUR"},
      {"mode 4 removes the blanks of items 2 and 3",
       "4,1,2,3,21,5",
       {{1, "Az. 7/26"}, {2, "Müller GmbH"}, {3, "Berlin Mitte"}, {21, "14.12.2026"}},
       5,
       "Az. 7/26 MüllerGmbH, BerlinMitte\r\nRechnung vom 14.12.2026"},
  };
  for (const Case& c : cases) {
    FormMask m;
    for (const auto& [field, text] : c.inputs) m.Set(field, text);
    EXPECT_EQ(0, KaViKorKontrollSumme(&m.mask, 0, c.args)) << c.name;
    EXPECT_EQ(c.expected, m.Get(c.ausgabe)) << c.name;
  }
}

TEST(KaViKorKontrollSumme, AmountWithStars) {
  struct Case {
    int breite;
    double betrag;
    const char* expected;
  };
  // At width 12, 1234.56 is first "    1.234,56": four blanks become stars and the point is traded
  // for a fifth in front. 1234567.5 fills the width without blanks, so its two stars come from its
  // two points. The length stays the same throughout.
  const std::vector<Case> cases = {
      {12, 1234.56, "*****1234,56"},
      {12, 1234567.5, "**1234567,50"},
      {12, 5, "********5,00"},
      {4, 1234.56, "*1234,56"},  // wider than the width: written whole, the point starred away
  };
  for (const Case& c : cases) {
    FormMask m;
    WriteDouble(&m.mask, 0, 20, c.betrag);
    std::string args = "2," + std::to_string(c.breite) + ",20,3";
    EXPECT_EQ(0, KaViKorKontrollSumme(&m.mask, 0, args.c_str()));
    EXPECT_EQ(c.expected, m.Get(3)) << c.betrag;
  }
}

// An amount the form can not carry is refused before any text is made, and the fields keep what
// they had: one beyond what the eleven cent digits hold, and a negative one (a credit), whose
// sign the machine-readable line has no place for: -239,93 would be read as 00000023993, a
// payment of +239,93. An amount of 0 gives eleven zeros (the case above).
TEST(KaViKorKontrollSumme, AmountsTheFormCanNotCarryAreRefused) {
  constexpr const char* kZeile = "1,1,22,3,4,5,20,7,8,9,10";
  struct Case {
    const char* args;
    double betrag;
    const char* text;
  };
  // 1e9 is the first whole amount whose cents need twelve digits, and -0.01 is the negative amount
  // of whole cents nearest to zero. Modes 1 and 2 use the same amount check, so the message does
  // not depend on the mode.
  const std::vector<Case> cases = {
      {kZeile, -239.93,
       "Der Betrag des Überweisungsträgers -239,93 liegt nicht zwischen 0,00 und "
       "999.999.999,99. Es wurde nichts geändert."},
      {kZeile, -0.01,
       "Der Betrag des Überweisungsträgers -0,01 liegt nicht zwischen 0,00 und 999.999.999,99. "
       "Es wurde nichts geändert."},
      {"2,12,20,3", -239.93,
       "Der Betrag des Überweisungsträgers -239,93 liegt nicht zwischen 0,00 und "
       "999.999.999,99. Es wurde nichts geändert."},
      {kZeile, 1e9,
       "Der Betrag des Überweisungsträgers 1.000.000.000,00 liegt nicht zwischen 0,00 und "
       "999.999.999,99. Es wurde nichts geändert."},
      {kZeile, 1e50,
       "Der Betrag des Überweisungsträgers über 999.999.999,99 liegt nicht zwischen 0,00 und "
       "999.999.999,99. Es wurde nichts geändert."},
      {"2,12,20,3", -1e9,
       "Der Betrag des Überweisungsträgers -1.000.000.000,00 liegt nicht zwischen 0,00 und "
       "999.999.999,99. Es wurde nichts geändert."},
  };
  for (const Case& c : cases) {
    FormMask m;
    // Old contents in the five output fields of mode 1 make a partial write visible; mode 2 writes
    // only field 3 of them.
    for (int f : {3, 5, 7, 9, 10}) m.Set(f, "alt");
    WriteDouble(&m.mask, 0, 20, c.betrag);
    Journal::Instance().Clear();
    EXPECT_EQ(-1000, KaViKorKontrollSumme(&m.mask, 0, c.args)) << c.args << " " << c.betrag;
    // Ends the test if the count differs, because the next check takes the first entry by index.
    ASSERT_EQ(Journal::Instance().Entries().size(), 1u) << c.args << " " << c.betrag;
    EXPECT_EQ(Journal::Instance().Entries()[0].text, c.text) << c.args << " " << c.betrag;
    for (int f : {3, 5, 7, 9, 10}) EXPECT_EQ("alt", m.Get(f)) << c.args << " " << f;
  }
}

// The mode table has no row for 7, so the call returns 0 without a message and leaves the fields
// as they were.
TEST(KaViKorKontrollSumme, OtherModesDoNothing) {
  FormMask m;
  m.Set(1, "x");
  m.Set(2, "unverändert");
  Journal::Instance().Clear();
  EXPECT_EQ(0, KaViKorKontrollSumme(&m.mask, 0, "7,1,2"));
  EXPECT_EQ("unverändert", m.Get(2));
  EXPECT_TRUE(Journal::Instance().Entries().empty());
}

}  // namespace
