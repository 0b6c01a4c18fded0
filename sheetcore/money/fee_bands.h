// The band algorithm of every value-to-fee table, lawyer's and notary's alike, and the search
// for the DM step value that an EUR amount was converted from.
//
// A fee table is the law's numbers as a list of bands and this one algorithm reads them all:
// the value falls into the first band whose upper limit it does not exceed; a band holds either
// a fixed fee or a fee at its start value plus an addition for every started step above that
// start. Above the last limit the last band's steps go on without end. A value of exactly 0
// gives 0; a negative value falls into the first band and gives its lowest fee.
#pragma once

#include <cmath>
#include <span>
#include <vector>

// One band of a fee table. Values up to `bis` (the band's upper limit, inclusive) that do not
// fall into an earlier band are priced by it: with `je` 0 at the fixed fee `gebuehr`, else at
// `gebuehr` for values up to the start value `ab` plus `plus` for every started step of `je`
// above `ab`. The start can lie above the band's lower limit.
struct GebuehrenBand {
  double bis;
  double ab;
  double gebuehr;
  double je;
  double plus;
};

// The limit of the last band of a table: its steps go on without end.
constexpr double kOhneGrenze = HUGE_VAL;

constexpr GebuehrenBand Fest(double bis, double gebuehr) {
  return {bis, 0, gebuehr, 0, 0};
}
constexpr GebuehrenBand Stufen(double bis, double ab, double gebuehr, double je, double plus) {
  return {bis, ab, gebuehr, je, plus};
}

// The fee of a value under a table of bands.
double Tabellengebuehr(std::span<const GebuehrenBand> tabelle, double wert);

// The number of started steps of width `je` above the start value `ab`: the smallest n with
// ab + n * je >= value, 0 for a value up to the start. For whole-number starts and widths it
// is the count of a walk from `ab` in steps of `je` up to the value, computed without the walk.
double AngefangeneSchritte(double value, double ab, double je);

// The band of a value among bands of ascending upper limits `grenze`: the first whose limit
// the value does not exceed, else the last (the band without limit).
template <class Band>
const Band& BandDesWertes(std::span<const Band> baender, double wert, double Band::*grenze) {
  for (const Band& band : baender) {
    if (wert <= band.*grenze) return band;
  }
  return baender.back();
}

// ---------------------------------------------------------------------------------------------
// DM step values

// A band of DM step values: the EUR amounts up to `euroBis` (cent-rounded EUR value of the
// band's last step) are searched among the steps `erster`, `erster` + `weite`, ... up to
// `letzter`. A band without steps (`weite` 0) matches nothing.
struct DMStufenBand {
  double euroBis;
  double erster;
  double weite;
  double letzter;
};

// The conversion of the office's amounts, `Betrag_DM` of the fee library: mode "ED" EUR to DM,
// "DE" DM to EUR, "" cents only, the result rounded to cents.
using BetragUmrechnung = void (*)(double amount, double* result, const char* mode);

// The DM step value of an EUR amount: the amount is rounded to cents; the steps of its band are
// searched from the first upwards up to the first step whose EUR value (`umrechnen` "DE") is
// not below the amount. When that step's EUR value is the amount, the result is the amount
// converted back into DM ("ED"), but not more than the step; otherwise, and for an amount that
// no step reaches, it is the plain conversion of the cent-rounded amount. The search starts near
// the answer instead of walking from the first step, so the open top band costs no more than
// the others.
double DMStufenwert(std::span<const DMStufenBand> baender, double euro, BetragUmrechnung umrechnen);

// The DM step bands of a DM fee table, derived from its own bands: a band with steps gives its
// steps `je` from its start `ab` up to its limit `bis`; a band of a fixed fee has its limit as
// its one step (above it the fee changes), and the open band of a fixed fee has none. Each step
// band holds the EUR amounts up to the EUR value of its limit (`umrechnen` "DE").
std::vector<DMStufenBand> DMStufenBaender(std::span<const GebuehrenBand> tabelle,
                                          BetragUmrechnung umrechnen);

namespace kvi {

// A fee table by its name: the deliverables list the tables they keep inside, and the host
// stand-in prices with them by name through the deliverables' static cores.
struct NamedFeeTable {
  const char* name;
  double (*table)(double value);
};

}  // namespace kvi
