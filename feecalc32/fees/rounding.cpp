// Rounding and DM/EUR conversion of fee amounts.
#include "feecalc32/fees/rounding.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "feecalc32/exports.h"
#include "officecore3/texts.h"
#include "sheetcore/fee_bands.h"

namespace {

constexpr double kOffen = HUGE_VAL;

// Steps of the DM table from 07/94 (§ 11 BRAGO, fee kind J).
constexpr DMStufenBand kStufenJ[] = {
    {1533.88, 600, 600, 3000},           {5112.92, 3000, 1000, 10000},
    {10225.84, 10000, 2000, 20000},      {25564.59, 20000, 5000, 50000},
    {51129.19, 50000, 10000, 100000},    {204516.75, 100000, 30000, 400000},
    {511291.88, 400000, 60000, 1000000}, {kOffen, 1000000, 100000, kOffen},
};

// Steps of the DM table until 06/94 (fee kind N).
constexpr DMStufenBand kStufenN[] = {
    {1533.88, 300, 300, 3000},          {5112.92, 3000, 500, 10000},
    {10225.84, 10000, 1000, 20000},     {51129.19, 20000, 5000, 100000},
    {204516.75, 100000, 15000, 400000}, {511291.88, 400000, 30000, 1000000},
    {kOffen, 1000000, 50000, kOffen},
};

// Steps of the new DM legal-aid table (§ 123 BRAGO, fee kind Q); its fee stays the same above
// 50000 DM, so larger amounts have no step to recover.
constexpr DMStufenBand kStufenQ[] = {
    {1533.88, 600, 600, 3000},
    {5112.92, 3000, 1000, 10000},
    {10225.84, 10000, 2000, 20000},
    {25564.59, 20000, 5000, 50000},
    {kOffen, 0, 0, 0},
};

// Steps of the DM table until 12/86 (fee kind A).
constexpr DMStufenBand kStufenA[] = {
    {153.39, 100, 100, 300},
    {460.16, 300, 200, 900},
    {2863.23, 1200, 400, 5600},
    {4090.34, 5600, 800, 8000},
    {5112.92, 8000, 1000, 10000},
    {10225.84, 10000, 2000, 20000},
    {51129.19, 20000, 5000, 100000},
    {102258.38, 100000, 10000, 200000},
    {204516.75, 200000, 20000, 400000},
    {511291.88, 400000, 30000, 1000000},
    {kOffen, 1000000, 50000, kOffen},
};

// Steps of the old DM legal-aid table (fee kind P).
constexpr DMStufenBand kStufenP[] = {
    {153.39, 100, 100, 300},      {460.16, 300, 200, 900},      {2863.23, 1200, 400, 5600},
    {4090.34, 5600, 800, 8000},   {5112.92, 8000, 1000, 10000}, {10225.84, 10000, 2000, 20000},
    {kOffen, 20000, 5000, 45000},
};

}  // namespace

double DezimalRunden(double amount, int decimals) {
  return kvi::RoundDecimal(amount, decimals);
}

extern "C" {

double Glatt(double amount) {
  const double cent = DezimalRunden(amount, 2);
  // + 0.0: an amount rounded up to zero from below is 0, not -0 (which "%.2f" would print as
  // "-0.00").
  return std::ceil(cent * 10.0) * 0.1 + 0.0;
}

double Runden(double amount) {
  return kvi::RoundCents(amount);
}

void Betrag_DM(double amount, double* result, const char* mode) {
  if (result == nullptr) return;
  double betrag = amount;
  if (mode != nullptr && std::strcmp(mode, "ED") == 0) {
    betrag = amount * kDmJeEuro;
  } else if (mode != nullptr && std::strcmp(mode, "DE") == 0) {
    betrag = amount * kEuroJeDm;
  }
  *result = Runden(betrag);
}

}  // extern "C"

double DMStufenwertJ(double euro) {
  return DMStufenwert(kStufenJ, euro, Betrag_DM);
}
double DMStufenwertN(double euro) {
  return DMStufenwert(kStufenN, euro, Betrag_DM);
}
double DMStufenwertQ(double euro) {
  return DMStufenwert(kStufenQ, euro, Betrag_DM);
}
double DMStufenwertA(double euro) {
  return DMStufenwert(kStufenA, euro, Betrag_DM);
}
double DMStufenwertP(double euro) {
  return DMStufenwert(kStufenP, euro, Betrag_DM);
}

double DMStufenwert(kvi::GebuehrArt art, double euro) {
  switch (art) {
    case kvi::GebuehrArt::J:
      return DMStufenwertJ(euro);
    case kvi::GebuehrArt::Q:
      return DMStufenwertQ(euro);
    case kvi::GebuehrArt::N:
      return DMStufenwertN(euro);
    case kvi::GebuehrArt::A:
      return DMStufenwertA(euro);
    default:
      return DMStufenwertP(euro);
  }
}

namespace kvi {

double CentRunden(double betrag) {
  double ergebnis = betrag;
  Betrag_DM(betrag, &ergebnis, "");
  return ergebnis;
}

double DMGebuehrRunden(double betrag) {
  return Glatt(std::strtod(FixedText(betrag, 2).c_str(), nullptr));
}

int32_t InCent(double betrag, bool runden) {
  const double hundertfach = betrag * 100;
  return static_cast<int32_t>(runden ? HalbWegVonNull(hundertfach) : hundertfach);
}

double AufZehntelRunden(double faktor) {
  return HalbWegVonNull(faktor * 10) / 10;
}

}  // namespace kvi
