// DM step values of the tables A and N: the examples worked out by hand; for every band the
// EUR values converted from its step limits and one cent either side, the open top band
// included, against the walk of the step limits as the law's tables give them; and the plain
// conversion for every value that matches no step limit.
#include "costcalc32/fees/dm_step_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <vector>

#include "feecalc32/exports.h"

using kvi::DMStufenwertKostOA;
using kvi::DMStufenwertKostON;

namespace {

double Umgerechnet(double betrag, const char* modus) {
  double ergebnis = 0;
  Betrag_DM(betrag, &ergebnis, modus);
  return ergebnis;
}

TEST(DMStufenwert, Beispiele) {
  struct Fall {
    const char* name;
    double (*funktion)(double);
    double euro;
    double dm;
  };
  const Fall faelle[] = {
      // 500 DM are 255.65 EUR, which convert back to 500.01 DM: the limit wins under table A.
      {"A", DMStufenwertKostOA, 255.65, 500.00},
      // 500 DM is no step limit of table N: the plain conversion.
      {"N", DMStufenwertKostON, 255.65, 500.01},
      {"N", DMStufenwertKostON, 15338.76, 30000.00},  // plain 30000.01
      // 2000 DM are 1022.58 EUR; back it is 1999.99 DM, below the limit, and stands.
      {"N", DMStufenwertKostON, 1022.58, 1999.99},
      {"N", DMStufenwertKostON, 1022.59, 2000.01},
      {"A", DMStufenwertKostOA, 1022.58, 1999.99},
      {"N", DMStufenwertKostON, 0, 0},
      {"A", DMStufenwertKostOA, -5, -9.78},
      // A cent fraction is rounded first: 255.649 is 255.65.
      {"A", DMStufenwertKostOA, 255.649, 500.00},
  };
  for (const Fall& f : faelle) {
    EXPECT_DOUBLE_EQ(f.funktion(f.euro), f.dm) << f.name << " " << f.euro;
  }
}

// The step limits of the DM tables as the law gives them: the EUR values up to which a band
// is searched, its first limit, its step and its last limit. Table N has no steps below 2000 DM:
// a value up to 5112.92 EUR starts with the second band.
struct Stufenband {
  double euroBis;
  double erster;
  double schritt;
  double letzter;
};
const std::vector<Stufenband> kStufen = {
    {1022.58, 500, 500, 2000},
    {5112.92, 2000, 2000, 10000},
    {51129.19, 10000, 5000, 100000},
    {5112918.81, 100000, 20000, 10000000},
    {25564594.06, 10000000, 50000, 50000000},
    {51129188.12, 50000000, 100000, 100000000},
    {255645940.6, 100000000, 500000, 500000000},
    {HUGE_VAL, 500000000, 1000000, HUGE_VAL},
};

// The walk of the step limits: the first limit whose EUR value is the amount in cents gives the
// amount converted back, but not more than that limit; a limit whose EUR value exceeds the
// amount ends the walk; without a match the plain conversion.
double Gegangen(double euro, bool tabelleN) {
  const double betrag = Umgerechnet(euro, "");
  const long long cent = std::llround(betrag * 100);
  std::size_t b = 0;
  while (betrag > kStufen[b].euroBis) ++b;
  if (tabelleN && b == 0) b = 1;
  const Stufenband& band = kStufen[b];
  for (double grenze = band.erster; grenze <= band.letzter; grenze += band.schritt) {
    const double e = Umgerechnet(grenze, "DE");
    if (std::llround(e * 100) == cent) return std::min(Umgerechnet(e, "ED"), grenze);
    if (e > betrag) break;
  }
  return Umgerechnet(betrag, "ED");
}

// The step limits of every band: all of the small bands, the first and last 40 of the large
// ones and 40 of the open top band.
std::vector<double> Grenzen(const Stufenband& band) {
  std::vector<double> grenzen;
  const double letzter = std::isinf(band.letzter) ? band.erster + 40 * band.schritt : band.letzter;
  const double anzahl = std::floor((letzter - band.erster) / band.schritt);
  for (double i = 0; i <= anzahl; ++i)
    if (i < 40 || anzahl - i < 40) grenzen.push_back(band.erster + i * band.schritt);
  return grenzen;
}

TEST(DMStufenwert, WieDerGangUeberDieStufengrenzen) {
  for (const Stufenband& band : kStufen) {
    for (double grenze : Grenzen(band)) {
      const double e = Umgerechnet(grenze, "DE");
      for (double euro : {e, e - 0.01, e + 0.01}) {
        ASSERT_EQ(DMStufenwertKostOA(euro), Gegangen(euro, false))
            << "A " << std::setprecision(15) << euro << " (Grenze " << grenze << ")";
        ASSERT_EQ(DMStufenwertKostON(euro), Gegangen(euro, true))
            << "N " << std::setprecision(15) << euro << " (Grenze " << grenze << ")";
      }
    }
  }
}

// Every step limit turns back into itself or a cent below it, never above; a cent beside its
// EUR value is converted plainly.
TEST(DMStufenwert, StufengrenzeKommtZurueckSonstSchlichteUmrechnung) {
  for (const Stufenband& band : kStufen) {
    for (double grenze : Grenzen(band)) {
      const double e = Umgerechnet(grenze, "DE");
      const double a = DMStufenwertKostOA(e);
      EXPECT_LE(a, grenze) << std::setprecision(15) << grenze;
      EXPECT_GE(a, grenze - 0.01) << std::setprecision(15) << grenze;
      if (grenze >= 2000) {
        EXPECT_EQ(DMStufenwertKostON(e), a) << std::setprecision(15) << grenze;
      }
      for (double daneben : {e - 0.01, e + 0.01}) {
        EXPECT_EQ(DMStufenwertKostOA(daneben), Umgerechnet(daneben, "ED"))
            << std::setprecision(15) << daneben;
        EXPECT_EQ(DMStufenwertKostON(daneben), Umgerechnet(daneben, "ED"))
            << std::setprecision(15) << daneben;
      }
    }
  }
}

}  // namespace
