// The band algorithm: the direct count of started steps against a step-by-step walk.
#include "sheetcore/money/fee_bands.h"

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

// A conversion at a rate of one half, rounded to cents, so that the EUR limits are plain.
void Halb(double betrag, double* ergebnis, const char* modus) {
  const double faktor = modus && modus[0] == 'D' ? 0.5 : modus && modus[0] == 'E' ? 2.0 : 1.0;
  *ergebnis = std::round(betrag * faktor * 100) / 100;
}

TEST(DMStufenBaender, AusDenBaendernDerTabelle) {
  const GebuehrenBand tabelle[] = {Stufen(300, 100, 20, 100, 10), Fest(1200, 85),
                                   Stufen(5600, 1200, 85, 400, 18), Fest(kOhneGrenze, 540)};
  const std::vector<DMStufenBand> stufen = DMStufenBaender(tabelle, Halb);
  ASSERT_EQ(stufen.size(), 4u);
  // Steps of 100 from 100 to 300; the limit of the fixed fee its one step; steps of 400 from
  // 1200 to 5600; the open fixed fee none.
  const DMStufenBand erwartet[] = {
      {150, 100, 100, 300}, {600, 1200, 1200, 1200}, {2800, 1200, 400, 5600}, {HUGE_VAL, 0, 0, 0}};
  for (std::size_t i = 0; i < stufen.size(); ++i) {
    EXPECT_EQ(stufen[i].euroBis, erwartet[i].euroBis) << i;
    EXPECT_EQ(stufen[i].erster, erwartet[i].erster) << i;
    EXPECT_EQ(stufen[i].weite, erwartet[i].weite) << i;
    EXPECT_EQ(stufen[i].letzter, erwartet[i].letzter) << i;
  }
  // 1200 is a step: its EUR value 600 comes back as 1200; 599.99 is none (1199.98).
  EXPECT_EQ(DMStufenwert(stufen, 600, Halb), 1200);
  EXPECT_EQ(DMStufenwert(stufen, 599.99, Halb), 1199.98);
}

}  // namespace
