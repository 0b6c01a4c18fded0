// The interest of an accident claim at the base rate plus a margin, worked out by hand: a part
// by 30/360 is principal × rate × 0.01 × days / 360, brought to cents on its own through its
// three-decimal text; the start day counts (§ 187 II BGB: 01.01. to 31.12. is a whole year, 360
// days); the parts' days add up to the whole period's, the change date bearing the new rate.
// The DÜG entries between the base rates are never read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accident32/exports.h"
#include "accident32/testing/accident_testing.h"
#include "accident32/testing/base_rates.h"

using namespace unfall_test;

namespace {

constexpr double kUnberuehrt = 99.99;  // the result field before the call

// Items 0 margin, 1 principal, 2 start, 3 end, 4 result.
struct Zinsmaske : UnfallBuero {
  explicit Zinsmaske(const std::string& raten = Basiszinsen()) : UnfallBuero(Buero() + raten) {
    Double(5, kUnberuehrt);
  }
  int Rechne(double aufschlag, const char* start, const char* end, double kapital = 10000) {
    Double(1, aufschlag);
    Double(2, kapital);
    Date(3, Tag(start));
    Date(4, Tag(end));
    return KaViUnfZins(Mask(), 0, "1,2,3,4,5");
  }
};

TEST(KaViUnfZins, PartsAtEachChangeOfTheBaseRate) {
  struct Case {
    const char* name;
    double margin;
    const char* start;
    const char* end;
    double expected;
  };
  const std::vector<Case> cases = {
      // One rate for a whole year: 01.01. to 31.12.2022, 360 days with the start day, at 4,12 %
      // (-0,88 + 5): principal × rate, 412,00 (410,86 for 359 days before this was mended).
      {"ein ganzes Jahr zu einem Satz", 5, "01.01.2022", "31.12.2022", 412.00},
      // After the last change (01.07.2024, 3,37 %), within its half-year: 15.07. to 15.12.2024
      // 151 days by the German 30/360 with the start day at 8,37 %: 351,075 -> 351,08.
      {"nach der letzten Änderung", 5, "15.07.2024", "15.12.2024", 351.08},
      // Change on 01.07.2023 (1,62 % -> 3,12 %): 01.01.-30.06. 180 days at 6,62: 331,00; from
      // 30.06. exclusively (the 01.07. bears the new rate) to 31.12. 180 days at 8,12: 406,00.
      // 180 + 180 = 360, the whole year.
      {"eine Änderung im Zeitraum", 5, "01.01.2023", "31.12.2023", 737.00},
      // Four changes: 15.11.-31.12.2022 46 days at 4,12 (-0,88 + 5): 52,6444 -> 52,64; from
      // 31.12.2022 exclusively 180 days at 6,62: 331,00; from 30.06.2023 180 days at 8,12:
      // 406,00; from 31.12.2023 180 days at 8,62: 431,00; from 30.06.2024 46 days at 8,37:
      // 106,95. 46 + 180 + 180 + 180 + 46 = 632 = 15.11.2022 to 16.08.2024, both included.
      {"mehrere Änderungen", 5, "15.11.2022", "16.08.2024", 1327.59},
      // The negative base rate of 2022, 181 days: at -0,88 % -44,2444 -> -44,24, at 4,12 %
      // 207,1444 -> 207,14.
      {"negativer Basiszins", 0, "01.02.2022", "01.08.2022", -44.24},
      {"negativer Basiszins mit Aufschlag", 5, "01.02.2022", "01.08.2022", 207.14},
      // Ending on the change date: 46 days at 6,62 84,5889 -> 84,59, and the 01.07. at 8,12:
      // 2,2556 -> 2,26.
      {"Ende am Änderungstag", 5, "15.05.2023", "01.07.2023", 86.85},
      // An end before the start has no days.
      {"Ende vor Beginn", 5, "01.03.2025", "01.02.2025", 0},
  };
  for (const Case& c : cases) {
    Zinsmaske m;
    EXPECT_EQ(m.Rechne(c.margin, c.start, c.end), 0) << c.name;
    EXPECT_NEAR(m.DoubleOf(5), c.expected, 1e-9) << c.name;
    EXPECT_TRUE(Boxen().empty()) << c.name;
  }
}

// § 247 I BGB moves the base rate on 1 January and 1 July: the rates end with the half-year of
// their last entry (01.07.2024: up to 31.12.2024). A period into a half-year they lack is
// refused naming it, and nothing is written; with the entry of that half-year (01.01.2025:
// 2,27 %) it is priced. 8.450,00 at 5 points: 15.11.-31.12.2024 46 days at 8,37 % = 90,3727 ->
// 90,37; 31.12.2024 exclusively to 10.01.2025 10 days at 7,27 % = 17,0646 -> 17,06.
TEST(KaViUnfZins, AHalfYearTheRatesLackIsRefused) {
  const std::string fehlt2025 =
      "ZINSBERECHNUNG: Der Basiszinssatz der Reihe BRD ist für das 1. Halbjahr 2025 (ab "
      "01.01.2025) nicht hinterlegt; die Zinsen bis zum 10.01.2025 können nicht berechnet "
      "werden. Bitte den Zinssatz nachtragen. Es wurde nichts geändert.";
  struct Case {
    const char* name;
    std::string raten;
    const char* ende;
    int ergebnis;
    double zins;      // the field afterwards
    std::string box;  // "" none
  };
  const std::vector<Case> cases = {
      {"bis zum letzten gedeckten Tag", Basiszinsen(), "31.12.2024", 0, 90.37, ""},
      {"in ein Halbjahr ohne Eintrag", Basiszinsen(), "10.01.2025", 1000, kUnberuehrt, fehlt2025},
      {"mit dem Eintrag des Halbjahrs", Basiszinsen() + Zinssatz("BRD", "01.01.2025", 227),
       "10.01.2025", 0, 107.43, ""},
  };
  for (const Case& c : cases) {
    Zinsmaske m(c.raten);
    EXPECT_EQ(m.Rechne(5, "15.11.2024", c.ende, 8450), c.ergebnis) << c.name;
    EXPECT_NEAR(m.DoubleOf(5), c.zins, 1e-9) << c.name;
    EXPECT_EQ(Boxen(), c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box})
        << c.name;
  }
}

TEST(KaViUnfZins, WithoutARateTheBoxAndZero) {
  struct Case {
    const char* name;
    std::string raten;
    const char* start;
    const char* box;
  };
  const std::vector<Case> cases = {
      {"Beginn vor dem ersten Satz", Basiszinsen(), "15.06.2021",
       "ZINSBERECHNUNG: DiskontSatz nicht vorhanden"},
      {"keine Sätze", "", "15.06.2023", "ZINSBERECHNUNG: DiskontDatei nicht vorhanden"},
      {"nur die andere Reihe",
       "table ZVKONST record DISKONT\n" + Zinssatz("DUG", "01.01.2022", 250), "15.06.2023",
       "ZINSBERECHNUNG: DiskontSatz nicht vorhanden"},
  };
  for (const Case& c : cases) {
    Zinsmaske m(c.raten);
    EXPECT_EQ(m.Rechne(5, c.start, "15.08.2023"), 0) << c.name;
    EXPECT_EQ(m.DoubleOf(5), 0) << c.name;  // written like any other result
    EXPECT_EQ(Boxen(), std::vector<std::string>{c.box}) << c.name;
  }
}

// A rate that can not be read is no rate less (the rate before it would stand for it): the
// computation shows the table and the cause (14237) and gives 0, written like any other result.
TEST(KaViUnfZins, ARateThatCanNotBeReadGivesZero) {
  Zinsmaske m;
  BeschaedigterSatz satz(m.Office().Root(), "ZVKONST", 4);  // the base rate of 01.07.2023
  EXPECT_EQ(m.Rechne(5, "01.01.2023", "31.12.2023"), 0);
  EXPECT_EQ(m.DoubleOf(5), 0);
  EXPECT_EQ(Meldungen(), std::vector<int>{14237});
}

// Bytes 1-7 of a key are the host's: with keys of every form that keeps key order date order
// the four changes give 1.327,59 (PartsAtEachChangeOfTheBaseRate).
TEST(KaViUnfZins, KeysOfEveryFormGiveTheSameInterest) {
  using kvi::testing::KeyForm;
  for (KeyForm form : {KeyForm::DayNumber, KeyForm::RunningNumber, KeyForm::YearMonth}) {
    Zinsmaske m(Basiszinsen(form));
    EXPECT_EQ(m.Rechne(5, "15.11.2022", "16.08.2024"), 0) << static_cast<int>(form);
    EXPECT_NEAR(m.DoubleOf(5), 1327.59, 1e-9) << static_cast<int>(form);
    EXPECT_TRUE(Boxen().empty()) << static_cast<int>(form);
  }
}

// An entry whose valid-from day does not lie after that of the base-rate entry before it in key
// order (a damaged key moved it: at the end, the change of 01.07.2023 would be missing and 2023
// give 662,00, 360 days at 6,62 %, for 737,00) is refused, naming both, and the interest is 0,
// written like any other result. A key that names another day but stays in its place is no
// fault.
TEST(KaViUnfZins, AnEntryOutOfDateOrderIsRefused) {
  struct Case {
    const char* schluessel;  // D_DIS_TAG of the base rate of 01.07.2023 (day 45106)
    const char* vorher;      // the key before it in key order ("" none: not refused)
    const char* vorherAb;
  };
  for (const Case& c : {Case{"9999999", "10045472BRD", "01.07.2024"},
                        Case{"0045291", "10045290BRD", "01.01.2024"}, Case{"0045107", "", ""}}) {
    std::string raten = Basiszinsen();
    const std::string richtig = "D_DIS_TAG=0045106";
    raten.replace(raten.find(richtig), richtig.size(), std::string("D_DIS_TAG=") + c.schluessel);
    Zinsmaske m(raten);
    EXPECT_EQ(m.Rechne(5, "01.01.2023", "31.12.2023"), 0) << c.schluessel;
    if (!*c.vorher) {
      EXPECT_NEAR(m.DoubleOf(5), 737.00, 1e-9) << c.schluessel;
      EXPECT_TRUE(Boxen().empty()) << c.schluessel;
      continue;
    }
    EXPECT_EQ(m.DoubleOf(5), 0) << c.schluessel;
    EXPECT_EQ(
        Boxen(),
        std::vector<std::string>{
            std::string("Fehler: Der Datensatz ZVKONST (Reihe BRD ab 01.07.2023, "
                        "Schlüssel \"1") +
            c.schluessel + "BRD\") ist beschädigt: Der Tag 01.07.2023 liegt nicht nach dem Tag " +
            c.vorherAb + " des Datensatzes \"" + c.vorher +
            "\", der in der Schlüsselfolge vor ihm steht. Es wurde nichts "
            "geändert."})
        << c.schluessel;
  }
}

// Bad input is refused and writes nothing; a claim without a period bears no interest and
// empties the field, so that the interest of the claim before never stands as its own.
TEST(KaViUnfZins, BadInputWritesNothingNoPeriodEmpties) {
  struct Case {
    const char* name;
    double margin;
    double principal;
    const char* start;
    const char* end;
    int result;
    bool box;
    double zins;
  };
  const std::vector<Case> cases = {
      {"ohne Beginn", 5, 10000, "", "01.08.2023", 0, false, 0},
      {"ohne Ende", 5, 10000, "01.02.2023", "", 0, false, 0},
      {"Beginn am 01.01.1900 (Tag 0)", 5, 10000, "01.01.1900", "01.08.2023", 0, false, 0},
      {"gleiche Daten", 5, 10000, "01.02.2023", "01.02.2023", 0, false, 0},
      {"negativer Aufschlag", -1, 10000, "01.02.2023", "01.08.2023", 1000, true, kUnberuehrt},
      {"negative Forderung", 5, -10000, "01.02.2023", "01.08.2023", 1000, true, kUnberuehrt},
      {"zu große Forderung", 5, 1e12, "01.02.2023", "01.08.2023", 1000, true, kUnberuehrt},
  };
  for (const Case& c : cases) {
    Zinsmaske m;
    EXPECT_EQ(m.Rechne(c.margin, c.start, c.end, c.principal), c.result) << c.name;
    EXPECT_EQ(m.DoubleOf(5), c.zins) << c.name;
    EXPECT_EQ(Boxen().size(), c.box ? 1u : 0u) << c.name;
  }
  // A principal that is no number.
  Zinsmaske m;
  m.Double(1, 5);
  m.Text(2, "12x", 20);
  m.Date(3, Tag("01.02.2023"));
  m.Date(4, Tag("01.08.2023"));
  EXPECT_EQ(KaViUnfZins(m.Mask(), 0, "1,2,3,4,5"), 1000);
  EXPECT_EQ(m.DoubleOf(5), kUnberuehrt);
  EXPECT_EQ(Boxen().size(), 1u);
}

}  // namespace
