// Reductions of notary fees: each fee-space function at every row limit and one cent either
// side, the value-space and band-with-floor functions at each value limit (DM and EUR) and in
// the lowest band whatever the floor is; the reduction of a fee with a maximum. Results worked
// out by hand from the rows.
#include "costcalc32/fees/reductions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iomanip>
#include <vector>

#include "costcalc32/fees/notary_tables.h"

namespace {

// Results are products of two doubles: compared to far below a cent.
constexpr double kGenau = 1e-9;

struct ErmaessigungsFall {
  double f;
  double ergebnis;
};

struct Gebuehrenraum {
  const char* name;
  double (*funktion)(double);
  std::vector<ErmaessigungsFall> faelle;
};

// clang-format off
const Gebuehrenraum kGebuehrenraum[] = {
    {"Ermaessigung144", Ermaessigung144, {
        {-5, -5}, {0, 0}, {159.99, 159.99}, {160, 160}, {160.01, 160}, {170, 160}, {229.99, 160},
        {230, 161}, {230.01, 161.007}, {409.99, 286.993}, {410, 287}, {410.01, 287}, {411, 287},
        {499.99, 287}, {500, 300}, {500.01, 300.006}, {859.99, 515.994}, {860, 516},
        {860.01, 516}, {1039.99, 516}, {1040, 520}, {1040.01, 520.005}, {3109.99, 1554.995},
        {3110, 1555}, {3110.01, 1555}, {3889.99, 1555}, {3890, 1556}, {3890.01, 1556.004},
    }},
    {"Ermaessigung144_EUR", Ermaessigung144_EUR, {
        {83.99, 83.99}, {84, 84}, {84.01, 84}, {96, 84}, {119.99, 84}, {120, 84},
        {120.01, 84.007}, {206.99, 144.893}, {207, 144.9}, {207.01, 144.9}, {251.99, 144.9},
        {252, 151.2}, {252.01, 151.206}, {446.99, 268.194}, {447, 268.2}, {447.01, 268.2},
        {536.99, 268.2}, {537, 268.5}, {537.01, 268.505}, {1556.99, 778.495}, {1557, 778.5},
        {1557.01, 778.5}, {1946.99, 778.5}, {1947, 778.8}, {1947.01, 778.804},
    }},
    {"Ermaessigung144a", Ermaessigung144a, {
        {-1, -1}, {0, 0}, {0.01, 0.008}, {100, 80}, {159.99, 127.992}, {160, 128},
        {259.99, 128}, {260, 130}, {409.99, 204.995}, {410, 205}, {529.99, 205}, {530, 212},
        {859.99, 343.996}, {860, 344}, {1130, 344}, {1159.99, 344}, {1160, 348},
        {3109.99, 932.997}, {3110, 933}, {4669.99, 933}, {4670, 934}, {4670.01, 934.002},
    }},
    {"Ermaessigung144a_EUR", Ermaessigung144a_EUR, {
        {0, 0}, {83.99, 67.192}, {84, 67.2}, {146.99, 67.2}, {147, 73.5}, {206.99, 103.495},
        {207, 103.5}, {266.99, 103.5}, {267, 106.8}, {446.99, 178.796}, {447, 178.8},
        {596.99, 178.8}, {597, 179.1}, {1556.99, 467.097}, {1557, 467.1}, {2336.99, 467.1},
        {2337, 467.4}, {2337.01, 467.402},
    }},
    // § 91 GNotKG: table B gives 115, 273, 535 and 1.735 at 25.000, 110.000, 260.000 and
    // 1.000.000 EUR; the floors are 115, 70 % of 273, 60 % of 535 and 50 % of 1.735.
    {"Ermaessigung91", Ermaessigung91, {
        {114.99, 114.99}, {115, 115}, {115.01, 115}, {125, 115}, {164.28, 115},
        {164.29, 115.003}, {165, 115.5}, {273, 191.1}, {273.01, 191.1}, {300, 191.1},
        {318.49, 191.1}, {318.5, 191.1}, {327, 196.2}, {535, 321}, {535.01, 321}, {585, 321},
        {635, 321}, {641.99, 321}, {642, 321}, {685, 342.5}, {1735, 867.5}, {1735.01, 867.5},
        {2135, 867.5}, {2168.74, 867.5}, {2168.75, 867.5}, {2215, 886},
    }},
    {"ErmaessigungHebe_EUR", ErmaessigungHebe_EUR, {
        {0, 0}, {1, 0.8}, {102.49, 81.992}, {102.5, 82}, {163.99, 82}, {164, 82},
        {287.49, 143.745}, {287.5, 143.7}, {359.24, 143.7}, {359.25, 143.7}, {687.49, 274.996},
        {687.5, 275}, {916.66, 275}, {916.67, 275.001}, {2537.49, 761.247}, {2537.5, 761.25},
        {3806.24, 761.25}, {3806.25, 761.25}, {3806.26, 761.252},
    }},
};
// clang-format on

TEST(Gebuehrenraum, JedeZeilengrenzeUndEinCentDaneben) {
  for (const Gebuehrenraum& r : kGebuehrenraum) {
    for (const ErmaessigungsFall& fall : r.faelle) {
      EXPECT_NEAR(r.funktion(fall.f), fall.ergebnis, kGenau)
          << r.name << "(" << std::setprecision(10) << fall.f << ")";
    }
  }
}

// In the lowest band of the value the fee is reduced as that band says (§ 144: not at all,
// § 144a: 20 %), whatever it is: a fee of 13,50 on 10.000 EUR under § 144a is 10,80 (a fixed
// 67,20 or 84,00 there charged a fee of 13,50 as one of 84).
TEST(Wertraum, JedeWertgrenze) {
  struct WertFall {
    const char* name;
    double (*funktion)(double, double);
    double v;
    double g;
    double ergebnis;
  };
  // clang-format off
  const WertFall faelle[] = {
      {"144 DM", Ermaessigung144Wert, -1, 5, 5},
      {"144 DM", Ermaessigung144Wert, 0, 5, 5},
      {"144 DM", Ermaessigung144Wert, 50000, 999, 999},
      {"144 DM", Ermaessigung144Wert, 50000.01, 1000, 700},
      {"144 DM", Ermaessigung144Wert, 200000, 1000, 700},
      {"144 DM", Ermaessigung144Wert, 200000.01, 1000, 600},
      {"144 DM", Ermaessigung144Wert, 500000, 1000, 600},
      {"144 DM", Ermaessigung144Wert, 500000.01, 1000, 500},
      {"144 DM", Ermaessigung144Wert, 2000000, 1000, 500},
      {"144 DM", Ermaessigung144Wert, 2000000.01, 1000, 400},
      {"144 EUR", Ermaessigung144Wert_EUR, 26000, 1000, 1000},
      {"144 EUR", Ermaessigung144Wert_EUR, 26000.01, 1000, 700},
      {"144 EUR", Ermaessigung144Wert_EUR, 100000, 1000, 700},
      {"144 EUR", Ermaessigung144Wert_EUR, 100000.01, 1000, 600},
      {"144 EUR", Ermaessigung144Wert_EUR, 260000, 1000, 600},
      {"144 EUR", Ermaessigung144Wert_EUR, 260000.01, 1000, 500},
      {"144 EUR", Ermaessigung144Wert_EUR, 1000000, 1000, 500},
      {"144 EUR", Ermaessigung144Wert_EUR, 1000000.01, 1000, 400},
      {"144a DM", Ermaessigung144aWert, 50000, 1000, 800},
      {"144a DM", Ermaessigung144aWert, 50000.01, 1000, 500},
      {"144a DM", Ermaessigung144aWert, 200000, 1000, 500},
      {"144a DM", Ermaessigung144aWert, 200000.01, 1000, 400},
      {"144a DM", Ermaessigung144aWert, 500000, 1000, 400},
      {"144a DM", Ermaessigung144aWert, 500000.01, 1000, 300},
      {"144a DM", Ermaessigung144aWert, 2000000, 1000, 300},
      {"144a DM", Ermaessigung144aWert, 2000000.01, 1000, 200},
      {"144a EUR", Ermaessigung144aWert_EUR, 26000, 1000, 800},
      {"144a EUR", Ermaessigung144aWert_EUR, 10000, 13.5, 10.8},
      {"144a EUR", Ermaessigung144aWert_EUR, 26000.01, 1000, 500},
      {"144a EUR", Ermaessigung144aWert_EUR, 100000, 1000, 500},
      {"144a EUR", Ermaessigung144aWert_EUR, 100000.01, 1000, 400},
      {"144a EUR", Ermaessigung144aWert_EUR, 260000, 1000, 400},
      {"144a EUR", Ermaessigung144aWert_EUR, 260000.01, 1000, 300},
      {"144a EUR", Ermaessigung144aWert_EUR, 1000000, 1000, 300},
      {"144a EUR", Ermaessigung144aWert_EUR, 1000000.01, 1000, 200},
  };
  // clang-format on
  for (const WertFall& f : faelle) {
    EXPECT_NEAR(f.funktion(f.v, f.g), f.ergebnis, kGenau)
        << f.name << " v " << std::setprecision(10) << f.v << " g " << f.g;
  }
}

TEST(BandMitUntergrenze, FaktorOderUntergrenzeImUnterstenBandKeineUntergrenze) {
  struct GrenzFall {
    const char* name;
    double (*funktion)(double, double, double);
    double v;
    double g;
    double untergrenze;
    double ergebnis;
  };
  // clang-format off
  const GrenzFall faelle[] = {
      {"144 EUR", Ermaessigung144Grenze_EUR, 260000, 447, 250, 268.2},
      {"144 EUR", Ermaessigung144Grenze_EUR, 260000, 447, 300, 300},
      {"144 EUR", Ermaessigung144Grenze_EUR, 20000, 5000, 9999, 5000},
      {"144 EUR", Ermaessigung144Grenze_EUR, 26000, 1, 1000000, 1},
      {"144 EUR", Ermaessigung144Grenze_EUR, 26000.01, 1000, 0, 700},
      {"144 EUR", Ermaessigung144Grenze_EUR, 26000.01, 1000, 800, 800},
      {"144 EUR", Ermaessigung144Grenze_EUR, 1000000.01, 1000, 450, 450},
      {"144 DM", Ermaessigung144Grenze, 50000, 1, 1000000, 1},
      {"144 DM", Ermaessigung144Grenze, 50000.01, 1000, 0, 700},
      {"144 DM", Ermaessigung144Grenze, 2000000, 1000, 450, 500},
      {"144 DM", Ermaessigung144Grenze, 2000000.01, 1000, 450, 450},
      {"144a DM", Ermaessigung144aGrenze, 50000, 1000, 0, 800},
      {"144a DM", Ermaessigung144aGrenze, 500000.01, 1000, 350, 350},
      {"144a DM", Ermaessigung144aGrenze, 500000.01, 1000, 250, 300},
      {"144a EUR", Ermaessigung144aGrenze_EUR, 26000, 0, 1000, 0},
      {"144a EUR", Ermaessigung144aGrenze_EUR, 100000.01, 1000, 0, 400},
      {"144a EUR", Ermaessigung144aGrenze_EUR, 1000000.01, 1000, 201, 201},
  };
  // clang-format on
  for (const GrenzFall& f : faelle) {
    EXPECT_NEAR(f.funktion(f.v, f.g, f.untergrenze), f.ergebnis, kGenau)
        << f.name << " v " << std::setprecision(10) << f.v << " g " << f.g << " Untergrenze "
        << f.untergrenze;
  }
}

// The reduced fee of a fee with a maximum, as the calculator and the sheet price it: the band's
// percentage of the fee with its rate, never below the reduced fee at the band's lower limit
// (the rate-applied table fee there, within the fee's limits). Table E: 10.000 -> 54, 26.000 ->
// 84, 30.000 -> 96, 50.000 -> 132, 100.000 -> 207, 110.000 -> 222.
TEST(ErmaessigtImWertraum, SatzUndUntergrenze) {
  using kvi::Ermaessigungsart;
  struct Fall {
    const char* name;
    Ermaessigungsart art;
    double wert;
    double satz;
    double hoechst;
    double ergebnis;
  };
  // clang-format off
  const Fall faelle[] = {
      // § 45 KostO, 1/4, at most 130: 13,50 on 10.000 EUR, not reduced in the lowest band.
      {"144, 1/4, lowest band", Ermaessigungsart::k144, 10000, 0.25, 130, 13.50},
      {"144a, 1/4, lowest band", Ermaessigungsart::k144a, 10000, 0.25, 130, 10.80},
      // 30.000: 70 % of 24 = 16,80 lies below the fee at 26.000 (21,00), which stands.
      {"144, 1/4, floor of the first band", Ermaessigungsart::k144, 30000, 0.25, 130, 21.00},
      // 50 % of 24 = 12 below 80 % of 21 = 16,80.
      {"144a, 1/4, floor of the first band", Ermaessigungsart::k144a, 30000, 0.25, 130, 16.80},
      // 50.000: 70 % of 33 = 23,10 (not 70 % of the full fee 132 = 92,40).
      {"144, 1/4, the rate-applied fee", Ermaessigungsart::k144, 50000, 0.25, 130, 23.10},
      // 10/10 at most 90: the fee at 26.000 (84) is the floor of 70 % of 96 = 67,20.
      {"144, 10/10, floor within the maximum", Ermaessigungsart::k144, 30000, 1, 90, 84.00},
      // 110.000: 60 % of 111 = 66,60 below 70 % of the fee at 100.000 (103,50) = 72,45.
      {"144, 5/10, floor of the second band", Ermaessigungsart::k144, 110000, 0.5, 111, 72.45},
  };
  // clang-format on
  for (const Fall& f : faelle) {
    const double gebuehr = f.satz * GebuehrenKostO_EUR(f.wert);
    const double ergebnis = kvi::ErmaessigtImWertraum(f.art, true, f.wert, gebuehr, [&](double g) {
      return std::min(std::max(f.satz * GebuehrenKostO_EUR(g), 10.0), f.hoechst);
    });
    EXPECT_NEAR(ergebnis, f.ergebnis, kGenau) << f.name;
  }
}

}  // namespace
