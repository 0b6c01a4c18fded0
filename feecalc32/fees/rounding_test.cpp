// Cent and tenth rounding, DM/EUR conversion and the DM step values.
#include "feecalc32/fees/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <random>
#include <span>
#include <vector>

#include "officecore3/texts.h"

namespace {

struct RundungsFall {
  double betrag;
  double ergebnis;
};

// 12.301 loses its third decimal before rounding up; 1.005 takes its cents as printed ("1,01").
TEST(Glatt, AufZehntelAufgerundet) {
  const RundungsFall faelle[] = {
      {0, 0},         {0.01, 0.1},     {99.91, 100.0},        {12.34, 12.4}, {12.30, 12.3},
      {12.301, 12.3}, {-12.34, -12.3}, {-0.15, -0.1},         {0.005, 0.1},  {1.005, 1.1},
      {12.305, 12.4}, {12.3049, 12.3}, {123456.78, 123456.8},
  };
  for (const RundungsFall& fall : faelle) {
    EXPECT_DOUBLE_EQ(Glatt(fall.betrag), fall.ergebnis) << std::setprecision(17) << fall.betrag;
  }
}

TEST(Glatt, NullIstNieNegativ) {
  for (double betrag : {-0.01, -0.05, -0.0}) {
    EXPECT_EQ(Glatt(betrag), 0.0) << betrag;
    EXPECT_FALSE(std::signbit(Glatt(betrag))) << betrag;
  }
}

// Every cent amount from -1000.00 to 10000.00 DM: a multiple of 0.10 stays, any other goes up
// to the next one (towards zero for negative amounts), with no tenth lost to binary noise.
TEST(Glatt, JederCentbetrag) {
  for (long long cent = -100000; cent <= 1000000; ++cent) {
    const long long zehntel = cent >= 0 ? (cent + 9) / 10 : -(-cent / 10);
    ASSERT_EQ(Glatt(cent / 100.0), zehntel * 0.1) << cent << " Cent";
  }
}

// Once, on the decimal value the amount's text shows: 1.005 and 8.075 (42.50 x 19 %) lie a hair
// below their halves in binary and still go up; 2.344996 and 44.48456 are not rounded to three or
// five decimals first.
TEST(Runden, AufCentHalbeVonNullWeg) {
  const RundungsFall faelle[] = {
      {2.345, 2.35},       {-2.345, -2.35},      {2.344, 2.34},
      {0.005, 0.01},       {12.345, 12.35},      {1.005, 1.01},
      {-1.005, -1.01},     {42.50 * 0.19, 8.08}, {-42.50 * 0.19, -8.08},
      {0.125, 0.13},       {-0.125, -0.13},      {0.1 + 0.2, 0.3},
      {2.344996, 2.34},    {44.48456, 44.48},    {1234567.891, 1234567.89},
      {1000.005, 1000.01}, {-0.001, 0},
  };
  for (const RundungsFall& fall : faelle) {
    EXPECT_EQ(Runden(fall.betrag), fall.ergebnis) << std::setprecision(17) << fall.betrag;
    double ergebnis = -1;
    Betrag_DM(fall.betrag, &ergebnis, "");
    EXPECT_EQ(ergebnis, fall.ergebnis) << std::setprecision(17) << fall.betrag;
  }
  EXPECT_FALSE(std::signbit(Runden(-0.001)));
}

// The VAT of every net from 0,01 to 999,99 at 19 % and 7 % is the exact product rounded half up in
// whole cents, and its figure is the text DoubleToString shows for the product (six nets at 19 %
// came out a cent low when the binary double was rounded).
TEST(Runden, UmsatzsteuerJedesNettobetragsWieIhrText) {
  for (int satz : {19, 7}) {
    for (long long cent = 1; cent <= 99999; ++cent) {
      const double produkt = cent / 100.0 * satz / 100;
      const long long genau = (cent * satz + 50) / 100;
      ASSERT_EQ(Runden(produkt), genau / 100.0) << cent << " Cent zu " << satz << " %";
      ASSERT_EQ(kvi::DoubleText(Runden(produkt), 0, 2), kvi::DoubleText(produkt, 0, 2))
          << cent << " Cent zu " << satz << " %";
    }
  }
}

// Whole cents of an amount, rounded once on its decimal value: 1,005 x 100 lies below 100,5 in
// binary and still gives 101.
TEST(InCent, GerundetAufDemDezimalwert) {
  EXPECT_EQ(kvi::InCent(1.005), 101);
  EXPECT_EQ(kvi::InCent(-1.005), -101);
  EXPECT_EQ(kvi::InCent(42.50 * 0.19), 808);
  EXPECT_EQ(kvi::InCent(12.344), 1234);
}

TEST(AufCentAbschneiden, ZurNullHinGanzeCentBleiben) {
  const RundungsFall faelle[] = {
      {123.459, 123.45}, {0.29, 0.29},        {0.57, 0.57},
      {1.1, 1.1},        {-123.459, -123.45}, {-0.29, -0.29},
      {0.009, 0},        {99.999, 99.99},     {1234567.89, 1234567.89},
  };
  for (const RundungsFall& fall : faelle)
    EXPECT_EQ(kvi::AufCentAbschneiden(fall.betrag), fall.ergebnis)
        << std::setprecision(17) << fall.betrag;
  EXPECT_FALSE(std::signbit(kvi::AufCentAbschneiden(-0.001)));
}

TEST(BetragDM, UmrechnungNachModus) {
  struct UmrechnungsFall {
    double betrag;
    const char* modus;
    double ergebnis;
  };
  const UmrechnungsFall faelle[] = {
      {100, "ED", 195.58},    {100, "DE", 51.13},     {-100, "ED", -195.58},
      {306.78, "ED", 600.01}, {600, "DE", 306.78},    {1000, "DE", 511.29},
      {2.345, "", 2.35},      {100.004, "ed", 100.0}, {100.004, "de", 100.0},
      {100, "EDX", 100.0},    {100, "E", 100.0},      {100.004, nullptr, 100.0},
  };
  for (const UmrechnungsFall& fall : faelle) {
    double ergebnis = -1;
    Betrag_DM(fall.betrag, &ergebnis, fall.modus);
    EXPECT_EQ(ergebnis, fall.ergebnis)
        << fall.betrag << " " << (fall.modus ? fall.modus : "(kein Modus)");
  }
}

TEST(BetragDM, ErgebnisInDieEingabe) {
  double betrag = 100;
  Betrag_DM(betrag, &betrag, "ED");
  EXPECT_EQ(betrag, 195.58);
  Betrag_DM(betrag, nullptr, "ED");  // no place for the result: nothing written, no crash
}

using Stufenwert = double (*)(double);

TEST(DMStufenwert, Beispiele) {
  struct StufenFall {
    const char* art;
    Stufenwert funktion;
    double euro;
    double dm;
  };
  const StufenFall faelle[] = {
      // 600 DM are 306.78 EUR, which converts back to 600.01 DM: the smaller wins.
      {"J", DMStufenwertJ, 306.78, 600},
      {"J", DMStufenwertJ, 306.70, 599.85},  // no step: plain conversion
      {"Q", DMStufenwertQ, 30000, 58674.9},  // above the last step of the table
      {"P", DMStufenwertP, 15338.76, 30000},
      {"P", DMStufenwertP, 9714.55, 19000.01},  // 19000 DM is no step of the table
      {"N", DMStufenwertN, 0, 0},
      {"A", DMStufenwertA, -5, -9.78},
  };
  for (const StufenFall& fall : faelle) {
    EXPECT_DOUBLE_EQ(fall.funktion(fall.euro), fall.dm) << fall.art << " " << fall.euro;
  }
}

// One DM step value g of every band of every kind, worked out by hand from the DM fee tables:
// g x 0,5112918811962185 rounded to cents is its EUR value, and that converts back (x 1,95583,
// to cents) to g + 0,01, so that only a search that knows g as a step of its band gives g, and
// the plain conversion would not. So 1.800 DM: 920,3254 gives 920,33 EUR, which gives
// 1.800,0089, 1.800,01 DM back. (The band of J from 50.000 to 100.000 DM has no such step.)
TEST(DMStufenwert, EinStufenwertJedesBandesVonHand) {
  struct RundungsFall {
    double euro;
    double dm;
  };
  struct Art {
    const char* name;
    Stufenwert funktion;
    std::vector<RundungsFall> faelle;
  };
  const Art arten[] = {
      {"J",
       DMStufenwertJ,
       {{920.33, 1800},
        {4090.34, 8000},
        {7158.09, 14000},
        {12782.30, 25000},
        {143161.73, 280000},
        {235194.27, 460000},
        {664679.45, 1300000}}},
      {"N",
       DMStufenwertN,
       {{306.78, 600},
        {2812.11, 5500},
        {7158.09, 14000},
        {12782.30, 25000},
        {58798.57, 115000},
        {235194.27, 460000},
        {536856.48, 1050000}}},
      {"Q", DMStufenwertQ, {{920.33, 1800}, {4090.34, 8000}, {7158.09, 14000}, {12782.30, 25000}}},
      {"A",
       DMStufenwertA,
       {{255.65, 500},
        {818.07, 1600},
        {4090.34, 8000},
        {4601.63, 9000},
        {7158.09, 14000},
        {12782.30, 25000},
        {56242.11, 110000},
        {143161.73, 280000},
        {235194.27, 460000},
        {536856.48, 1050000}}},
      {"P",
       DMStufenwertP,
       {{255.65, 500},
        {818.07, 1600},
        {4090.34, 8000},
        {4601.63, 9000},
        {7158.09, 14000},
        {12782.30, 25000}}},
  };
  for (const Art& art : arten)
    for (const RundungsFall& fall : art.faelle)
      EXPECT_EQ(art.funktion(fall.euro), fall.dm) << art.name << " " << fall.euro;
}

// The DM step values of each fee kind as the law's tables have them: a band of EUR amounts
// (up to `euroBis`) and its steps from `erster` by `weite` up to `letzter`.
struct StufenBand {
  double euroBis;
  double erster;
  double weite;
  double letzter;
};

constexpr double kOffen = HUGE_VAL;

const StufenBand kJ[] = {{1533.88, 600, 600, 3000},           {5112.92, 3000, 1000, 10000},
                         {10225.84, 10000, 2000, 20000},      {25564.59, 20000, 5000, 50000},
                         {51129.19, 50000, 10000, 100000},    {204516.75, 100000, 30000, 400000},
                         {511291.88, 400000, 60000, 1000000}, {kOffen, 1000000, 100000, kOffen}};
const StufenBand kN[] = {{1533.88, 300, 300, 3000},          {5112.92, 3000, 500, 10000},
                         {10225.84, 10000, 1000, 20000},     {51129.19, 20000, 5000, 100000},
                         {204516.75, 100000, 15000, 400000}, {511291.88, 400000, 30000, 1000000},
                         {kOffen, 1000000, 50000, kOffen}};
const StufenBand kQ[] = {{1533.88, 600, 600, 3000},
                         {5112.92, 3000, 1000, 10000},
                         {10225.84, 10000, 2000, 20000},
                         {25564.59, 20000, 5000, 50000},
                         {kOffen, 0, 0, -1}};
const StufenBand kA[] = {{153.39, 100, 100, 300},
                         {460.16, 300, 200, 900},
                         {2863.23, 1200, 400, 5600},
                         {4090.34, 5600, 800, 8000},
                         {5112.92, 8000, 1000, 10000},
                         {10225.84, 10000, 2000, 20000},
                         {51129.19, 20000, 5000, 100000},
                         {102258.38, 100000, 10000, 200000},
                         {204516.75, 200000, 20000, 400000},
                         {511291.88, 400000, 30000, 1000000},
                         {kOffen, 1000000, 50000, kOffen}};
const StufenBand kP[] = {{153.39, 100, 100, 300},      {460.16, 300, 200, 900},
                         {2863.23, 1200, 400, 5600},   {4090.34, 5600, 800, 8000},
                         {5112.92, 8000, 1000, 10000}, {10225.84, 10000, 2000, 20000},
                         {kOffen, 20000, 5000, 45000}};

double Umgerechnet(double betrag, const char* modus) {
  double ergebnis = 0;
  Betrag_DM(betrag, &ergebnis, modus);
  return ergebnis;
}

// The search as the law's tables are read: every step of the band from the first upwards.
double StufenwertGesucht(std::span<const StufenBand> baender, double euro) {
  const double betrag = Umgerechnet(euro, "");
  const StufenBand* band = &baender.back();
  for (const StufenBand& b : baender) {
    if (betrag <= b.euroBis) {
      band = &b;
      break;
    }
  }
  for (double dm = band->erster; dm <= band->letzter; dm += band->weite) {
    const double alsEuro = Umgerechnet(dm, "DE");
    if (alsEuro == betrag) return std::min(dm, Umgerechnet(alsEuro, "ED"));
    if (alsEuro > betrag) break;
  }
  return Umgerechnet(betrag, "ED");
}

TEST(DMStufenwert, WieDieSucheDurchAlleStufen) {
  struct Art {
    const char* name;
    Stufenwert funktion;
    std::span<const StufenBand> baender;
  };
  const Art arten[] = {{"J", DMStufenwertJ, kJ},
                       {"N", DMStufenwertN, kN},
                       {"Q", DMStufenwertQ, kQ},
                       {"A", DMStufenwertA, kA},
                       {"P", DMStufenwertP, kP}};
  std::mt19937_64 zufall(19990101);
  for (const Art& art : arten) {
    std::vector<double> werte;
    // Every step's EUR value and the cents around it, into the open top band and far out.
    for (const StufenBand& band : art.baender) {
      const double bis = std::min(band.letzter, band.erster + 300 * band.weite);
      for (double dm = band.erster; band.weite > 0 && dm <= bis; dm += band.weite) {
        const double euro = Umgerechnet(dm, "DE");
        werte.insert(werte.end(), {euro, euro - 0.01, euro + 0.01, euro + 0.004});
      }
    }
    for (double dm : {1e8, 123456700.0, 1e9}) werte.push_back(Umgerechnet(dm, "DE"));
    std::uniform_int_distribution<long long> cent(-10000, 60000000);
    for (int k = 0; k < 5000; ++k) werte.push_back(cent(zufall) / 100.0);
    for (double euro : werte) {
      ASSERT_EQ(art.funktion(euro), StufenwertGesucht(art.baender, euro))
          << art.name << " " << std::setprecision(17) << euro;
    }
  }
}

TEST(DMStufenwert, RiesigerBetragHaengtNicht) {
  EXPECT_EQ(DMStufenwertJ(1e300), Umgerechnet(1e300, "ED"));
  EXPECT_EQ(DMStufenwertA(1e17), Umgerechnet(1e17, "ED"));
  EXPECT_TRUE(std::isnan(DMStufenwertN(NAN)));
  EXPECT_EQ(DMStufenwertJ(HUGE_VAL), HUGE_VAL);
}

}  // namespace
