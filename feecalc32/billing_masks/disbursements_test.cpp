/*
 * Checks the disbursement modes of the exported KaViKorBerechnung: prices and text lines of mode
 * 0, the template check of mode 3, hours and trial days of mode 10 and the frame-fee texts of mode
 * 11. A test fills the numbered fields of a mask, passes the mode and the field numbers as one
 * string, and reads amounts and texts back from the same mask. Auslagenmaske and AuslagenArgs
 * belong together: the struct creates the fields under the numbers that the argument string names.
 * Inputs must be written before the call, because the mode reads them from the mask.
 */
#include "feecalc32/billing_masks/disbursements.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feecalc32/exports.h"
#include "maskwin3/maskwin3.h"

using namespace kvi;

namespace {

// The disbursement mask of mode 0: 2 law text, 3-5 templates, 6-8 output lines, 9 count or
// date, 10 earlier pages or numerator, 11 amount or denominator, 12 currency, code or
// kilometres, 13 fee-table code or amount per kilometre, 14 DM amount or currency.
struct Auslagenmaske {
  // The kinds of fields 9 to 14 depend on the disbursement, since mode 0 reads the same item as a
  // count for copies and as a date for a trip. A mask built for one kind therefore cannot serve a
  // call for another.
  CKVI_Window mask{nullptr, nullptr, "Auslagen"};
  // `waehrungsText`: item 14 a text field also for copies (the currency of a template).
  explicit Auslagenmaske(const char* art, bool waehrungsText = false) {
    for (int f = 2; f <= 8; ++f) mask.AddField(f, FieldKind::Text, 50);
    // A test for the beginning of the text, so "COPYE" counts as a copy too.
    const bool kopie = std::string(art).rfind("COPY", 0) == 0;
    mask.AddField(9, kopie ? FieldKind::Long : FieldKind::Date);
    mask.AddField(10, FieldKind::Long);
    mask.AddField(11, kopie ? FieldKind::Double : FieldKind::Long);
    mask.AddField(12, kopie ? FieldKind::Text : FieldKind::Long, 3);
    mask.AddField(13, kopie ? FieldKind::Text : FieldKind::Double, 3);
    // For copies item 14 receives the DM amount of a converted price, but the text builder reads
    // the same item as the currency for "#4". A test with templates needs the text field, the test
    // of DM prices the amount field.
    mask.AddField(14, kopie && !waehrungsText ? FieldKind::Double : FieldKind::Text, 3);
  }
  // A trip on 01.02.2026 (or without date), `km` kilometres at 0,30 EUR, the share 1/2.
  void Reise(bool mitTag, int32_t km) {
    // Without a date the field holds KVI_NO_DATE, which makes the fixed wording leave out "vom
    // ..." and put absence money into one line.
    unsigned short tag = KVI_NO_DATE;
    if (mitTag) StringToJulianDate("01.02.2026", &tag);
    WriteDate(&mask, 0, 9, tag);
    WriteLong(&mask, 0, 10, 1);
    WriteLong(&mask, 0, 11, 2);
    // Mode 0 reads the kilometres for "FAHRT" only; for "REISE" the value has no effect.
    WriteLong(&mask, 0, 12, km);
    WriteDouble(&mask, 0, 13, 0.3);
    WriteText(&mask, 0, 14, "EUR");
  }
  std::string Text(int f) { return ReadText(&mask, 0, f, 100); }
  std::vector<std::string> Ausgabe() { return {Text(6), Text(7), Text(8)}; }
};

// After the mode and the kind, item n names field n, so the item numbers in the mode's description
// are also the field numbers of the mask.
const char* kAuslagenArgs = "0,%s,2,3,4,5,6,7,8,9,10,11,12,13,14";
std::string AuslagenArgs(const char* art) {
  // The longest kind used, "COPYE", gives 38 characters, which leaves room; snprintf would cut a
  // longer text and so drop fields at the end.
  char args[64];
  std::snprintf(args, sizeof args, kAuslagenArgs, art);
  return args;
}

TEST(KaViKorBerechnung, Mode0PricesCopies) {
  struct Case {
    const char* name;
    const char* waehrung;
    const char* tabelle;
    int32_t seiten, vorher;
    double betrag;
    double dm;  // into item 14, 0 when not written
  };
  // The 50 dearer pages include those billed before: after 40 earlier pages, 10 of 30 still cost
  // 0,50. In the DM table case 16,00 DM divided by 1.95583 gives 8,18 EUR. The DM office pays 50 ×
  // 1,00 + 1 × 0,30 = 50,30 and converts nothing, so item 14 stays 0 there.
  const std::vector<Case> cases = {
      {"EUR office, RVG table", "EUR", "RVG", 30, 10, 15.00, 0},   // 30 × 0,50
      {"over the 50 pages", "EUR", "RVG", 30, 40, 8.00, 0},        // 10 × 0,50 + 20 × 0,15
      {"all beyond the 50 pages", "EUR", "RVG", 30, 60, 4.50, 0},  // 30 × 0,15
      {"legal-aid table PKR", "EUR", "PKR", 2, 0, 1.00, 0},
      {"DM table in an EUR office", "EUR", "JUL", 30, 40, 8.18, 16.00},  // 10 × 1 + 20 × 0,30 DM
      {"DM office", "DM", "JUL", 51, 0, 50.30, 0},
      {"no currency text", "", "", 3, 0, 1.50, 0},
  };
  for (const Case& c : cases) {
    Auslagenmaske m("COPY");
    WriteLong(&m.mask, 0, 9, c.seiten);
    WriteLong(&m.mask, 0, 10, c.vorher);
    WriteText(&m.mask, 0, 12, c.waehrung);
    WriteText(&m.mask, 0, 13, c.tabelle);
    EXPECT_EQ(KaViKorBerechnung(&m.mask, 0, AuslagenArgs("COPY").c_str()), 0) << c.name;
    EXPECT_DOUBLE_EQ(ReadDouble(&m.mask, 0, 11), c.betrag) << c.name;
    EXPECT_DOUBLE_EQ(ReadDouble(&m.mask, 0, 14), c.dm) << c.name;
    // Copies of an RVG table cite Nr. 7000 VV, whose prices they take; the others § 27 BRAGO.
    const std::string recht = std::string(c.tabelle) == "RVG" ? "Nr. 7000 VV" : "§ 27 BRAGO";
    // The templates of items 3 to 5 are left empty, which is what selects the fixed wording. The
    // law text is empty as well, so the fee-table code alone decides the citation.
    EXPECT_EQ(m.Text(6), std::to_string(c.seiten) + " Fotokopien gem. " + recht) << c.name;
  }
}

TEST(KaViKorBerechnung, Mode0PricesStoredFiles) {
  struct Case {
    const char* code;  // null: item 12 absent
    double betrag;
  };
  // Four files at 1,50 make 6,00 for code "3"; another code, or none, gives 4 × 2,50 = 10,00.
  for (const Case& c : std::vector<Case>{{"3", 6.00}, {"4", 10.00}, {nullptr, 10.00}}) {
    Auslagenmaske m("COPYE");
    WriteLong(&m.mask, 0, 9, 4);
    if (c.code) WriteText(&m.mask, 0, 12, c.code);
    // The law is recognised by "StBGebV" anywhere in the text, so the leading "nach" does not
    // matter.
    WriteText(&m.mask, 0, 2, "nach StBGebV");
    // Without a code the string ends at item 11, so the mode sees item 12 as absent and takes "0"
    // for it.
    const std::string args = c.code ? AuslagenArgs("COPYE") : "0,COPYE,2,3,4,5,6,7,8,9,10,11";
    EXPECT_EQ(KaViKorBerechnung(&m.mask, 0, args.c_str()), 0);
    EXPECT_DOUBLE_EQ(ReadDouble(&m.mask, 0, 11), c.betrag) << (c.code ? c.code : "none");
    EXPECT_EQ(m.Text(6), "4 gespeicherte Dateien gem. § 17 StBGebV");
  }
}

TEST(KaViKorBerechnung, Mode0WritesTravelAndAbsenceInFixedWording) {
  struct Case {
    const char* name;
    const char* art;
    bool mitTag;
    const char* gesetz;
    std::vector<std::string> zeilen;
  };
  // Travel costs take two lines with or without a date: the citation, then kilometres, rate and
  // share. Absence money takes a second line only when there is a date, and its share then moves
  // there behind "vom 01.02.2026".
  const std::vector<Case> cases = {
      {"absence without a date",
       "REISE",
       false,
       "",
       {"Abwesenheitsgeld gem. § 28 BRAGO (1/2 Anteil)", "", ""}},
      {"absence with a date",
       "REISE",
       true,
       "",
       {"Abwesenheitsgeld gem. § 28 BRAGO", "vom 01.02.2026 (1/2 Anteil)", ""}},
      {"travel with a date",
       "FAHRT",
       true,
       "",
       {"Fahrtkosten gem. § 28 BRAGO vom 01.02.2026", "120 KM à 0,30 EUR (1/2 Anteil)", ""}},
      {"travel, tax advisers",
       "FAHRT",
       false,
       "nach StBGebV",
       {"Fahrtkosten gem. § 18 StBGebV", "120 KM à 0,30 EUR (1/2 Anteil)", ""}},
      {"travel, the law text StBGebV",
       "FAHRT",
       false,
       "StBGebV",
       {"Fahrtkosten gem. § 18 StBGebV", "120 KM à 0,30 EUR (1/2 Anteil)", ""}},
      // Under the RVG the numbers of its schedule, not the BRAGO of an earlier law.
      {"travel, RVG",
       "FAHRT",
       true,
       "RVG",
       {"Fahrtkosten gem. Nr. 7003 VV vom 01.02.2026", "120 KM à 0,30 EUR (1/2 Anteil)", ""}},
      {"absence, RVG",
       "REISE",
       false,
       "RVG",
       {"Abwesenheitsgeld gem. Nr. 7005 VV (1/2 Anteil)", "", ""}},
      {"another kind writes nothing", "PORTO", true, "", {"alt", "alt", "alt"}},
  };
  for (const Case& c : cases) {
    Auslagenmaske m(c.art);
    // Old text in the output rows shows whether travel costs and absence money empty the rows they
    // do not use, such as the third.
    for (int f = 6; f <= 8; ++f) WriteText(&m.mask, 0, f, "alt");
    WriteText(&m.mask, 0, 2, c.gesetz);
    m.Reise(c.mitTag, 120);
    EXPECT_EQ(KaViKorBerechnung(&m.mask, 0, AuslagenArgs(c.art).c_str()), 0) << c.name;
    EXPECT_EQ(m.Ausgabe(), c.zeilen) << c.name;
  }
}

TEST(KaViKorBerechnung, Mode0FillsTheUsersTemplates) {
  const std::string lang = "Reise nach Hamburg zur mündlichen Verhandlung";  // 45 characters
  struct Case {
    const char* name;
    const char* art;
    std::vector<std::string> vorlagen;
    std::vector<std::string> zeilen;
    const char* waehrung = "EUR";
  };
  // A row holds 50 characters. The 45 of `lang`, a blank and the ten of the date make 56, so the
  // row breaks after its last blank and the date opens the next row, followed by a blank and that
  // row's own template. With no blank to break at, 10 + 45 characters are cut at 50 and five go
  // on. In the last case the inserted "#5" is not replaced again, and the share reads 0/0 because
  // copies have none.
  const std::vector<Case> cases = {
      {"count and currency",
       "COPY",
       {"#1 Kopien für die Akte in #4", "", ""},
       {"12 Kopien für die Akte in EUR", "", ""}},
      {"all placeholders of absence money",
       "REISE",
       {"am #1: #2 #3 #4 #5", "", ""},
       {"am 01.02.2026: 1/2 0,30 EUR 1/2", "", ""}},
      {"all placeholders of travel", "FAHRT", {"#1 #2 KM", "", ""}, {"01.02.2026 12 KM", "", ""}},
      {"a long line carries its rest",
       "REISE",
       {lang + " #1", "Ende", ""},
       {lang + " ", "01.02.2026 Ende", ""}},
      {"a rest before an empty template",
       "REISE",
       {lang + " #1", "", ""},
       {lang + " ", "01.02.2026 ", ""}},
      {"a word longer than a line is broken",
       "REISE",
       {"#1" + std::string(45, 'x'), "", ""},
       {"01.02.2026" + std::string(40, 'x'), std::string(5, 'x') + " ", ""}},
      {"a currency that reads like a placeholder",
       "COPY",
       {"#4 #5", "", ""},
       {"#5 0/0", "", ""},
       "#5"},
  };
  for (const Case& c : cases) {
    // `true` makes item 14 a text field for copies too, as "#4" takes the currency from there.
    Auslagenmaske m(c.art, true);
    for (int f = 0; f < 3; ++f) WriteText(&m.mask, 0, 3 + f, c.vorlagen[f]);
    for (int f = 6; f <= 8; ++f) WriteText(&m.mask, 0, f, "alt");
    if (std::string(c.art) == "COPY") {
      WriteLong(&m.mask, 0, 9, 12);
      // Item 12 stays empty, so the pages are priced in EUR and no DM amount is written over this
      // currency text.
      WriteText(&m.mask, 0, 14, c.waehrung);
    } else {
      m.Reise(true, 12);
    }
    EXPECT_EQ(KaViKorBerechnung(&m.mask, 0, AuslagenArgs(c.art).c_str()), 0) << c.name;
    EXPECT_EQ(m.Ausgabe(), c.zeilen) << c.name;
  }
}

// Mode 3 looks at the three template lines together: "#4" in one of them keeps all three, and
// without it all three are emptied.
TEST(KaViKorBerechnung, Mode3ClearsTemplatesWithoutCurrency) {
  CKVI_Window mask;
  for (int f = 1; f <= 3; ++f) mask.AddField(f, FieldKind::Text, 50);
  WriteText(&mask, 0, 1, "#1 Kopien");
  WriteText(&mask, 0, 3, "zu #4");
  EXPECT_EQ(KaViKorBerechnung(&mask, 0, "3,1,2,3"), 0);
  EXPECT_EQ(ReadText(&mask, 0, 1, 51), "#1 Kopien");
  WriteText(&mask, 0, 3, "zu 0,50");
  EXPECT_EQ(KaViKorBerechnung(&mask, 0, "3,1,2,3"), 0);
  for (int f = 1; f <= 3; ++f) EXPECT_EQ(ReadText(&mask, 0, f, 51), "") << f;
}

TEST(KaViKorBerechnung, Mode10HoursAndTrialDays) {
  struct Case {
    const char* name;
    const char* args;
    double satz, menge;
    const char* waehrung;
    double betrag;
    const char* text;
  };
  // Item 3 is field 3 for days and field 7 for hours. Days are multiplied by the rate as it
  // stands, hours by twice the rate: 2 × 75 = 150, times 2,5 hours = 375. The doubled rate is also
  // the one printed.
  const std::vector<Case> cases = {
      {"one trial day", "10,1,2,3,4,5,6", 100, 1, "", 100, "(1 Verhandlungstag à 100,00 EUR)"},
      {"two trial days", "10,1,2,3,4,5,6", 100, 2, "", 200, "(2 Verhandlungstage à 100,00 EUR)"},
      {"no trial day: nothing", "10,1,2,3,4,5,6", 100, 0, "", -1, "alt"},
      {"hours at twice the rate", "10,0,2,7,4,5,6", 75, 2.5, "EUR", 375,
       "(2,5 Stunden à 150,00 EUR)"},
      {"hours in DM", "10,0,2,7,4,5,6", 50, 3, "DM", 300, "(3 Stunden à 100,00 DM)"},
  };
  for (const Case& c : cases) {
    CKVI_Window mask;
    mask.AddField(2, FieldKind::Double);
    mask.AddField(3, FieldKind::Long);
    mask.AddField(7, FieldKind::Double);
    mask.AddField(4, FieldKind::Double);
    mask.AddField(5, FieldKind::Text, 50);
    mask.AddField(6, FieldKind::Text, 3);
    WriteDouble(&mask, 0, 2, c.satz);
    // The cast cuts 2.5 to 2, which does no harm: the hour cases read field 7, where the full
    // amount stands.
    WriteLong(&mask, 0, 3, static_cast<int32_t>(c.menge));
    WriteDouble(&mask, 0, 7, c.menge);
    WriteDouble(&mask, 0, 4, -1);
    WriteText(&mask, 0, 5, "alt");
    WriteText(&mask, 0, 6, c.waehrung);
    EXPECT_EQ(KaViKorBerechnung(&mask, 0, c.args), 0) << c.name;
    EXPECT_DOUBLE_EQ(ReadDouble(&mask, 0, 4), c.betrag) << c.name;
    EXPECT_EQ(ReadText(&mask, 0, 5, 51), c.text) << c.name;
  }
}

// Pages, files, kilometres and trial days below 0 are refused naming the count, nothing written
// (-5 pages were priced at -2,50, -2 trial days written as "(-2 Verhandlungstage à ...)").
TEST(KaViKorBerechnung, NegativeCountsAreRefused) {
  // The count is item 9 for copies and files but item 12, the kilometres, for travel. Mode 0 reads
  // it before it writes a price or a line, so a refusal leaves the outputs untouched.
  for (const char* art : {"COPY", "COPYE", "FAHRT"}) {
    Auslagenmaske m(art);
    if (std::string(art) == "FAHRT")
      m.Reise(true, -12);
    else
      WriteLong(&m.mask, 0, 9, -5);
    // 7.0 is a mark that must survive the call. For travel, field 11 is the integer denominator of
    // the share, so there is no amount to mark.
    if (std::string(art) != "FAHRT") WriteDouble(&m.mask, 0, 11, 7.0);
    EXPECT_NE(KaViKorBerechnung(&m.mask, 0, AuslagenArgs(art).c_str()), 0) << art;
    EXPECT_EQ(m.Text(6), "") << art;
    if (std::string(art) != "FAHRT") {
      EXPECT_DOUBLE_EQ(ReadDouble(&m.mask, 0, 11), 7.0) << art;
    }
  }
  CKVI_Window mask;
  mask.AddField(2, FieldKind::Double);
  mask.AddField(3, FieldKind::Long);
  mask.AddField(4, FieldKind::Double);
  mask.AddField(5, FieldKind::Text, 50);
  mask.AddField(6, FieldKind::Text, 3);
  WriteDouble(&mask, 0, 2, 100);
  WriteLong(&mask, 0, 3, -2);
  // -1 is no amount that a rate of 100 and a count from 0 up could give, so finding it again
  // proves that nothing was written.
  WriteDouble(&mask, 0, 4, -1);
  EXPECT_NE(KaViKorBerechnung(&mask, 0, "10,1,2,3,4,5,6"), 0);
  EXPECT_DOUBLE_EQ(ReadDouble(&mask, 0, 4), -1);
  EXPECT_EQ(ReadText(&mask, 0, 5, 51), "");
}

TEST(KaViKorBerechnung, Mode11GathersTheFrameFee) {
  CKVI_Window eltern;
  eltern.AddField(7, FieldKind::Text, 3);
  eltern.AddField(8, FieldKind::Text, 4);
  eltern.AddField(9, FieldKind::Double);
  eltern.AddField(10, FieldKind::Text, 3);
  // Fields 7 to 10 exist only in the parent, where mode 11 reads the table code, region,
  // percentage and currency. The rates, the value, the letter and the two result fields belong to
  // the mask itself.
  CKVI_Window mask(nullptr, &eltern);
  for (int f : {1, 3, 5}) mask.AddField(f, FieldKind::Double);
  for (int f : {2, 4}) mask.AddField(f, FieldKind::Long);
  mask.AddField(6, FieldKind::Text, 1);
  // The result fields are 70 wide, the length up to which mode 11 has its two texts written.
  mask.AddField(11, FieldKind::Text, 70);
  mask.AddField(12, FieldKind::Text, 70);
  WriteDouble(&mask, 0, 1, 1);
  WriteLong(&mask, 0, 2, 10);
  WriteDouble(&mask, 0, 3, 7.5);
  WriteLong(&mask, 0, 4, 10);
  WriteDouble(&mask, 0, 5, 10000);
  WriteText(&mask, 0, 6, "X");  // no table: the fees are the lowest fee
  WriteText(&eltern, 0, 10, "EUR");
  struct Case {
    const char* code;
    const char* mindest;  // 10,00 EUR on an EUR table, 10,23 EUR (20 DM) on a DM table
  };
  for (const Case& c : std::vector<Case>{{"EUR", "10,00"}, {"JUL", "10,23"}}) {
    // Only the table code changes between the two calls. "JUL" stands for the DM case, in which
    // the lowest fee of 20 DM divided by 1.95583 gives 10,23 EUR.
    WriteText(&eltern, 0, 7, c.code);
    EXPECT_EQ(KaViKorBerechnung(&mask, 0, "11,1,2,3,4,5,6,7,8,9,10,11,12"), 0);
    // A whole rate is printed without decimals, "1/10", a broken one with two, "7,50/10". Both
    // ends of the frame show the same fee because both fall to the lowest one.
    EXPECT_EQ(ReadText(&mask, 0, 11, 71), std::string("Gebührenrahmen: 1/10 (") + c.mindest +
                                              " EUR) - 7,50/10 (" + c.mindest + " EUR)");
    EXPECT_EQ(ReadText(&mask, 0, 12, 71), "Gegenstandswert: 10.000,00 EUR     Tabelle: X");
  }
}

}  // namespace
