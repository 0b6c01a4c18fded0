// The lawyer's fee for an enforcement order (modes 9, 33 and 42 of KaViZvTListErstellen),
// worked out from the statutory tables: § 13 RVG 2021 gives 334,00 for 5.000, the EUR table of
// 2002 301,00 for 5.000 and 25,00 up to 300, the table of 2013 45,00 up to 500, § 11 BRAGO (DM)
// 210,00 for 3.000, 90,00 for 1.200 and 50,00 up to 600.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enforce32/testing/cost_testing.h"

namespace {

using kvi::Journal;
using kvi::testing::Day;
using kvi::testing::KostenMaske;

// Fields: 1 value, 2 VAT rate, 3 fee, 4 flat rate, 5 VAT, 6 total, 7 rate, 34 clients, 21 VAT
// switch, 22 fee kind, 23 regional flag, 12 effective rate, 13 RVG rate, 24 fee-kind display,
// 25 fee law, 31 order date.
constexpr const char* kModus9 = "9,1,2,3,4,5,6,7,34,21,22,23,12,13,24,25,31";
constexpr const char* kModus9Brago = "9,1,2,3,4,5,6,7,34,21,22,23,12";  // no RVG rate item

struct Auftrag {
  const char* heute = "15.03.2024";
  const char* waehrung = "EUR";
  double anwalt = 100;
  const char* mindestFlag = "0";
  double wert = 5000;
  double ust = 19;
  double satz = 3;
  double rvg = 0.3;
  int auftraggeber = 1;
  const char* schalter = "1";
  const char* art = "";
  const char* gesetz = "";
  const char* datum = "";
  double pauschaleImFeld = 0;
  const char* regional = "";
};

struct Ergebnis {
  double gebuehr, pauschale, steuer, gesamt;
};

struct Lauf {
  KostenMaske m;
  explicit Lauf(const Auftrag& a) : m(a.heute, a.waehrung) {
    m.Einstellen(a.anwalt, 100, a.mindestFlag);
    m.Setze(1, a.wert);
    m.Setze(2, a.ust);
    m.Setze(4, a.pauschaleImFeld);
    m.Setze(7, a.satz);
    m.Setze(13, a.rvg);
    kvi::WriteLong(&m.mask, 0, 34, a.auftraggeber);
    m.Text(21, a.schalter);
    m.Text(22, a.art);
    m.Text(23, a.regional);
    m.Text(24, "Anz");
    m.Text(25, a.gesetz);
    if (*a.datum) kvi::WriteDate(&m.mask, 0, 31, Day(a.datum));
  }
  Ergebnis Ergebnisse() { return {m.Zahl(3), m.Zahl(4), m.Zahl(5), m.Zahl(6)}; }
};

void Vergleiche(const Ergebnis& ist, const Ergebnis& soll, const std::string& fall) {
  EXPECT_NEAR(ist.gebuehr, soll.gebuehr, 1e-9) << fall;
  EXPECT_NEAR(ist.pauschale, soll.pauschale, 1e-9) << fall;
  EXPECT_NEAR(ist.steuer, soll.steuer, 1e-9) << fall;
  EXPECT_NEAR(ist.gesamt, soll.gesamt, 1e-9) << fall;
}

TEST(Vollstreckungsgebuehr, RatesClientsMinimumsAndEras) {
  struct Case {
    const char* fall;
    Auftrag a;
    const char* args;
    Ergebnis soll;
    double satzDanach;  // effective rate out
  };
  Auftrag rvg;
  Auftrag brago3 = rvg;  // BRAGO 2003, three clients: r = 0,3, R = 0,3 + 0,3 × 0,3 × 2 = 0,48
  brago3.heute = "15.03.2003";
  brago3.ust = 16;
  brago3.auftraggeber = 3;
  Auftrag acht = rvg;  // RVG, eight clients: R = 0,3 + 2,1, capped to 0,3 + 2,0 = 2,3
  acht.auftraggeber = 8;
  Auftrag vor2013 = rvg;  // RVG before the reform, 300: 25,00 × 0,2 = 5,00 -> 10,00
  vor2013.heute = "15.03.2010";
  vor2013.wert = 300;
  vor2013.rvg = 0.2;
  Auftrag ab2013 = rvg;  // from the reform, 500: 45,00 × 0,1 = 4,50 -> 15,00
  ab2013.heute = "15.03.2014";
  ab2013.wert = 500;
  ab2013.rvg = 0.1;
  Auftrag zwei299 = vor2013;  // two clients, 299: the increase dropped (A = 5 <= 25, V = 7,5 < 10):
  zwei299.wert = 299;         // 7,50 + 0,3 × 7,50 × 10/3 = 15,00
  zwei299.auftraggeber = 2;
  Auftrag zwei300 = zwei299;  // 300 or more: 7,50 + 0,3 × 10,00 × 10/3 = 17,50
  zwei300.wert = 300;
  Auftrag el = rvg;  // "el": R = (0,3 + 0) × 0,5 = 0,15
  el.art = "el";
  Auftrag elNull = el;  // no value: no fee, then the zero-fee fallback of 15,00
  elNull.wert = 0;
  Auftrag brago = rvg;  // the fee law "BRAGO" moves L and O to 30.06.2004 (the 2021 table stays)
  brago.gesetz = "BRAGO";
  Auftrag vor1994 = rvg;  // DM, before 01.07.1994: no table, the minimum 15,00
  vor1994.heute = "15.03.1994";
  vor1994.waehrung = "DM";
  vor1994.ust = 15;
  const std::vector<Case> cases = {
      // 334 × 0,3 = 100,20; 20 % = 20,04 -> 20,00; (100,20 + 20) × 19 % = 22,838 -> 22,84.
      {"RVG", rvg, kModus9, {100.20, 20.00, 22.84, 143.04}, 0.3},
      // 301 × 0,48 = 144,48; 15 % = 21,67 -> 20,00; 164,48 × 16 % = 26,3168 -> 26,32.
      {"BRAGO, three clients", brago3, kModus9Brago, {144.48, 20.00, 26.32, 190.80}, 4.8},
      // 334 × 2,3 = 768,20; 788,20 × 19 % = 149,758 -> 149,76.
      {"RVG, eight clients", acht, kModus9, {768.20, 20.00, 149.76, 937.96}, 2.3},
      // 10,00; 20 % = 2,00; 12 × 19 % = 2,28.
      {"minimum before the reform", vor2013, kModus9, {10.00, 2.00, 2.28, 14.28}, 0.2},
      {"minimum from the reform", ab2013, kModus9, {15.00, 3.00, 3.42, 21.42}, 0.1},
      {"two clients below 300", zwei299, kModus9, {15.00, 3.00, 3.42, 21.42}, 0.5},
      {"two clients from 300", zwei300, kModus9, {17.50, 3.50, 3.99, 24.99}, 0.5},
      // 334 × 0,15 = 50,10; 10,02; 60,12 × 19 % = 11,4228 -> 11,42.
      {"el", el, kModus9, {50.10, 10.02, 11.42, 71.54}, 0.15},
      // 15,00; the flat rate of the fee before the fallback (0); 15 × 19 % = 2,85.
      {"el without value", elNull, kModus9, {15.00, 0, 2.85, 17.85}, 0.15},
      // 334 × 0,3 = 100,20; BRAGO 15 % = 15,03; 115,23 × 19 % = 21,8937 -> 21,89; rate × 10.
      {"BRAGO forced", brago, kModus9, {100.20, 15.03, 21.89, 137.12}, 3.0},
      // (0 + 1) × 15 = 15,00; 15 % = 2,25 -> 2,30; 17,30 × 15 % = 2,595 -> 2,60.
      {"DM before 1994", vor1994, kModus9Brago, {15.00, 2.30, 2.60, 19.90}, 3.0},
  };
  for (const Case& c : cases) {
    Lauf l(c.a);
    EXPECT_EQ(l.m.Ruf(c.args), 0) << c.fall;
    Vergleiche(l.Ergebnisse(), c.soll, c.fall);
    EXPECT_NEAR(l.m.Zahl(12), c.satzDanach, 1e-9) << c.fall;
    EXPECT_TRUE(Journal::Instance().Entries().empty()) << c.fall;
  }
}

// § 13 II RVG: a fee priced from a table is at least the minimum of that table's version, 10,00
// for the EUR table (§ 60 RVG: an order given before the 2013 reform keeps it with its minimum,
// however late it is priced) and 15,00 for the tables of 2013 and 2021; the reduced fee "el" and
// mode 42 as well. Tables: 2021 49,00 and 2004 25,00 up to 300; flat rate 20 %, VAT 19 %.
TEST(Vollstreckungsgebuehr, TheMinimumOfTheTablesVersion) {
  constexpr const char* kModus42 = "42,1,2,3,4,5,6,7,34,21,22,31,23,0,13,24,25";
  struct Case {
    const char* fall;
    const char* args;
    const char* heute;
    const char* datum;
    double rvg;
    const char* art;
    Ergebnis soll;
  };
  const std::vector<Case> cases = {
      // 49,00 × 0,3 = 14,70 -> 15,00; 3,00; 18,00 × 19 % = 3,42.
      {"2021 table, 0,3", kModus9, "15.03.2024", "15.03.2024", 0.3, "", {15.00, 3.00, 3.42, 21.42}},
      // Ordered 2012, priced 2014: 25,00 × 0,2 = 5,00 -> 10,00 (not 15,00); 2,00; 12,00 × 19 % =
      // 2,28.
      {"ordered before the reform",
       kModus9,
       "15.03.2014",
       "15.03.2012",
       0.2,
       "",
       {10.00, 2.00, 2.28, 14.28}},
      // "el": 49,00 × 0,15 = 7,35 -> 15,00.
      {"el", kModus9, "15.03.2024", "15.03.2024", 0.3, "el", {15.00, 3.00, 3.42, 21.42}},
      // Mode 42: 49,00 × 0,1 = 4,90, the 7,50 of its step -> 15,00; ordered 2012 25,00 × 0,1 =
      // 2,50, 7,50 -> 10,00.
      {"mode 42", kModus42, "15.03.2024", "15.03.2024", 0.1, "", {15.00, 3.00, 3.42, 21.42}},
      {"mode 42, ordered 2012",
       kModus42,
       "15.03.2024",
       "15.03.2012",
       0.1,
       "",
       {10.00, 2.00, 2.28, 14.28}},
      // Mode 42 without an order date: 01.07.2004, the table of 2004 and its minimum, whatever
      // the day it is priced on.
      {"mode 42, no order date", kModus42, "15.03.2024", "", 0.1, "", {10.00, 2.00, 2.28, 14.28}},
  };
  for (const Case& c : cases) {
    Auftrag a;
    a.heute = c.heute;
    a.datum = c.datum;
    a.wert = 300;
    a.rvg = c.rvg;
    a.art = c.art;
    Lauf l(a);
    EXPECT_EQ(l.m.Ruf(c.args), 0) << c.fall;
    Vergleiche(l.Ergebnisse(), c.soll, c.fall);
  }
}

// The RVG path writes its rate into the rate field; "BRAGO" clears the fee-kind display.
TEST(Vollstreckungsgebuehr, RateFieldAndDisplay) {
  Lauf rvg(Auftrag{});
  rvg.m.Ruf(kModus9);
  EXPECT_NEAR(rvg.m.Zahl(7), 0.3, 1e-12);
  EXPECT_EQ(kvi::ReadText(&rvg.m.mask, 0, 24, 10), "Anz");
  Auftrag a;
  a.gesetz = "BRAGO";
  Lauf brago(a);
  brago.m.Ruf(kModus9);
  EXPECT_EQ(brago.m.Zahl(7), 3);
  EXPECT_EQ(kvi::ReadText(&brago.m.mask, 0, 24, 10), "");
}

// DM: the fee and its copy to ten pfennig half up (mode 9), only a 5 moving (mode 42); 210 ×
// 0,3 × the factor: 0,75 gives 47,25, 0,78 gives 49,14.
TEST(Vollstreckungsgebuehr, DmRounding) {
  struct Case {
    const char* args;
    double anwalt;
    Ergebnis soll;
  };
  const std::vector<Case> cases = {
      // 47,30; 15 % = 7,095 -> 7,10; 54,40 × 16 % = 8,704 -> 8,70.
      {"9,1,2,3,4,5,6,7,34,21,22", 75, {47.30, 7.10, 8.70, 63.10}},
      // 49,10; 15 % = 7,365 -> 7,40; 56,50 × 16 % = 9,04.
      {"9,1,2,3,4,5,6,7,34,21,22", 78, {49.10, 7.40, 9.04, 65.54}},
      {"42,1,2,3,4,5,6,7,34,21,22,31", 75, {47.30, 7.10, 8.70, 63.10}},
      // 49,14 stays; 15 % = 7,371 -> 7,40; 56,54 × 16 % = 9,0464 -> 9,05.
      {"42,1,2,3,4,5,6,7,34,21,22,31", 78, {49.14, 7.40, 9.05, 65.59}},
  };
  for (const Case& c : cases) {
    Auftrag a;
    a.heute = "15.06.2001";
    a.waehrung = "DM";
    a.anwalt = c.anwalt;
    a.wert = 3000;
    a.ust = 16;
    a.datum = "15.06.2001";
    Lauf l(a);
    EXPECT_EQ(l.m.Ruf(c.args), 0) << c.args << " " << c.anwalt;
    Vergleiche(l.Ergebnisse(), c.soll, std::string(c.args) + " " + std::to_string(c.anwalt));
  }
}

// VAT: the switch, the correction to the rate in force on the day of the service (today by the
// clock; RVG path), a flat rate above the cap typed into the field. The order date decides only
// the fee table (§ 60 RVG); the VAT follows the day the fee is priced (§§ 12, 13, 27 UStG).
TEST(Vollstreckungsgebuehr, VatAndFlatRateField) {
  struct Case {
    const char* fall;
    Auftrag a;
    Ergebnis soll;
    double ustDanach;
  };
  Auftrag ohne;
  ohne.schalter = "3";
  Auftrag feld35;  // 35,00 typed into the flat-rate field stays; 135,20 × 19 % = 25,688 -> 25,69
  feld35.pauschaleImFeld = 35;
  // One client, RVG 0,3, value 2.000, ordered in 2020: the table of 2013, 150,00 × 0,3 = 45,00;
  // 20 % = 9,00; 54,00 × 16 % = 8,64 or × 19 % = 10,26.
  Auftrag september2020;  // priced 15.09.2020 (16 %), ordered 10.06.2020 (19 %), 16 entered
  september2020.heute = "15.09.2020";
  september2020.wert = 2000;
  september2020.ust = 16;
  september2020.datum = "10.06.2020";
  Auftrag maerz2021 = september2020;  // priced 15.03.2021 (19 %), ordered 15.12.2020 (16 %)
  maerz2021.heute = "15.03.2021";
  maerz2021.ust = 19;
  maerz2021.datum = "15.12.2020";
  Auftrag typed16 = maerz2021;  // the same with 16 typed: 19 % of the day of the service
  typed16.ust = 16;
  // Three clients, 12.500, ordered 31.12.2020, priced 15.03.2024: the table of 2013, 604,00 ×
  // (0,3 + 0,6) = 543,60; 20,00; 563,60 × 19 % = 107,084 -> 107,08 (16 % would give 90,18).
  Auftrag drei;
  drei.wert = 12500;
  drei.ust = 16;
  drei.auftraggeber = 3;
  drei.datum = "31.12.2020";
  Auftrag el2020 = september2020;  // "el" before 2007 as after: the rate of the day, 16 %
  el2020.art = "el";               // 150 × 0,15 = 22,50; 4,50; 27,00 × 16 % = 4,32
  el2020.ust = 19;
  Auftrag typed19 = september2020;  // priced 15.09.2020 with 19 typed: 16 %, and 16 in the field
  typed19.ust = 19;
  // The rate field shows the rate the VAT is computed with: the rate of the day where it
  // differs from the rate typed (16 typed in 2021 and 2024: 19; 19 typed in 07-12/2020: 16).
  const std::vector<Case> cases = {
      {"no VAT", ohne, {100.20, 20.00, 0, 120.20}, 0},
      {"flat rate typed in", feld35, {100.20, 35.00, 25.69, 160.89}, 19},
      {"priced 15.09.2020, ordered 10.06.2020", september2020, {45.00, 9.00, 8.64, 62.64}, 16},
      {"priced 15.09.2020, 19 typed", typed19, {45.00, 9.00, 8.64, 62.64}, 16},
      {"priced 15.03.2021, ordered 15.12.2020", maerz2021, {45.00, 9.00, 10.26, 64.26}, 19},
      {"priced 15.03.2021, 16 typed", typed16, {45.00, 9.00, 10.26, 64.26}, 19},
      {"three clients, priced 2024", drei, {543.60, 20.00, 107.08, 670.68}, 19},
      {"el, priced 15.09.2020", el2020, {22.50, 4.50, 4.32, 31.32}, 16},
  };
  for (const Case& c : cases) {
    Lauf l(c.a);
    EXPECT_EQ(l.m.Ruf(kModus9), 0) << c.fall;
    Vergleiche(l.Ergebnisse(), c.soll, c.fall);
    EXPECT_EQ(l.m.Zahl(2), c.ustDanach) << c.fall;
  }
  // Mode 33 corrects no rate: the three clients at the 19 % entered give mode 9's figures.
  Auftrag drei19 = drei;
  drei19.ust = 19;
  Lauf l(drei19);
  EXPECT_EQ(l.m.Ruf("33,1,2,3,4,5,6,7,34,21,22,11,23,12,13,24,25,31"), 0);
  Vergleiche(l.Ergebnisse(), {543.60, 20.00, 107.08, 670.68}, "mode 33");
  // The enforcement constants forbid flat rates: 0, VAT of the fee alone (100,20 × 19 % =
  // 19,038 -> 19,04).
  KostenMaske verboten("15.03.2024", "EUR", true);
  verboten.Einstellen();
  verboten.Setze(1, 5000);
  verboten.Setze(2, 19);
  verboten.Setze(7, 3);
  verboten.Setze(13, 0.3);
  kvi::WriteLong(&verboten.mask, 0, 34, 1);
  verboten.Text(21, "1");
  verboten.Ruf(kModus9);
  EXPECT_EQ(verboten.Zahl(4), 0);
  EXPECT_NEAR(verboten.Zahl(5), 19.04, 1e-9);
}

// Rate 0 off the RVG path: the fee 0, and with it flat rate, VAT and total (no figure of an
// earlier call stays beside it). On the RVG path the factor of field 13 is the rate whatever the
// tenths field holds: 0,3 on 400 for two clients, 49,00 × 0,6 = 29,40 (V = 14,70 >= 10: the
// increase stays); 20 % = 5,88; 35,28 × 19 % = 6,7032 -> 6,70; 41,98; the effective rate 0,6.
// A factor of 0 there gives no fee either. The regional factor 0.9 holds for one call, also one
// that ends early, and 1.0 again for the next.
TEST(Vollstreckungsgebuehr, RateZeroAndTheRegionalFactor) {
  struct Case {
    const char* fall;
    const char* args;
    double rvg;
    Ergebnis soll;
    double satzDanach;  // effective rate out
  };
  const std::vector<Case> cases = {
      {"BRAGO path, rate 0", kModus9Brago, 0.3, {0, 0, 0, 0}, 0},
      {"RVG path, tenths 0", kModus9, 0.3, {29.40, 5.88, 6.70, 41.98}, 0.6},
      {"RVG path, factor 0", kModus9, 0, {0, 0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    Auftrag null;
    null.satz = 0;
    null.rvg = c.rvg;
    null.wert = 400;
    null.auftraggeber = 2;
    Lauf l(null);
    // The figures of an earlier call (its flat rate below the cap, which a call computes anew).
    for (int f : {3, 5, 6, 12}) l.m.Setze(f, 99);
    l.m.Setze(4, 19.80);
    EXPECT_EQ(l.m.Ruf(c.args), 0) << c.fall;
    Vergleiche(l.Ergebnisse(), c.soll, c.fall);
    EXPECT_NEAR(l.m.Zahl(12), c.satzDanach, 1e-9) << c.fall;
  }
  Auftrag null;
  null.satz = 0;
  null.regional = "1";
  Lauf l(null);
  EXPECT_EQ(l.m.Ruf(kModus9Brago), 0);
  EXPECT_EQ(kvi::zv::Einstellungen().anwaltFaktor, 1.0);

  Auftrag regional;
  regional.regional = "1";
  Lauf r(regional);
  r.m.Ruf(kModus9);
  // 100,20 × 0,9 = 90,18; 20 % = 18,036 -> 18,04; 108,22 × 19 % = 20,5618 -> 20,56.
  Vergleiche(r.Ergebnisse(), {90.18, 18.04, 20.56, 128.78}, "regional");
  r.m.Text(23, "");
  r.m.Ruf(kModus9);
  EXPECT_NEAR(r.m.Zahl(3), 100.20, 1e-9);
}

// The minimum fee of the DM era by the minimum-factor flag: 50 × 0,3 × 0,8 = 12,00 <= 20;
// flag '1': 20 × 0,8 = 16,00, flag '0': 20,00.
TEST(Vollstreckungsgebuehr, MinimumFactorFlag) {
  struct Case {
    const char* flag;
    Ergebnis soll;
  };
  const std::vector<Case> cases = {
      {"1", {16.00, 2.40, 2.94, 21.34}},  // 18,40 × 16 % = 2,944 -> 2,94
      {"0", {20.00, 3.00, 3.68, 26.68}},
  };
  for (const Case& c : cases) {
    Auftrag a;
    a.heute = "15.06.2001";
    a.waehrung = "DM";
    a.anwalt = 80;
    a.mindestFlag = c.flag;
    a.wert = 300;
    a.ust = 16;
    Lauf l(a);
    l.m.Ruf(kModus9Brago);
    Vergleiche(l.Ergebnisse(), c.soll, c.flag);
  }
}

// Mode 33 drops the increase only before 01.07.1994 and gives its VAT in item 11; mode 42
// takes its minimum from the rate field. DM 2001, two clients.
TEST(Vollstreckungsgebuehr, ModesThirtyThreeAndFortyTwo) {
  Auftrag a;
  a.heute = "15.06.2001";
  a.waehrung = "DM";
  a.ust = 16;
  a.auftraggeber = 2;
  a.wert = 1200;  // 90,00
  a.satz = 2;
  a.datum = "15.06.2001";
  // Mode 9: A = 18 <= 20 drops the increase; the minimum (1 + 0,3) × 20 = 26,00; 15 % = 3,90;
  // 29,90 × 16 % = 4,784 -> 4,78.
  Lauf neun(a);
  neun.m.Ruf("9,1,2,3,4,5,6,7,34,21,22");
  Vergleiche(neun.Ergebnisse(), {26.00, 3.90, 4.78, 34.68}, "mode 9");
  // Mode 33: R = 0,2 + 0,2 × 0,3 = 0,26, 90 × 0,26 = 23,40; 15 % = 3,51 -> 3,60; 27 × 16 % =
  // 4,32. Item 11 gets the VAT where the switch is neither '1' nor '2'.
  for (const char* schalter : {"1", "0"}) {
    a.schalter = schalter;
    Lauf l(a);
    l.m.Setze(11, 99);
    l.m.Ruf("33,1,2,3,4,5,6,7,34,21,22,11");
    Vergleiche(l.Ergebnisse(), {23.40, 3.60, 4.32, 31.32}, "mode 33");
    EXPECT_NEAR(l.m.Zahl(11), *schalter == '1' ? 0 : 4.32, 1e-9) << schalter;
  }
  // Mode 42, 300 (50,00), rate 3: R = 0,39, i = 0,09; A = 15 <= 20 drops the increase; the
  // minimum (0,09 + 1) × 5 × 3 = 16,35 -> 16,40; 15 % = 2,46 -> 2,50; 18,90 × 16 % = 3,024.
  a.schalter = "1";
  a.wert = 300;
  a.satz = 3;
  Lauf zweiundvierzig(a);
  zweiundvierzig.m.Ruf("42,1,2,3,4,5,6,7,34,21,22,31");
  Vergleiche(zweiundvierzig.Ergebnisse(), {16.40, 2.50, 3.02, 21.92}, "mode 42");
}

// § 60 I RVG: the law in force when the order was given decides at every change of the tables,
// 2021 and 01.06.2025 included (5.000 at 0,3, priced 15.06.2022, and 15.08.2025 for the change of
// 2025). Tables: § 13 RVG 2025 354,50, 2021 334,00, RVG 2013 303,00, RVG 2004 (EUR) 301,00 for
// 5.000. Modes 9 and 33: 20 % flat rate; the VAT is that of the day of pricing (19 %), whatever
// the order date.
TEST(Vollstreckungsgebuehr, TheOrderDateDecidesTheFeeTable) {
  // Mode 33 items: 11 VAT out, 12 regional, 13 effective rate, 14 RVG rate, 15 display, 16 fee
  // law, 17 order date. Mode 42: 11 order date, 12 regional, 13 not used, 14 RVG rate.
  constexpr const char* kModus33 = "33,1,2,3,4,5,6,7,34,21,22,11,23,12,13,24,25,31";
  constexpr const char* kModus42 = "42,1,2,3,4,5,6,7,34,21,22,31,23,0,13,24,25";
  struct Case {
    const char* fall;
    const char* args;
    const char* datum;
    Ergebnis soll;
    const char* heute = "15.06.2022";
  };
  // Ordered from 01.01.2021 to 31.05.2025: the 2021 table, 334 × 0,3 = 100,20; 20 % = 20,04,
  // at most 20,00; 120,20 × 19 % = 22,838 -> 22,84. Ordered from 01.06.2025: the 2025 table,
  // 354,50 × 0,3 = 106,35; 20 % = 21,27, at most 20,00; 126,35 × 19 % = 24,0065 -> 24,01.
  const Ergebnis tabelle2021{100.20, 20.00, 22.84, 143.04};
  const Ergebnis tabelle2025{106.35, 20.00, 24.01, 150.36};
  const std::vector<Case> cases = {
      // Ordered 15.12.2020: 303 × 0,3 = 90,90 (not 334 × 0,3 = 100,20); 18,18; 109,08 × 19 % =
      // 20,7252 -> 20,73.
      {"mode 9, ordered 15.12.2020", kModus9, "15.12.2020", {90.90, 18.18, 20.73, 129.81}},
      {"mode 33, ordered 15.12.2020", kModus33, "15.12.2020", {90.90, 18.18, 20.73, 129.81}},
      {"mode 42, ordered 15.12.2020", kModus42, "15.12.2020", {90.90, 18.18, 20.73, 129.81}},
      {"mode 9, ordered 01.01.2021", kModus9, "01.01.2021", tabelle2021},
      {"mode 42, ordered 01.01.2021", kModus42, "01.01.2021", tabelle2021},
      // Ordered before 01.08.2013: the EUR table of 2004, as before; 301 × 0,3 = 90,30; 18,06;
      // 108,36 × 19 % = 20,5884 -> 20,59.
      {"mode 9, ordered 31.07.2013", kModus9, "31.07.2013", {90.30, 18.06, 20.59, 128.95}},
      {"mode 42, ordered 31.07.2013", kModus42, "31.07.2013", {90.30, 18.06, 20.59, 128.95}},
      // Ordered 01.08.2013: the table of 2013.
      {"mode 9, ordered 01.08.2013", kModus9, "01.08.2013", {90.90, 18.18, 20.73, 129.81}},
      // The change of 01.06.2025, priced 15.08.2025: the day before keeps the table of 2021.
      {"mode 9, ordered 31.05.2025", kModus9, "31.05.2025", tabelle2021, "15.08.2025"},
      {"mode 33, ordered 31.05.2025", kModus33, "31.05.2025", tabelle2021, "15.08.2025"},
      {"mode 42, ordered 31.05.2025", kModus42, "31.05.2025", tabelle2021, "15.08.2025"},
      {"mode 9, ordered 01.06.2025", kModus9, "01.06.2025", tabelle2025, "15.08.2025"},
      {"mode 33, ordered 01.06.2025", kModus33, "01.06.2025", tabelle2025, "15.08.2025"},
      {"mode 42, ordered 01.06.2025", kModus42, "01.06.2025", tabelle2025, "15.08.2025"},
      // Without an order date the day of pricing decides; an order priced on its own day.
      {"mode 9 without an order date, priced 01.06.2025", kModus9, "", tabelle2025, "01.06.2025"},
      {"mode 9, ordered and priced 31.05.2025", kModus9, "31.05.2025", tabelle2021, "31.05.2025"},
  };
  for (const Case& c : cases) {
    Auftrag a;
    a.heute = c.heute;
    a.datum = c.datum;
    Lauf l(a);
    EXPECT_EQ(l.m.Ruf(c.args), 0) << c.fall;
    Vergleiche(l.Ergebnisse(), c.soll, c.fall);
  }
}

// An RVG case writes its factor 0,3 into the rate field; an order of the BRAGO (01.03.2003)
// priced next on the same mask reads it as 3/10: 301 × 0,3 = 90,30 (not 0,3/10 of it, held to
// the minimum 10,00); 15 % = 13,545 -> 13,55; 103,85 × 19 % = 19,7315 -> 19,73. A rate of the
// BRAGO typed into the field (5/10) is taken as typed: 150,50; 15 % = 22,575, at most 20,00;
// 170,50 × 19 % = 32,395 -> 32,40.
TEST(Vollstreckungsgebuehr, TheFactorOfAnRvgCaseIsNoRateInTenths) {
  Auftrag a;
  a.heute = "15.06.2022";
  a.datum = "01.01.2021";
  Lauf l(a);
  ASSERT_EQ(l.m.Ruf(kModus9), 0);
  EXPECT_NEAR(l.m.Zahl(7), 0.3, 1e-9);  // the factor written into the rate field
  kvi::WriteDate(&l.m.mask, 0, 31, Day("01.03.2003"));
  ASSERT_EQ(l.m.Ruf(kModus9), 0);
  Vergleiche(l.Ergebnisse(), {90.30, 13.55, 19.73, 123.58}, "BRAGO nach RVG");
  l.m.Setze(7, 5);
  ASSERT_EQ(l.m.Ruf(kModus9), 0);
  Vergleiche(l.Ergebnisse(), {150.50, 20.00, 32.40, 202.90}, "BRAGO mit eigenem Satz");
}

// § 22 II RVG: a fee under the RVG is priced on at most 30 Mio EUR (the 2021 table gives
// 3.539 + 590 × 165 = 100.889,00 there); the BRAGO knew no highest value (its EUR table gives
// 2.996 + 990 × 150 = 151.496,00 for 50 Mio). Flat rate 20,00; VAT by rule 4.
TEST(Vollstreckungsgebuehr, TheValueCapOfTheRvg) {
  constexpr const char* kModus42 = "42,1,2,3,4,5,6,7,34,21,22,31,23,0,13,24,25";
  struct Case {
    const char* fall;
    const char* heute;
    double wert;
    double satz;
    double rvg;
    double ust;
    const char* args;
    Ergebnis soll;
  };
  const std::vector<Case> cases = {
      // 0,3 × 100.889 = 30.266,70 (not 0,3 × 167.489 = 50.246,70); 30.286,70 × 19 % = 5.754,473.
      {"50 Mio", "15.03.2024", 50000000, 3, 0.3, 19, kModus9, {30266.70, 20, 5754.47, 36041.17}},
      {"50 Mio, mode 42",
       "15.03.2024",
       50000000,
       3,
       0.3,
       19,
       kModus42,
       {30266.70, 20, 5754.47, 36041.17}},
      // 0,6 × 100.889 = 60.533,40 (not 1.981.133,40); 60.553,40 × 19 % = 11.505,146.
      {"the highest amount",
       "15.03.2024",
       999999999.99,
       6,
       0.6,
       19,
       kModus9,
       {60533.40, 20, 11505.15, 72058.55}},
      // BRAGO 2003, 3/10: 0,3 × 151.496 = 45.448,80; 45.468,80 × 16 % = 7.275,008.
      {"BRAGO, 50 Mio",
       "15.03.2003",
       50000000,
       3,
       0,
       16,
       kModus9Brago,
       {45448.80, 20, 7275.01, 52743.81}},
  };
  for (const Case& c : cases) {
    Auftrag a;
    a.heute = c.heute;
    a.wert = c.wert;
    a.satz = c.satz;
    a.rvg = c.rvg;
    a.ust = c.ust;
    a.datum = c.heute;
    Lauf l(a);
    EXPECT_EQ(l.m.Ruf(c.args), 0) << c.fall;
    Vergleiche(l.Ergebnisse(), c.soll, c.fall);
  }
}

TEST(Vollstreckungsgebuehr, RefusedInput) {
  struct Case {
    const char* fall;
    double wert;
    int auftraggeber;
    double ust;
  };
  const std::vector<Case> cases = {
      {"negative value", -1, 1, 19},
      {"no clients", 5000, 0, 19},
      {"VAT rate above 100", 5000, 1, 119},
  };
  for (const Case& c : cases) {
    Auftrag a;
    a.wert = c.wert;
    a.auftraggeber = c.auftraggeber;
    a.ust = c.ust;
    Lauf l(a);
    for (int f : {3, 4, 5, 6}) l.m.Setze(f, 99);
    EXPECT_EQ(l.m.Ruf(kModus9), 1000) << c.fall;
    for (int f : {3, 4, 5, 6}) EXPECT_EQ(l.m.Zahl(f), 99) << c.fall;
    EXPECT_EQ(Journal::Instance().Entries().size(), 1u) << c.fall;
  }
}

}  // namespace
