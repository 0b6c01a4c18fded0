/*
 * Drives KaViKorBerechnung modes 4, 13, 20 to 23 and 26 through argument strings on masks built in
 * memory, then reads fields, captions and the message journal back. Item 0 of the string is the
 * mode; the items behind it name fields or hold literal options. In the date and number tests one
 * mask is carried from call to call, so what a call leaves behind is the starting value of the
 * next and the order counts. The clock and the journal are shared by the tests, which is why they
 * are reset or cleared.
 */
#include "feecalc32/billing_masks/mask_texts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "feecalc32/exports.h"
#include "maskwin3/maskwin3.h"
#include "winapi/clock.h"
#include "winapi/journal.h"

using namespace kvi;
using namespace std::chrono;

namespace {

// Gives expected dates in the same day numbers that ReadDate and WriteDate use. The order is day,
// month, year, the reverse of the clock value set in the first test.
unsigned short DatumTag(int d, int m, int y) {
  return KVI_Datum().KVI_DateToJulian(d, m, y);
}

TEST(KaViKorBerechnung, Modes4And13Dates) {
  // Mode 4 reads the current date, so the clock is fixed first. The letter in the last item picks
  // the form: on 14 December 2026, J gives "26", S "14.12.2026" and T the day number for a date
  // field.
  SetClock(LocalTime(local_days(year(2026) / 12 / 14).time_since_epoch()));
  CKVI_Window mask;
  mask.AddField(1, FieldKind::Text, 10);
  mask.AddField(2, FieldKind::Date);
  mask.AddField(3, FieldKind::Text, 10);
  EXPECT_EQ(KaViKorBerechnung(&mask, 0, "4,1,J"), 0);
  EXPECT_EQ(ReadText(&mask, 0, 1, 11), "26");
  EXPECT_EQ(KaViKorBerechnung(&mask, 0, "4,1,S"), 0);
  EXPECT_EQ(ReadText(&mask, 0, 1, 11), "14.12.2026");
  EXPECT_EQ(KaViKorBerechnung(&mask, 0, "4,2,T"), 0);
  EXPECT_EQ(ReadDate(&mask, 0, 2), DatumTag(14, 12, 2026));
  // Mode 13 works from the stored date alone. EXPECT failures do not leave the test, so the reset
  // is reached even after a wrong result above.
  ResetClock();

  // A one-digit day and month show that the text is padded with zeros.
  WriteDate(&mask, 0, 2, DatumTag(1, 2, 2003));
  EXPECT_EQ(KaViKorBerechnung(&mask, 0, "13,2,3"), 0);
  EXPECT_EQ(ReadText(&mask, 0, 3, 11), "01.02.2003");
}

// A text that is no date, a date that does not exist, a text that is no whole number and one
// beyond 32 bits are refused with a message, and the field keeps what it held; a blank text is
// no date and 0.
TEST(KaViKorBerechnung, Modes22And23TextsIntoFields) {
  CKVI_Window mask;
  mask.AddField(1, FieldKind::Text, 12);
  mask.AddField(2, FieldKind::Date);
  mask.AddField(3, FieldKind::Long);
  struct Case {
    const char* text;
    int ergebnis;
    unsigned short tag;  // afterwards
  };
  Journal::Instance().Clear();
  // The rows build on each other: the first stores 1 February 2026, and the three refused ones
  // expect that same day because the mask is not rebuilt.
  for (const Case& c : std::vector<Case>{{"01.02.2026", 0, DatumTag(1, 2, 2026)},
                                         {"kein Datum", 1000, DatumTag(1, 2, 2026)},
                                         {"31.02.2024", 1000, DatumTag(1, 2, 2026)},
                                         {"1e300", 1000, DatumTag(1, 2, 2026)},
                                         {"", 0, KVI_NO_DATE}}) {
    WriteText(&mask, 0, 1, c.text);
    EXPECT_EQ(KaViKorBerechnung(&mask, 0, "22,1,2"), c.ergebnis) << c.text;
    EXPECT_EQ(ReadDate(&mask, 0, 2), c.tag) << c.text;
  }
  // The accepted first row adds no journal entry, so "kein Datum" is entry 0 and this text entry
  // 1.
  EXPECT_EQ(Journal::Instance().Lines()[1],
            "Box [Fehler] Das Datum \"31.02.2024\" ist kein gültiges Datum. Es wurde nichts "
            "geändert. -> OK");
  EXPECT_EQ(Journal::Instance().Entries().size(), 3u);

  struct Zahl {
    const char* text;
    int ergebnis;
    int32_t zahl;
  };
  Journal::Instance().Clear();
  // "12x" must not be read as 12. 99999999999 exceeds 2147483647, so the field keeps the -12 of
  // the row before.
  for (const Zahl& c : std::vector<Zahl>{{"4711", 0, 4711},
                                         {"abc", 1000, 4711},
                                         {"12x", 1000, 4711},
                                         {"-12", 0, -12},
                                         {"99999999999", 1000, -12},
                                         {"", 0, 0}}) {
    WriteText(&mask, 0, 1, c.text);
    EXPECT_EQ(KaViKorBerechnung(&mask, 0, "23,1,3"), c.ergebnis) << c.text;
    EXPECT_EQ(ReadLong(&mask, 0, 3), c.zahl) << c.text;
  }
  EXPECT_EQ(Journal::Instance().Entries().size(), 3u);  // the refused numbers
  Journal::Instance().Clear();
}

TEST(KaViKorBerechnung, Mode20JoinsTwoNames) {
  struct Case {
    const char* args;
    const char* erster;
    const char* zweiter;
    const char* ergebnis;
  };
  // Item 1 picks the joint: 0 puts " ./. " between the names, 1 a single blank. Outer blanks of
  // the first name go, and so does its text from the comma on.
  const std::vector<Case> cases = {
      {"20,0,1,2,3", "  Müller  ", "Schmidt GmbH", "Müller ./. Schmidt GmbH"},
      {"20,1,1,2,3", "Müller", "wegen Forderung", "Müller wegen Forderung"},
      {"20,0,1,2,3", "Ein sehr langer Name, gekürzt", "B", "Ein sehr langer Name ./. B"},
  };
  for (const Case& c : cases) {
    CKVI_Window mask;
    for (int f = 1; f <= 3; ++f) mask.AddField(f, FieldKind::Text, 150);
    WriteText(&mask, 0, 1, c.erster);
    WriteText(&mask, 0, 2, c.zweiter);
    EXPECT_EQ(KaViKorBerechnung(&mask, 0, c.args), 0);
    EXPECT_EQ(ReadText(&mask, 0, 3, 151), c.ergebnis) << c.args;
  }
}

TEST(KaViKorBerechnung, Mode21SetsTheCaptionOfTheCostSheet) {
  struct Case {
    const char* name;
    const char* args;
    int32_t index;
    const char* porto;
    const char* telefon;
    const char* eltern;  // the caption of the parent mask afterwards
    const char* eigene;  // of the calling mask
  };
  // In "21,1,5,1,2,3" item 1 is the target, item 2 the parent's list, and items 3 to 5 the fields
  // for index, postage and telephone. Index 0 titles the calling mask even with target 1; index 1
  // titles the parent with target 1 and the caller with target 0. Two amounts of "0,00" add
  // nothing, while one other amount brings both into the caption.
  const std::vector<Case> cases = {
      {"no flat rates", "21,1,5,1,2,3", 0, "0,00", "0,00", "Blatt",
       "Kostenblatt für Müller, Hans     "},
      {"with postage", "21,1,5,1,2,3", 0, "20,00", "0,00", "Blatt",
       "Kostenblatt für Müller, Hans     OP  Porto:20,00 - Fax/Telefon:0,00"},
      {"another participant onto the parent", "21,1,5,1,2,3", 1, "", "",
       "Kostenblatt für Schmidt GmbH     ", "Eingabe"},
      {"another participant, target 0", "21,0,5,1,2,3", 1, "", "", "Blatt",
       "Kostenblatt für Schmidt GmbH     "},
      {"an index outside the list", "21,0,5,1,2,3", 2, "", "", "Blatt", "Eingabe"},
      {"no list", "21,0,6,1,2,3", 0, "", "", "Blatt", "Eingabe"},
  };
  for (const Case& c : cases) {
    // The parent has to exist before the mask that takes its address, and being declared first it
    // is also destroyed last.
    CKVI_Window blatt(nullptr, nullptr, "Blatt");
    blatt.AddField(5, FieldKind::List);
    TListBox* liste = FieldInfo(&blatt, 0, 5).List();
    liste->AddString("Müller, Hans            1/2");
    liste->AddString("Schmidt GmbH            1/2");
    CKVI_Window mask(nullptr, &blatt, "Eingabe");
    mask.AddField(1, FieldKind::Long);
    mask.AddField(2, FieldKind::Text, 12);
    mask.AddField(3, FieldKind::Text, 12);
    WriteLong(&mask, 0, 1, c.index);
    WriteText(&mask, 0, 2, c.porto);
    WriteText(&mask, 0, 3, c.telefon);
    EXPECT_EQ(KaViKorBerechnung(&mask, 0, c.args), 0) << c.name;
    EXPECT_EQ(blatt.GetWindowText(), c.eltern) << c.name;
    EXPECT_EQ(mask.GetWindowText(), c.eigene) << c.name;
  }
}

TEST(KaViKorBerechnung, Mode26Reference) {
  CKVI_Window mask;
  mask.AddField(1, FieldKind::Text, 20);
  mask.AddField(2, FieldKind::Text, 50);
  // The old text shows that an empty reference leaves the target alone instead of writing empty
  // brackets.
  WriteText(&mask, 0, 2, "alt");
  EXPECT_EQ(KaViKorBerechnung(&mask, 0, "26,1,2"), 0);
  EXPECT_EQ(ReadText(&mask, 0, 2, 51), "alt");
  WriteText(&mask, 0, 1, "AZ 12/26");
  EXPECT_EQ(KaViKorBerechnung(&mask, 0, "26,1,2"), 0);
  EXPECT_EQ(ReadText(&mask, 0, 2, 51), "(Geschäftszeichen: AZ 12/26)");
}

}  // namespace
