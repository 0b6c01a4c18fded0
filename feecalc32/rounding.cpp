// Rounding and DM/EUR conversion of fee amounts.
#include "feecalc32/rounding.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "feecalc32/fee_tables.h"
#include "officecore3/texts.h"

namespace {

// A band of DM step values: the EUR amounts up to `euroBis` (cent-rounded EUR value of the
// band's last step) are searched among the steps `erster`, `erster` + `weite`, ... up to
// `letzter`. A band without steps (`weite` 0) matches nothing.
struct DMStufenBand {
  double euroBis;
  double erster;
  double weite;
  double letzter;
};

constexpr double kOffen = HUGE_VAL;

// Above this DM figure step values are no longer whole numbers of a double; nothing matches.
constexpr double kGroessterStufenwert = 0x1p53;

double InEuro(double dm) {
  double euro = 0;
  Betrag_DM(dm, &euro, "DE");
  return euro;
}

// The step search common to the five DM fee kinds. The EUR value of a step rises with the
// step, so the search of the steps from the first upwards (stop at the first step whose EUR
// value is not below the amount; it matches when it is the same cent amount) is done by
// starting near the answer: the open top band has no end and would take one conversion per
// step.
double DMStufenwert(std::span<const DMStufenBand> baender, double euro) {
  double betrag = 0;
  Betrag_DM(euro, &betrag, "");
  double umgerechnet = 0;
  Betrag_DM(betrag, &umgerechnet, "ED");

  const DMStufenBand& band = BandDesWertes(baender, betrag, &DMStufenBand::euroBis);
  if (band.weite <= 0 || !(betrag * kDmJeEuro < kGroessterStufenwert)) return umgerechnet;

  const double letzte =
      std::floor((std::min(band.letzter, kGroessterStufenwert) - band.erster) / band.weite);
  auto stufe = [&](double i) { return band.erster + i * band.weite; };
  double i = std::clamp(std::floor((betrag * kDmJeEuro - band.erster) / band.weite), 0.0, letzte);
  while (i > 0 && InEuro(stufe(i - 1)) >= betrag) --i;
  while (i <= letzte && InEuro(stufe(i)) < betrag) ++i;
  if (i > letzte) return umgerechnet;

  const double dm = stufe(i);
  const double alsEuro = InEuro(dm);
  if (alsEuro != betrag) return umgerechnet;  // both are cent amounts from Runden
  double zurueck = 0;
  Betrag_DM(alsEuro, &zurueck, "ED");
  return std::min(dm, zurueck);
}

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
  // Every intermediate value is a double; the steps below are the system's cent rounding and
  // the stored amounts rely on them as they stand.
  const double betrag = DezimalRunden(amount, 5);  // removes arithmetic noise below 10^-5
  const double tausendstel = betrag * std::pow(10.0, 2 + 1);
  const double verschoben = betrag >= 0 ? tausendstel + 5.0 : tausendstel - 5.0;
  const double hundertstel = verschoben / 10.0;
  double ganz = 0;
  std::modf(hundertstel, &ganz);
  return ganz / std::pow(10.0, 2) + 0.0;  // -0.001 rounds to 0, not -0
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

double NettoAusBrutto(double brutto, double mwstSatz) {
  const double teiler = std::trunc(mwstSatz) + 100;
  const double netto = brutto / teiler * 100;
  // Half up on the cent amount; a negative amount (credit note) is rounded as its positive
  // counterpart, so the net of -10.00 is -8.62 as that of 10.00 is 8.62.
  const double cent = std::trunc(std::fabs(netto) * 100 + 0.5);
  return (netto < 0 ? -cent : cent) * 0.01;
}

double DMStufenwertJ(double euro) {
  return DMStufenwert(kStufenJ, euro);
}
double DMStufenwertN(double euro) {
  return DMStufenwert(kStufenN, euro);
}
double DMStufenwertQ(double euro) {
  return DMStufenwert(kStufenQ, euro);
}
double DMStufenwertA(double euro) {
  return DMStufenwert(kStufenA, euro);
}
double DMStufenwertP(double euro) {
  return DMStufenwert(kStufenP, euro);
}

double DMStufenwert(char art, double euro) {
  switch (art) {
    case 'J':
      return DMStufenwertJ(euro);
    case 'Q':
      return DMStufenwertQ(euro);
    case 'N':
      return DMStufenwertN(euro);
    case 'A':
      return DMStufenwertA(euro);
    default:
      return DMStufenwertP(euro);
  }
}
