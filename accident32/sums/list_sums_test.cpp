// The sums of the accident masks over fields and lists: hand-worked cases, the thinned lists as
// the mask shows them afterwards, and the refusals that change neither a list nor a field.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "accident32/exports.h"
#include "accident32/testing/accident_testing.h"

using namespace unfall_test;

namespace {

// `text` at column `spalte` (from 0) of a line of blanks.
std::string Bei(std::string zeile, std::size_t spalte, const std::string& text) {
  if (zeile.size() < spalte + text.size()) zeile.resize(spalte + text.size(), ' ');
  zeile.replace(spalte, text.size(), text);
  return zeile;
}

TEST(KaViUnfAddLongFields, SumsTheValuesAboveZero) {
  struct Case {
    std::vector<long> werte;
    int ergebnis;
    long summe;
  } cases[] = {
      {{3, -2, 0, 5, 1}, 0, 9},
      {{-1, -2, -3, 0, 0}, 0, 0},
      {{INT32_MAX, 0, 0, 0, 0}, 0, INT32_MAX},
      {{INT32_MAX, 1, 0, 0, 0}, 1000, 77},  // refused: the field keeps its value
  };
  for (const Case& c : cases) {
    UnfallBuero b;
    for (int i = 0; i < 5; ++i) b.Long(i + 1, c.werte[i]);
    b.Long(6, 77);
    EXPECT_EQ(KaViUnfAddLongFields(b.Mask(), 0, "1,2,3,4,5,6"), c.ergebnis) << c.werte[0];
    EXPECT_EQ(b.LongOf(6), c.summe) << c.werte[0];
  }
}

TEST(KaViUnfGetSummeUmbHebe, SumsTheAmountColumn) {
  UnfallBuero b;
  // A line longer than the list's 50 columns is read as far as it goes.
  b.List(1, {Bei("HV01", 5, "    1.234,56") + " Hebegebühr" + std::string(60, ' ') + "x",
             Bei("HV02", 5, "       -0,56"), "HV03", Bei("HV04", 5, "      100")});
  b.Double(2, -1);
  EXPECT_EQ(KaViUnfGetSummeUmbHebe(b.Mask(), 0, "1,2"), 0);
  EXPECT_DOUBLE_EQ(b.DoubleOf(2), 1334);

  b.List(1, {Bei("HV01", 5, "      100,00"), Bei("HV02", 5, "  zwölf")});
  EXPECT_EQ(KaViUnfGetSummeUmbHebe(b.Mask(), 0, "1,2"), 1000);
  EXPECT_DOUBLE_EQ(b.DoubleOf(2), 1334);
  EXPECT_EQ(Boxen(), std::vector<std::string>{
                         "Fehler: Der Betrag \"zwölf\" ist keine Zahl. Es wurde nichts geändert."});
}

TEST(KaViUnfAnzahlMandanten, SumsTheNumbers) {
  UnfallBuero b;
  b.List(1, {Bei(" ", 1, "         2") + " Meier", Bei(" ", 1, "         1") + " Schulz", " "});
  b.Long(2, 9);
  EXPECT_EQ(KaViUnfAnzahlMandanten(b.Mask(), 0, "1,2"), 0);
  EXPECT_EQ(b.LongOf(2), 3);

  for (const char* falsch : {"        -1", "      zwei"}) {
    b.List(1, {Bei(" ", 1, "         2"), Bei(" ", 1, falsch)});
    b.Long(2, 9);
    EXPECT_EQ(KaViUnfAnzahlMandanten(b.Mask(), 0, "1,2"), 1000) << falsch;
    EXPECT_EQ(b.LongOf(2), 9) << falsch;
  }
}

// Account lines: code at columns 1-5, amounts at 11-20 and 21-30.
std::string Kontozeile(const std::string& code, const std::string& erster,
                       const std::string& zweiter) {
  return Bei(Bei(code, 10, erster), 20, zweiter);
}

TEST(KaViUnfBildeAbzuegeMAND3, ThinsTheAccountLinesAndSumsTheNegativeAmounts) {
  UnfallBuero b;
  b.List(1, {"VOR  ", "ZAH  "});
  const std::vector<std::string> bleiben = {Kontozeile("VOR  ", "    -50,00", "     20,00"),
                                            Kontozeile("ZAH  ", "   -100,00", "    -10,00")};
  b.List(2, {Kontozeile("XYZ  ", "   -999,00", "     keine"), bleiben[0],
             Kontozeile("VORAB", "    -70,00", ""), bleiben[1]});
  b.Double(3, -1);
  b.Double(4, -1);
  EXPECT_EQ(KaViUnfBildeAbzuegeMAND3(b.Mask(), 0, "1,2,3,4"), 0);
  EXPECT_EQ(b.Lines(2), bleiben);  // a line whose code is no code line is gone
  EXPECT_DOUBLE_EQ(b.DoubleOf(3), 150);
  EXPECT_DOUBLE_EQ(b.DoubleOf(4), 10);

  // One advance line alone: -50,00 and 20,00 give 50,00 and 0,00.
  b.List(2, {bleiben[0]});
  EXPECT_EQ(KaViUnfBildeAbzuegeMAND3(b.Mask(), 0, "1,2,3,4"), 0);
  EXPECT_DOUBLE_EQ(b.DoubleOf(3), 50);
  EXPECT_DOUBLE_EQ(b.DoubleOf(4), 0);
  EXPECT_FALSE(std::signbit(b.DoubleOf(4)));

  // A refused amount of a line that stays: the list and the fields as they were.
  const std::vector<std::string> vorher = {Kontozeile("XYZ  ", "     -1,00", ""),
                                           Kontozeile("VOR  ", "    -5,0,0", "")};
  b.List(2, vorher);
  EXPECT_EQ(KaViUnfBildeAbzuegeMAND3(b.Mask(), 0, "1,2,3,4"), 1000);
  EXPECT_EQ(b.Lines(2), vorher);
  EXPECT_DOUBLE_EQ(b.DoubleOf(3), 50);

  // Without one of the lists nothing happens.
  EXPECT_EQ(KaViUnfBildeAbzuegeMAND3(b.Mask(), 0, "9,2,3,4"), 0);
  EXPECT_EQ(b.Lines(2), vorher);
}

TEST(KaViUnfSummeZahlungHV, ThinsThePaymentLinesAndSumsThePositiveAmounts) {
  UnfallBuero b;
  b.List(1, {"HV1 Hauptversicherer", "HV2"});
  auto zeile = [](const std::string& code, const char* a, const char* z, const char* d) {
    return Bei(Bei(Bei(code, 10, a), 20, z), 30, d);
  };
  const std::vector<std::string> bleiben = {zeile("HV1", "    100,00", "    -20,00", "     30,00"),
                                            zeile("HV2", "      5,00", "      7,50", "     -1,00")};
  b.List(2, {bleiben[0], zeile("XX1", "    999,00", "", ""), bleiben[1]});
  for (int f = 3; f <= 5; ++f) b.Double(f, -1);
  EXPECT_EQ(KaViUnfSummeZahlungHV(b.Mask(), 0, "1,2,3,4,5"), 0);
  EXPECT_EQ(b.Lines(2), bleiben);
  EXPECT_DOUBLE_EQ(b.DoubleOf(3), 105);
  EXPECT_DOUBLE_EQ(b.DoubleOf(4), 7.5);
  EXPECT_DOUBLE_EQ(b.DoubleOf(5), 30);
}

TEST(KaViUnfBerechnePersonenschaden, TheFirstKindInListOrderThatALineBeginsWith) {
  auto zeile = [](const std::string& art, const char* betrag) { return Bei(art, 50, betrag); };
  const std::vector<std::string> schaeden = {zeile("Haushaltsführung", "    1.500,00"),
                                             zeile("Verdienstausfall Mai", "      800,00")};
  struct Case {
    const char* name;
    std::vector<std::string> arten;
    double betrag;
  } cases[] = {
      {"erste Art zuerst", {"Verdienstausfall*Lohn", "Haushaltsführung"}, 800},
      {"zweite Art", {"Arztkosten", "Haushalts"}, 1500},
      {"keine passt", {"Arztkosten"}, 0},
      {"keine Art", {}, 0},
  };
  for (const Case& c : cases) {
    UnfallBuero b;
    b.List(1, c.arten);
    b.List(2, schaeden);
    b.Double(3, -1);
    EXPECT_EQ(KaViUnfBerechnePersonenschaden(b.Mask(), 0, "1,2,3"), 0) << c.name;
    EXPECT_DOUBLE_EQ(b.DoubleOf(3), c.betrag) << c.name;
  }
}

// An amount that runs on past columns 51-62 is refused, not read as the part that stands in
// them; one that fills the column exactly is read.
TEST(KaViUnfBerechnePersonenschaden, AnAmountRunningPastItsColumnIsRefused) {
  struct Case {
    const char* name;
    std::string zeile;
    int ergebnis;
    double betrag;
  } cases[] = {
      {"nach links weiter", Bei("Verdienstausfall", 44, "999.999.999.999,00"), 1000, -1},
      {"nach rechts weiter", Bei("Verdienstausfall", 50, "999.999.999.999,00"), 1000, -1},
      {"füllt die Spalte", Bei("Verdienstausfall", 50, "9.999.999,00"), 0, 9999999},
  };
  for (const Case& c : cases) {
    UnfallBuero b;
    b.List(1, {"Verdienstausfall"});
    b.List(2, {c.zeile});
    b.Double(3, -1);
    kvi::Journal::Instance().Clear();
    EXPECT_EQ(KaViUnfBerechnePersonenschaden(b.Mask(), 0, "1,2,3"), c.ergebnis) << c.name;
    EXPECT_DOUBLE_EQ(b.DoubleOf(3), c.betrag) << c.name;
    if (c.ergebnis != 0)
      ErwarteAblehnung({}, "Fehler: Der Personenschaden 999.999.999.999,00 passt nicht in die 12",
                       c.name);
  }
}

// VAT of a collection fee: rate × |amount| hundredths brought to cents once on their decimal
// value (7,5 % of 8,20 is 0,615: 0,62, though the double of the product lies below the half), with
// the amount's sign.
TEST(KaViUnfHebeGebuehrMwstBerechnen, VatOfTheFee) {
  struct Case {
    double satz, betrag;
    int ergebnis;
    double mwst;
  } cases[] = {
      {19, -100, 0, -19},  {16, 0.03, 0, 0},      {19, 1000, 0, 190},  {0, 500, 0, 0},
      {19, 0.05, 0, 0.01}, {16, 2.5, 0, 0.4},     {7, -0.07, 0, 0},    {19, -0.05, 0, -0.01},
      {7.5, 8.2, 0, 0.62}, {7.5, -8.2, 0, -0.62}, {120, 10, 1000, -7}, {19, 2e9, 1000, -7},
  };
  for (const Case& c : cases) {
    UnfallBuero b;
    b.Double(1, -7);
    b.Double(2, c.satz);
    b.Double(3, c.betrag);
    EXPECT_EQ(KaViUnfHebeGebuehrMwstBerechnen(b.Mask(), 0, "1,2,3"), c.ergebnis) << c.betrag;
    EXPECT_DOUBLE_EQ(b.DoubleOf(1), c.mwst) << c.satz << " " << c.betrag;
  }
}

}  // namespace
