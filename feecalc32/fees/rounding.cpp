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

#include "common/gate.h"
#include "feecalc32/exports.h"
#include "feecalc32/fees/fee_tables.h"
#include "officecore3/texts.h"
#include "sheetcore/money/fee_bands.h"

namespace {

// The DM step bands of a DM fee kind, derived once from the bands of its fee table.
double StufenwertDerArt(kvi::GebuehrArt art, double euro) {
  static const std::vector<DMStufenBand> kStufen[] = {
      DMStufenBaender(kvi::DMBaender(kvi::GebuehrArt::J), Betrag_DM),
      DMStufenBaender(kvi::DMBaender(kvi::GebuehrArt::N), Betrag_DM),
      DMStufenBaender(kvi::DMBaender(kvi::GebuehrArt::Q), Betrag_DM),
      DMStufenBaender(kvi::DMBaender(kvi::GebuehrArt::A), Betrag_DM),
      DMStufenBaender(kvi::DMBaender(kvi::GebuehrArt::P), Betrag_DM),
  };
  switch (art) {
    case kvi::GebuehrArt::J:
      return DMStufenwert(kStufen[0], euro, Betrag_DM);
    case kvi::GebuehrArt::N:
      return DMStufenwert(kStufen[1], euro, Betrag_DM);
    case kvi::GebuehrArt::Q:
      return DMStufenwert(kStufen[2], euro, Betrag_DM);
    case kvi::GebuehrArt::A:
      return DMStufenwert(kStufen[3], euro, Betrag_DM);
    default:
      return DMStufenwert(kStufen[4], euro, Betrag_DM);
  }
}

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
  return StufenwertDerArt(kvi::GebuehrArt::J, euro);
}
double DMStufenwertN(double euro) {
  return StufenwertDerArt(kvi::GebuehrArt::N, euro);
}
double DMStufenwertQ(double euro) {
  return StufenwertDerArt(kvi::GebuehrArt::Q, euro);
}
double DMStufenwertA(double euro) {
  return StufenwertDerArt(kvi::GebuehrArt::A, euro);
}
double DMStufenwertP(double euro) {
  return StufenwertDerArt(kvi::GebuehrArt::P, euro);
}

// J, Q, N, A by their tables, any other kind by the table of P.
double DMStufenwert(kvi::GebuehrArt art, double euro) {
  return StufenwertDerArt(art, euro);
}

namespace kvi {

double CentRunden(double betrag) {
  double ergebnis = betrag;
  Betrag_DM(betrag, &ergebnis, "");
  return ergebnis;
}

double DMGebuehrRunden(double betrag) {
  return Glatt(betrag);
}

int32_t InCent(double betrag, bool runden) {
  // Cut, the amount × 100 is a key as stored sheets carry it (0.29 gives 28).
  return static_cast<int32_t>(runden ? static_cast<double>(CentZahl(betrag)) : betrag * 100);
}

double AufZehntelRunden(double faktor) {
  return RoundDecimal(faktor, 1);
}

}  // namespace kvi
