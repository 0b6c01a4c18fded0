/*
 * Runs the arithmetic modes of KaViKorBerechnung the way a mask calls them: an argument string
 * whose first number picks the mode and whose other items name fields or carry literals. A test
 * fills the fields of a mask, makes the call, and reads the results back from the same fields, so
 * inputs and outputs share the mask's state. Refusals show in three places: the return value 1000,
 * target fields that keep their old content, and a box recorded in the Journal. The Journal is a
 * single shared instance, so its entries outlast a mask unless they are cleared.
 */
#include "feecalc32/billing_masks/amounts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "feecalc32/exports.h"
#include "maskwin3/maskwin3.h"
#include "winapi/journal.h"

using namespace kvi;

namespace {

// A mask whose fields 1 to 9 are amounts and 11 to 19 integers; 20 a text.
struct Rechenmaske {
  CKVI_Window mask{nullptr, nullptr, "Rechnen"};
  // Number 10 is left without a field, so a field's kind follows from its number. Clearing the
  // Journal here lets a test count entries from zero, but it also means that building a second
  // Rechenmaske drops whatever the first one recorded.
  Rechenmaske() {
    for (int f = 1; f <= 9; ++f) mask.AddField(f, FieldKind::Double);
    for (int f = 11; f <= 19; ++f) mask.AddField(f, FieldKind::Long);
    mask.AddField(20, FieldKind::Text, 30);
    Journal::Instance().Clear();
  }
  double Betrag(int f) { return ReadDouble(&mask, 0, f); }
  int32_t Zahl(int f) { return ReadLong(&mask, 0, f); }
  // Hands back the mode's return value: 0 when the call did its work, 1000 (kFailed) when it was
  // refused.
  int Rufe(const std::string& args) { return KaViKorBerechnung(&mask, 0, args.c_str()); }
};

// With n = 3 the items are the count, fields 11 to 13, the amount in field 1, the first result in
// 6, the currency in 20 and the second result in 8. The last integer divides and those before it
// multiply: 100 × 2 × 3 / 4 = 150. In a DM mask 150 / 1.95583 gives 76.69 EUR. Which result holds
// the EUR depends on n: the first for n = 3, the second for n = 2.
TEST(KaViKorBerechnung, Mode1ScalesInDmAndEur) {
  struct Case {
    const char* name;
    const char* args;
    const char* waehrung;
    double erstes, zweites;  // the results into items 6 and 8 (n = 3) or 5 and 7 (n = 2)
  };
  // Integers 11 = 2, 12 = 3, 13 = 4; the amount 100.
  const std::vector<Case> cases = {
      {"n = 3: × 2 × 3 / 4", "1,3,11,12,13,1,6,20,8", "EUR", 150, -1},
      {"n = 3 in DM: EUR first, DM second", "1,3,11,12,13,1,6,20,8", "DM", 76.69, 150},
      {"n = 2: × 2 / 3", "1,2,11,12,1,5,20,7", "EUR", 200.0 / 3, -1},
      {"n = 2 in DM: DM first, EUR second", "1,2,11,13,1,5,20,7", "DM", 50, 25.56},
      {"n = 3 with the divisor 0", "1,3,11,12,14,1,6,20,8", "EUR", 100, -1},
  };
  // Field 14 is never filled, so the last case divides by 0. It expects the amount 100 unchanged,
  // not the 600 that the two multipliers alone would give.
  for (const Case& c : cases) {
    Rechenmaske m;
    WriteLong(&m.mask, 0, 11, 2);
    WriteLong(&m.mask, 0, 12, 3);
    WriteLong(&m.mask, 0, 13, 4);
    WriteDouble(&m.mask, 0, 1, 100);
    // The marker -1 shows whether a result was written at all: in an EUR mask the second result
    // must still be -1 after the call.
    for (int f : {5, 6, 7, 8}) WriteDouble(&m.mask, 0, f, -1);
    WriteText(&m.mask, 0, 20, c.waehrung);
    EXPECT_EQ(m.Rufe(c.args), 0) << c.name;
    // The character behind "1," is the count n, which decides where the two results stand.
    const bool drei = c.args[2] == '3';
    EXPECT_NEAR(m.Betrag(drei ? 6 : 5), c.erstes, 1e-9) << c.name;
    EXPECT_NEAR(m.Betrag(drei ? 8 : 7), c.zweites, 1e-9) << c.name;
  }
}

TEST(KaViKorBerechnung, Mode2AmountsAndCents) {
  Rechenmaske m;
  WriteLong(&m.mask, 0, 11, 1234);
  EXPECT_EQ(m.Rufe("2,0,11,1"), 0);
  EXPECT_DOUBLE_EQ(m.Betrag(1), 12.34);
  struct Case {
    double betrag;
    int32_t cent;
  };
  // 0.29 has no exact binary form, and times 100 it can land just below 29, so cutting instead of
  // rounding would give 28. The last case leaves -1234 in field 12, which the refusal check
  // further down relies on.
  for (const Case& c : std::vector<Case>{{0.29, 29}, {12.345001, 1235}, {-12.34, -1234}}) {
    WriteDouble(&m.mask, 0, 2, c.betrag);
    EXPECT_EQ(m.Rufe("2,1,2,12"), 0);
    EXPECT_EQ(m.Zahl(12), c.cent) << c.betrag;
  }
  EXPECT_EQ(m.Rufe("2,2,11,13"), 0);
  EXPECT_EQ(m.Zahl(13), 123400);

  // Beyond the 32 bits of the result: refused, nothing written.
  WriteDouble(&m.mask, 0, 2, 30'000'000);
  // Times 100 this is 3,000,000,000, above the 2,147,483,647 that a 32-bit integer holds. The
  // amount in field 2 overflows in the same way as cents.
  WriteLong(&m.mask, 0, 11, 30'000'000);
  EXPECT_EQ(m.Rufe("2,1,2,12"), 1000);
  EXPECT_EQ(m.Rufe("2,2,11,13"), 1000);
  // Both targets still hold the results of the earlier successful calls, which proves that the
  // refusal came before any write.
  EXPECT_EQ(m.Zahl(12), -1234);
  EXPECT_EQ(m.Zahl(13), 123400);
  EXPECT_EQ(Journal::Instance().Entries().size(), 2u);
}

TEST(KaViKorBerechnung, Mode5RunningTotalWithReversals) {
  struct Case {
    const char* symbol;
    double summe;
  };
  // The total is 100 and the amount 30: the two reversal symbols give 100 - 30 = 70, while another
  // symbol or an empty one gives 130.
  for (const Case& c : std::vector<Case>{{"STO", 70}, {"STG", 70}, {"RMZ", 130}, {"", 130}}) {
    Rechenmaske m;
    WriteDouble(&m.mask, 0, 2, 30);
    WriteDouble(&m.mask, 0, 3, 100);
    WriteText(&m.mask, 0, 20, c.symbol);
    EXPECT_EQ(m.Rufe("5,1,2,3,1,20"), 0);
    EXPECT_DOUBLE_EQ(m.Betrag(3), c.summe) << c.symbol;
  }

  // Without the flag the total also goes into item 1 of the mask at the level of item 5.
  CKVI_Window oben;
  // Three masks are chained by their parent pointers, and each has a field 1, so the place where
  // the total turns up tells which level was addressed.
  oben.AddField(1, FieldKind::Double);
  CKVI_Window mitte(nullptr, &oben);
  mitte.AddField(1, FieldKind::Double);
  CKVI_Window mask(nullptr, &mitte);
  for (int f = 1; f <= 3; ++f) mask.AddField(f, FieldKind::Double);
  WriteDouble(&mask, 0, 2, 30);
  WriteDouble(&mask, 0, 3, 100);
  // The three calls build on each other, because each one adds 30 to the total the one before left
  // in field 3: 130, then 160, then 190. Reordering them changes the expected figures.
  EXPECT_EQ(KaViKorBerechnung(&mask, 0, "5,1,2,3,0,2"), 0);
  EXPECT_DOUBLE_EQ(ReadDouble(&mask, 0, 3), 130);
  EXPECT_DOUBLE_EQ(ReadDouble(&oben, 0, 1), 130);
  EXPECT_EQ(KaViKorBerechnung(&mask, 0, "5,1,2,3,0,1"), 0);
  EXPECT_DOUBLE_EQ(ReadDouble(&mitte, 0, 1), 160);
  EXPECT_EQ(KaViKorBerechnung(&mask, 0, "5,1,2,3,0,0"), 0);
  EXPECT_DOUBLE_EQ(ReadDouble(&mask, 0, 1), 190);
}

TEST(KaViKorBerechnung, Modes6To8Counters) {
  struct Case {
    const char* args;
    int32_t vorher, nachher;
  };
  // Mode 6 with the flag 1 takes a counter of 0 to 2, but 5 only to 6; with the flag 0 it goes
  // from 0 to 1. Mode 8 stays at the largest 32-bit value instead of wrapping to a negative
  // number.
  const std::vector<Case> cases = {
      {"6,11,1", 0, 2}, {"6,11,0", 0, 1}, {"6,11,1", 5, 6},
      {"7,11", 5, 4},   {"8,11", 5, 6},   {"8,11", 2147483647, 2147483647},
  };
  for (const Case& c : cases) {
    Rechenmaske m;
    WriteLong(&m.mask, 0, 11, c.vorher);
    EXPECT_EQ(m.Rufe(c.args), 0);
    EXPECT_EQ(m.Zahl(11), c.nachher) << c.args << " from " << c.vorher;
  }
}

TEST(KaViKorBerechnung, Mode9ComparesAtTheCent) {
  struct Case {
    double a, b;
    const char* test;  // "1" equal, "0" greater
    int32_t ergebnis;
  };
  // Both amounts are rounded before the test, so 10.004 equals 10.00 and is not greater, though
  // the raw figures differ. 10.005 becomes 10.01 and therefore counts as greater than 10.00.
  const std::vector<Case> cases = {
      {10.004, 10.00, "1", 1}, {10.005, 10.01, "1", 1}, {10.005, 10.00, "0", 1},
      {10.004, 10.00, "0", 0}, {9.99, 10.00, "0", 0},   {9.99, 10.00, "1", 0},
  };
  for (const Case& c : cases) {
    Rechenmaske m;
    WriteDouble(&m.mask, 0, 1, c.a);
    WriteDouble(&m.mask, 0, 2, c.b);
    EXPECT_EQ(m.Rufe(std::string("9,1,2,") + c.test + ",11"), 0);
    EXPECT_EQ(m.Zahl(11), c.ergebnis) << c.a << " " << c.b << " " << c.test;
  }
}

TEST(KaViKorBerechnung, Mode12WarnsWhenBothAmountsAreZero) {
  Rechenmaske m;
  // Field 1 is left unwritten and reads as 0, so a single cent in field 2 is enough to keep the
  // warning away.
  WriteDouble(&m.mask, 0, 2, 0.01);
  EXPECT_EQ(m.Rufe("12,1,2"), 0);
  EXPECT_TRUE(Journal::Instance().Entries().empty());
  WriteDouble(&m.mask, 0, 2, 0);
  EXPECT_EQ(m.Rufe("12,1,2"), 0);
  EXPECT_EQ(Journal::Instance().Lines(),
            std::vector<std::string>{"Box [Systemmeldung] Beide Beträge sind null! -> OK"});
  // The style is the warning icon (0x30) combined with the system-modal flag (0x1000); the mode
  // itself passes only MB_OK and the icon.
  EXPECT_EQ(Journal::Instance().Entries()[0].style, 0x1030u);
  Journal::Instance().Clear();
}

TEST(KaViKorBerechnung, SmallAmountModes) {
  struct Case {
    const char* args;
    double vorher, nachher;
  };
  // Field 2 holds 3 in each case, which gives mode 17 its 10 - 3 = 7 and 10 + 3 = 13. The limit of
  // mode 16 is inclusive: 0.001 becomes 0 and 0.002 stays. Mode 29 takes halves away from zero, so
  // -2.5 becomes -3.
  const std::vector<Case> cases = {
      {"14,1", 12.5, -12.5}, {"16,1", 0.001, 0},   {"16,1", -5, 0},    {"16,1", 0.002, 0.002},
      {"19,1", 100, 51.13},  {"29,1", 2.5, 3},     {"29,1", -2.5, -3}, {"29,1", 2.49, 2},
      {"17,1,1,2", 10, 7},   {"17,0,1,2", 10, 13},
  };
  for (const Case& c : cases) {
    Rechenmaske m;
    WriteDouble(&m.mask, 0, 1, c.vorher);
    WriteDouble(&m.mask, 0, 2, 3);
    EXPECT_EQ(m.Rufe(c.args), 0);
    EXPECT_DOUBLE_EQ(m.Betrag(1), c.nachher) << c.args << " " << c.vorher;
  }
}

TEST(KaViKorBerechnung, Mode15AmountAsTextOfAWidth) {
  Rechenmaske m;
  WriteDouble(&m.mask, 0, 2, 1234.5);
  // The text "1.234,50" has 8 characters, so a width of 12 puts four blanks in front. The width is
  // a minimum and never cuts digits.
  EXPECT_EQ(m.Rufe("15,12,2,20"), 0);
  EXPECT_EQ(ReadText(&m.mask, 0, 20, 31), "    1.234,50");
  EXPECT_EQ(m.Rufe("15,3,2,20"), 0);  // too narrow: written whole
  EXPECT_EQ(ReadText(&m.mask, 0, 20, 31), "1.234,50");
  // A field shorter than the text takes it without thousands points, or refuses it and stays.
  m.mask.AddField(21, FieldKind::Text, 7);
  // Without its point the text "1234,50" needs 7 characters: it just fits field 21 and is one too
  // long for field 22.
  m.mask.AddField(22, FieldKind::Text, 6);
  WriteText(&m.mask, 0, 22, "alt");
  EXPECT_EQ(m.Rufe("15,12,2,21"), 0);
  EXPECT_EQ(ReadText(&m.mask, 0, 21, 31), "1234,50");
  EXPECT_EQ(m.Rufe("15,12,2,22"), kFailed);
  EXPECT_EQ(ReadText(&m.mask, 0, 22, 31), "alt");
}

// The width sizes the text: one beyond 64 characters is refused before the text is made, at once
// also at the widest width there is; within it the text fills at most the field.
TEST(KaViKorBerechnung, Mode15WidthBeyondTheFieldIsRefusedAtOnce) {
  struct Case {
    const char* args;
    int feld;                 // 20 holds 30 characters, 23 has no length of its own
    std::size_t geschrieben;  // the text's width; 0: refused, the field keeps "alt"
  };
  // Width 64 is the last one accepted. Field 20 then takes only 30 characters, and field 23, which
  // has no length, takes all 64.
  const std::vector<Case> cases = {
      {"15,64,2,20", 20, 30}, {"15,65,2,20", 20, 0}, {"15,2147483647,2,20", 20, 0},
      {"15,64,2,23", 23, 64}, {"15,65,2,23", 23, 0}, {"15,2147483647,2,23", 23, 0},
  };
  for (const Case& c : cases) {
    Rechenmaske m;
    m.mask.AddField(23, FieldKind::Text);
    WriteDouble(&m.mask, 0, 2, 1234.5);
    WriteText(&m.mask, 0, c.feld, "alt");
    const auto beginn = std::chrono::steady_clock::now();
    EXPECT_EQ(m.Rufe(c.args), c.geschrieben ? 0 : kFailed) << c.args;
    // The bound is generous for slow machines, yet still catches a call that starts to build a
    // text of two thousand million characters before refusing it.
    EXPECT_LT(std::chrono::steady_clock::now() - beginn, std::chrono::seconds(10)) << c.args;
    const std::string text = ReadText(&m.mask, 0, c.feld, 100);
    const auto& eintraege = Journal::Instance().Entries();
    if (c.geschrieben) {
      // The amount stands at the right, so all but its 8 characters are blanks, also where the
      // field is narrower than the width asked for.
      EXPECT_EQ(text, std::string(c.geschrieben - 8, ' ') + "1.234,50") << c.args;
      EXPECT_TRUE(eintraege.empty()) << c.args;
    } else {
      EXPECT_EQ(text, "alt") << c.args;
      ASSERT_EQ(eintraege.size(), 1u) << c.args;
      EXPECT_TRUE(eintraege[0].text.starts_with("Die Breite des Textes")) << eintraege[0].text;
    }
  }
}

TEST(KaViKorBerechnung, Mode18NetAndVatFromGross) {
  struct Case {
    double brutto, satz, netto, mwst;
  };
  for (const Case& c :
       std::vector<Case>{{119, 19, 100, 19}, {100, 19, 84.03, 15.97}, {-100, 19, -84.03, -15.97}}) {
    Rechenmaske m;
    WriteDouble(&m.mask, 0, 1, c.brutto);
    WriteDouble(&m.mask, 0, 2, c.satz);
    // The net is rounded to the cent and the VAT is the remainder, so the two add up to the gross
    // again: 100 / 1.19 gives 84.03, which leaves 15.97.
    EXPECT_EQ(m.Rufe("18,1,2,3,4"), 0);
    EXPECT_NEAR(m.Betrag(3), c.netto, 1e-9) << c.brutto;
    EXPECT_NEAR(m.Betrag(4), c.mwst, 1e-9) << c.brutto;
  }
  // A rate of -100 % would divide by zero: refused.
  Rechenmaske m;
  WriteDouble(&m.mask, 0, 1, 100);
  WriteDouble(&m.mask, 0, 2, -100);
  // The 7 is a marker: if it is still there after the refused call, the net was not written.
  WriteDouble(&m.mask, 0, 3, 7);
  EXPECT_EQ(m.Rufe("18,1,2,3,4"), 1000);
  EXPECT_DOUBLE_EQ(m.Betrag(3), 7);
  EXPECT_EQ(Journal::Instance().Entries().size(), 1u);
  Journal::Instance().Clear();
}

TEST(KaViKorBerechnung, Mode27RoundsUp) {
  struct Case {
    double betrag;
    double ganz;
  };
  // Rounding up goes towards the larger number, not away from zero, so -2.5 becomes -2. The whole
  // figure lands both in the amount's own field and in the integer field.
  for (const Case& c : std::vector<Case>{{12.01, 13}, {12, 12}, {-2.5, -2}}) {
    Rechenmaske m;
    WriteDouble(&m.mask, 0, 1, c.betrag);
    EXPECT_EQ(m.Rufe("27,1,11"), 0);
    EXPECT_DOUBLE_EQ(m.Betrag(1), c.ganz);
    EXPECT_EQ(m.Zahl(11), static_cast<int32_t>(c.ganz));
  }
  Rechenmaske m;
  // This amount is far beyond 32 bits, so the integer field could not hold it; the call is refused
  // and field 11 keeps its 0.
  WriteDouble(&m.mask, 0, 1, 5e12);
  EXPECT_EQ(m.Rufe("27,1,11"), 1000);
  EXPECT_EQ(m.Zahl(11), 0);
  Journal::Instance().Clear();
}

TEST(KaViKorBerechnung, Mode28RaisesAnAmountToAPercentageOfABase) {
  struct Case {
    const char* name;
    double satz, basis, betrag, summe;
    double neuBetrag, neuSumme;
  };
  // The least amount is the rate applied to the base, and the total falls by what the amount
  // gains: 10 % of 50 is 5, so 3 rises by 2 and 100 drops to 98. In the last case 5 % of 0.10 is
  // 0.005, which rounds to 0.01 and leaves 0.99.
  const std::vector<Case> cases = {
      {"raised: 10 % of 50", 10, 50, 3, 100, 5, 98},
      {"already above", 10, 50, 8, 100, 8, 100},
      {"base 0: unchanged", 10, 0, 3, 100, 3, 100},
      {"half a cent rounds up", 5, 0.1, 0, 1, 0.01, 0.99},
  };
  for (const Case& c : cases) {
    Rechenmaske m;
    WriteDouble(&m.mask, 0, 1, c.satz);
    WriteDouble(&m.mask, 0, 2, c.basis);
    WriteDouble(&m.mask, 0, 3, c.betrag);
    WriteDouble(&m.mask, 0, 4, c.summe);
    EXPECT_EQ(m.Rufe("28,1,2,3,4"), 0);
    EXPECT_NEAR(m.Betrag(3), c.neuBetrag, 1e-9) << c.name;
    EXPECT_NEAR(m.Betrag(4), c.neuSumme, 1e-9) << c.name;
  }
}

// Amount and total are written back: an item that names no field of the mask is refused and the
// other field stays (the total was lowered on each call by an amount that stood nowhere).
TEST(KaViKorBerechnung, Mode28WithoutItsFieldsIsRefused) {
  struct Case {
    const char* args;
    const char* posten;
  };
  // An item can fail by being empty or by naming a field the mask lacks, such as 99. The message
  // gives the item's position in the call, not the field number, hence "3" for the last case.
  const Case cases[] = {{"28,1,2,,4", "3"}, {"28,1,2,3,", "4"}, {"28,1,2,99,4", "3"}};
  for (const Case& c : cases) {
    Rechenmaske m;
    WriteDouble(&m.mask, 0, 1, 10);
    WriteDouble(&m.mask, 0, 2, 50);
    WriteDouble(&m.mask, 0, 3, 3);
    WriteDouble(&m.mask, 0, 4, 100);
    Journal::Instance().Clear();
    EXPECT_EQ(m.Rufe(c.args), 1000) << c.args;
    EXPECT_EQ(Journal::Instance().Lines(),
              std::vector<std::string>{std::string("Box [Fehler] Posten ") + c.posten +
                                       " des Aufrufs nennt kein Feld der Maske. Es wurde nichts "
                                       "geändert. -> OK"})
        << c.args;
    EXPECT_NEAR(m.Betrag(3), 3, 1e-9) << c.args;
    EXPECT_NEAR(m.Betrag(4), 100, 1e-9) << c.args;
  }
  Journal::Instance().Clear();
}

}  // namespace
