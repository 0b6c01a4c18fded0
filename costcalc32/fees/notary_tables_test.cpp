// The notary's value-to-fee tables and the escrow fee: every table at every band limit and one
// cent above it, at 0, at negative and at very large values, with the fees worked out by hand
// from § 32 KostO (DM until 06/1994 and until 12/2001, EUR from 01/2002) and table B of the
// GNotKG; a walk of the law's steps for many values; fees that never fall as the value rises.
#include "costcalc32/fees/notary_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <random>
#include <vector>

namespace {

struct Fall {
  double wert;
  double gebuehr;
};

struct Tabelle {
  const char* name;
  double (*gebuehr)(double);
  std::vector<Fall> faelle;
};

// At a band limit the fee stays in the lower band and equals the next band's base fee (the
// tables are continuous); one cent above it the first step of the next band is started.
// clang-format off
const Tabelle kGebuehrenTabellen[] = {
    {"GebuehrenKostO_ALT", GebuehrenKostO_ALT, {
        {-1, 15}, {0, 0}, {0.01, 15}, {500, 15}, {500.01, 18}, {501, 18}, {2000, 24},
        {2000.01, 38}, {2001, 38}, {8001, 80}, {10000, 80}, {10000.01, 90}, {100000, 260},
        {100000.01, 290}, {10000000, 15110}, {10000000.01, 15143}, {50000000, 41510},
        {50000000.01, 41530}, {100000000, 51510}, {100000000.01, 51525}, {500000000, 63510},
        {500000000.01, 63525}, {1000000000, 71010}, {1e12, 15056010},
    }},
    {"GebuehrenKostO_NEU", GebuehrenKostO_NEU, {
        {-1, 20}, {0, 0}, {0.01, 20}, {500.01, 20}, {2000, 20}, {2000.01, 35}, {2001, 35},
        {4000, 35}, {4000.01, 50}, {8000, 65}, {8000.01, 80}, {8001, 80}, {10000, 80},
        {10000.01, 90}, {10001, 90}, {100000, 260}, {100000.01, 290}, {10000000, 15110},
        {10000000.01, 15143}, {50000000, 41510}, {50000000.01, 41530}, {100000000, 51510},
        {100000000.01, 51525}, {500000000, 63510}, {500000000.01, 63525}, {1000000000, 71010},
    }},
    {"GebuehrenKostO_EUR", GebuehrenKostO_EUR, {
        {-1, 10}, {0, 0}, {0.01, 10}, {1000, 10}, {1000.01, 18}, {5000, 42}, {5000.01, 48},
        {26000, 84}, {30000, 96}, {50000, 132}, {50000.01, 147}, {100000, 207},
        {5000000, 7557}, {5000000.01, 7573}, {25000000, 20357}, {25000000.01, 20368},
        {50000000, 25857}, {50000000.01, 25864}, {250000000, 31457}, {250000000.01, 31464},
        {1000000000, 41957},
    }},
    {"GebuehrenGNotKG", GebuehrenGNotKG, {
        {-1, 15}, {0, 0}, {0.01, 15}, {500, 15}, {500.01, 19}, {2000, 27}, {2000.01, 33},
        {10000, 75}, {10000.01, 83}, {25000, 115}, {25000.01, 125}, {50000, 165},
        {50000.01, 192}, {110000, 273}, {200000, 435}, {200000.01, 485}, {500000, 935},
        {500000.01, 1015}, {1000000, 1735}, {5000000, 8135}, {5000000.01, 8265},
        {10000000, 11385}, {10000000.01, 11535}, {20000000, 17385}, {20000000.01, 17665},
        {30000000, 22985}, {30000000.01, 23105}, {1000000000, 139385},
    }},
    // Table B up to 13 million EUR (13185), one per mille of the part above.
    {"GebuehrenVerwahrung", GebuehrenVerwahrung, {
        {-1, 15}, {0, 0}, {1000, 19}, {12999999.99, 13185}, {13000000, 13185},
        {13000000.01, 13185.00001}, {14000000, 14185}, {113000000, 113185},
    }},
};
// clang-format on

TEST(NotarTabellen, JedeGrenzeUndEinCentDarueber) {
  for (const Tabelle& tabelle : kGebuehrenTabellen) {
    for (const Fall& fall : tabelle.faelle) {
      EXPECT_DOUBLE_EQ(tabelle.gebuehr(fall.wert), fall.gebuehr)
          << tabelle.name << "(" << std::setprecision(15) << fall.wert << ")";
    }
  }
}

// The law's tables as printed: per band its upper limit, its lower limit, the fee there, the
// step and the increment per started step. The fee of a value is walked step by step from the
// lower limit of its band.
struct Gesetzesband {
  double bis;
  double ab;
  double gebuehr;
  double je;
  double plus;
};

double Gegangen(const std::vector<Gesetzesband>& baender, double wert) {
  if (wert == 0) return 0;
  const Gesetzesband* band = &baender.back();
  for (const Gesetzesband& b : baender) {
    if (wert <= b.bis) {
      band = &b;
      break;
    }
  }
  double gebuehr = band->gebuehr;
  if (band->je == 0) return gebuehr;
  for (double grenze = band->ab; grenze < wert; grenze += band->je) gebuehr += band->plus;
  return gebuehr;
}

TEST(NotarTabellen, WieDerSchrittweiseGangDesGesetzes) {
  const double kOffen = HUGE_VAL;
  const std::vector<Gesetzesband> alt = {
      {2000, 500, 15, 500, 3},
      {10000, 2000, 24, 2000, 14},
      {100000, 10000, 80, 5000, 10},
      {10000000, 100000, 260, 20000, 30},
      {50000000, 10000000, 15110, 50000, 33},
      {100000000, 50000000, 41510, 100000, 20},
      {500000000, 100000000, 51510, 500000, 15},
      {kOffen, 500000000, 63510, 1000000, 15},
  };
  std::vector<Gesetzesband> neu = {{2000, 0, 20, 0, 0}, {10000, 2000, 20, 2000, 15}};
  neu.insert(neu.end(), alt.begin() + 2, alt.end());
  const std::vector<Gesetzesband> euro = {
      {5000, 1000, 10, 1000, 8},
      {50000, 5000, 42, 3000, 6},
      {5000000, 50000, 132, 10000, 15},
      {25000000, 5000000, 7557, 25000, 16},
      {50000000, 25000000, 20357, 50000, 11},
      {250000000, 50000000, 25857, 250000, 7},
      {kOffen, 250000000, 31457, 500000, 7},
  };
  const std::vector<Gesetzesband> b = {
      {2000, 500, 15, 500, 4},
      {10000, 2000, 27, 1000, 6},
      {25000, 10000, 75, 3000, 8},
      {50000, 25000, 115, 5000, 10},
      {200000, 50000, 165, 15000, 27},
      {500000, 200000, 435, 30000, 50},
      {5000000, 500000, 935, 50000, 80},
      {10000000, 5000000, 8135, 200000, 130},
      {20000000, 10000000, 11385, 250000, 150},
      {30000000, 20000000, 17385, 500000, 280},
      {kOffen, 30000000, 22985, 1000000, 120},
  };
  struct Vergleich {
    const char* name;
    double (*gebuehr)(double);
    const std::vector<Gesetzesband>* baender;
  };
  const Vergleich vergleiche[] = {{"A", GebuehrenKostO_ALT, &alt},
                                  {"N", GebuehrenKostO_NEU, &neu},
                                  {"E", GebuehrenKostO_EUR, &euro},
                                  {"B", GebuehrenGNotKG, &b}};
  std::mt19937_64 zufall(32);
  for (const Vergleich& v : vergleiche) {
    std::vector<double> werte;
    // Every step limit of the bands below 3 million, a cent either side and half a cent above.
    for (const Gesetzesband& band : *v.baender) {
      if (band.je == 0) continue;
      for (double g = band.ab; g <= std::min(band.bis, band.ab + 3000000.0); g += band.je)
        werte.insert(werte.end(), {g, g - 0.01, g + 0.01, g + 0.005});
    }
    // Values with cents up to 2 billion, the open top band included.
    std::uniform_int_distribution<long long> cent(-100000, 200000000000LL);
    for (int k = 0; k < 3000; ++k) werte.push_back(cent(zufall) / 100.0);
    for (double wert : werte) {
      ASSERT_EQ(v.gebuehr(wert), Gegangen(*v.baender, wert))
          << v.name << " " << std::setprecision(17) << wert;
    }
  }
}

TEST(NotarTabellen, GebuehrFaelltNieMitSteigendemWert) {
  std::mt19937_64 zufall(1994);
  std::uniform_real_distribution<double> exponent(-2, 10);
  for (const Tabelle& tabelle : kGebuehrenTabellen) {
    std::vector<double> werte;
    for (int k = 0; k < 20000; ++k) werte.push_back(std::pow(10.0, exponent(zufall)));
    std::sort(werte.begin(), werte.end());
    for (std::size_t i = 1; i < werte.size(); ++i) {
      ASSERT_LE(tabelle.gebuehr(werte[i - 1]), tabelle.gebuehr(werte[i]))
          << tabelle.name << " " << std::setprecision(17) << werte[i - 1] << " / " << werte[i];
    }
  }
}

TEST(NotarTabellen, UnendlichGrosserWertHaengtNicht) {
  for (const Tabelle& tabelle : kGebuehrenTabellen) {
    EXPECT_EQ(tabelle.gebuehr(HUGE_VAL), HUGE_VAL) << tabelle.name;
  }
}

}  // namespace
