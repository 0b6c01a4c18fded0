/*
 * Pins down the amounts of the fee frames and the small calculations applied to them afterwards.
 * The first three tests each walk a table of literal expectations and label every failure with its
 * row, so one wrong amount does not hide the others. The last test checks single calls: the
 * increase for several clients, the conversion of a frame into EUR and the ceiling of the postal
 * flat rate. No state passes between the tests, so they may run in any order.
 */
#include "feecalc32/fees/frame_fees.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kvi;

namespace {

// Every criminal frame: the amounts of the law, and the custody maximum a quarter above the
// maximum.
TEST(FrameFees, CriminalFramesOfEveryVersionAndColumn) {
  struct Case {
    RahmenFassung fassung;
    RahmenSpalte spalte;
    // The raised maximum is written out as a literal as well, so a wrong base amount and a wrong
    // quarter can be told apart.
    double min, max, maxHaft;
  };
  using F = RahmenFassung;
  using S = RahmenSpalte;
  const std::vector<Case> cases = {
      {F::A, S::Unten, 70, 930, 1162.50},  {F::A, S::Mitte, 85, 1095, 1368.75},
      {F::A, S::Oben, 120, 1825, 2281.25}, {F::N, S::Unten, 80, 1060, 1325},
      {F::N, S::Mitte, 100, 1240, 1550},   {F::N, S::Oben, 140, 2060, 2575},
      {F::J, S::Unten, 100, 1300, 1625},   {F::J, S::Mitte, 120, 1520, 1900},
      {F::J, S::Oben, 170, 2540, 3175},    {F::EUR, S::Unten, 50, 660, 825},
      {F::EUR, S::Mitte, 60, 780, 975},    {F::EUR, S::Oben, 90, 1300, 1625},
  };
  for (const Case& c : cases) {
    // The label holds the numeric values of the two enumerators, version first and column second.
    const std::string name = std::to_string(static_cast<int>(c.fassung)) + "/" +
                             std::to_string(static_cast<int>(c.spalte));
    const StrafRahmen& r = StrafGebuehrenRahmen(c.fassung, c.spalte);
    EXPECT_EQ(c.min, r.rahmen.min) << name;
    EXPECT_EQ(c.max, r.rahmen.max) << name;
    EXPECT_EQ(c.maxHaft, r.maxHaft) << name;
    // Exact comparison works here because 1.25 and these products have exact binary forms: 1095 ×
    // 1.25 is 1368.75 without a remainder.
    EXPECT_EQ(r.rahmen.max * 1.25, r.maxHaft) << name;
  }
}

TEST(FrameFees, ColumnOfEveryCourtClass) {
  struct Case {
    char klasse;
    char art;
    // An empty optional stands for "no column"; it never equals a filled one, so the comparison
    // also checks that a column exists at all.
    std::optional<RahmenSpalte> spalte;
  };
  using S = RahmenSpalte;
  // Class 'O' is the one listed under several fee kinds: A and N give the lower column, J and E
  // the middle one, P none. The unknown class 'X' and the blank give none either.
  const std::vector<Case> cases = {
      {'1', 'J', S::Oben},      {'2', 'J', S::Mitte},     {'3', 'J', S::Unten},
      {'4', 'A', S::Mitte},     {'5', 'N', S::Unten},     {'6', 'E', S::Oben},
      {'7', 'J', S::Mitte},     {'8', 'A', S::Unten},     {'S', 'E', S::Unten},
      {'O', 'A', S::Unten},     {'O', 'N', S::Unten},     {'O', 'J', S::Mitte},
      {'O', 'E', S::Mitte},     {'O', 'P', std::nullopt}, {'X', 'J', std::nullopt},
      {' ', 'J', std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.spalte, SpalteDerKlasse(c.klasse, c.art)) << c.klasse << c.art;
}

TEST(FrameFees, OtherProceedings) {
  struct Case {
    const char* name;
    Rahmen rahmen;
    double min, max;
  };
  // The social frames are dereferenced while the table is built, so S, L and B must have a frame
  // in both currencies. Their amounts equal the lower, middle and upper criminal frames of J for
  // DM and of EUR for euro.
  const std::vector<Case> cases = {
      {"clemency A", GnadenRahmen(RahmenFassung::A), 30, 410},
      {"clemency N", GnadenRahmen(RahmenFassung::N), 30, 410},
      {"clemency J", GnadenRahmen(RahmenFassung::J), 40, 500},
      {"clemency EUR", GnadenRahmen(RahmenFassung::EUR), 20, 260},
      {"social S DM", *SozialRahmen(true, 'S'), 100, 1300},
      {"social L DM", *SozialRahmen(true, 'L'), 120, 1520},
      {"social B DM", *SozialRahmen(true, 'B'), 170, 2540},
      {"social S EUR", *SozialRahmen(false, 'S'), 50, 660},
      {"social L EUR", *SozialRahmen(false, 'L'), 60, 780},
      {"social B EUR", *SozialRahmen(false, 'B'), 90, 1300},
      {"private I A", PrivatklageRahmenI(RahmenFassung::A), 40, 520},
      {"private I N", PrivatklageRahmenI(RahmenFassung::N), 40, 520},
      {"private I J", PrivatklageRahmenI(RahmenFassung::J), 50, 640},
      {"private I EUR", PrivatklageRahmenI(RahmenFassung::EUR), 25, 325},
      {"private II A", PrivatklageRahmenII(RahmenFassung::A), 20, 210},
      {"private II J", PrivatklageRahmenII(RahmenFassung::J), 30, 250},
      {"private II EUR", PrivatklageRahmenII(RahmenFassung::EUR), 15, 125},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.min, c.rahmen.min) << c.name;
    EXPECT_EQ(c.max, c.rahmen.max) << c.name;
  }
  // A letter without a frame must come back empty, not as a frame of zeros.
  EXPECT_FALSE(SozialRahmen(true, 'X'));
}

TEST(FrameFees, SeveralClientsConversionAndFlatRate) {
  // § 6 I BRAGO: 3/10 for every further client, the increases at most the double.
  EXPECT_EQ(100, FuerAuftraggeber(100, 0));
  // The count includes the first client, so 0 and 1 both leave the amount as it is.
  EXPECT_EQ(100, FuerAuftraggeber(100, 1));
  EXPECT_EQ(130, FuerAuftraggeber(100, 2));
  // Two further clients add 2 × 390 to 1300.
  EXPECT_EQ(2080, FuerAuftraggeber(1300, 3));
  EXPECT_EQ(190, FuerAuftraggeber(100, 4));
  // The increases together at most the double: five clients 220, seven 280, from eight on the
  // treble (they were held at twice the amount).
  EXPECT_EQ(220, FuerAuftraggeber(100, 5));
  // Six further clients add 6 × 30 = 180, still under the limit of 200; the seventh would bring
  // 210 and is held at 200.
  EXPECT_EQ(280, FuerAuftraggeber(100, 7));
  EXPECT_EQ(300, FuerAuftraggeber(100, 8));
  EXPECT_EQ(300, FuerAuftraggeber(100, 9));
  // 100 DM are 51.13 EUR, 1300 DM 664.68 EUR.
  const Rahmen euro = InEuro(Rahmen{100, 1300});
  EXPECT_DOUBLE_EQ(51.13, euro.min);
  EXPECT_DOUBLE_EQ(664.68, euro.max);

  EXPECT_EQ(30, PauschaleHoechstbetrag(kStrafPostPauschale, "DM", "JUL"));
  EXPECT_EQ(15, PauschaleHoechstbetrag(kStrafPostPauschale, "EUR", "EUR"));
  EXPECT_EQ(15, PauschaleHoechstbetrag(kStrafPostPauschale, "EUR", "PKR"));
  // Here the 30 DM ceiling is converted, 30 / 1.95583 = 15.34, whereas "EUR" and "PKR" give the
  // round 15.
  EXPECT_DOUBLE_EQ(15.34, PauschaleHoechstbetrag(kStrafPostPauschale, "EUR", "JUL"));
  EXPECT_EQ(40, PauschaleHoechstbetrag(kSozialPostPauschale, "DM", "EUR"));
  EXPECT_EQ(20, PauschaleHoechstbetrag(kSozialPostPauschale, "EUR", "EUR"));
  // The same conversion applied to 40 DM gives 20.45.
  EXPECT_DOUBLE_EQ(20.45, PauschaleHoechstbetrag(kSozialPostPauschale, "EUR", "PKN"));
}

}  // namespace
