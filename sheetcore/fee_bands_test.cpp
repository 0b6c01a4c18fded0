// The band algorithm: the direct count of started steps against a step-by-step walk.
#include "sheetcore/fee_bands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <random>
#include <vector>

namespace {

// The walk as the law's tables are read: from the start value step by step up to the value.
double SchritteGegangen(double wert, double ab, double je) {
  double n = 0;
  for (double c = ab; c < wert; c += je) ++n;
  return n;
}

TEST(AngefangeneSchritte, WieDerSchrittweiseGang) {
  struct Band {
    double ab;
    double je;
  };
  const Band baender[] = {{0, 100},        {100, 100},        {300, 200},           {600, 600},
                          {1200, 400},     {8000, 1000},      {10000, 3000},        {100000, 15000},
                          {500000, 50000}, {1000000, 100000}, {100000000, 10000000}};
  std::mt19937_64 zufall(20240101);
  for (const Band& band : baender) {
    std::vector<double> werte;
    for (int k = 0; k <= 2000; ++k) {
      const double grenze = band.ab + k * band.je;
      // At a step's end exactly, a hair around it and a cent around it.
      werte.insert(werte.end(),
                   {grenze, std::nextafter(grenze, 0.0), std::nextafter(grenze, HUGE_VAL),
                    grenze - 0.01, grenze + 0.01, grenze + 0.005});
    }
    std::uniform_int_distribution<long long> cent(0, static_cast<long long>(band.je) * 200000);
    for (int k = 0; k < 5000; ++k) werte.push_back(band.ab + cent(zufall) / 100.0);
    std::uniform_real_distribution<double> beliebig(band.ab - band.je, band.ab + 2000 * band.je);
    for (int k = 0; k < 5000; ++k) werte.push_back(beliebig(zufall));
    for (double wert : werte) {
      ASSERT_EQ(AngefangeneSchritte(wert, band.ab, band.je),
                SchritteGegangen(wert, band.ab, band.je))
          << "ab " << band.ab << " je " << band.je << " Wert " << std::setprecision(17) << wert;
    }
  }
}

}  // namespace
