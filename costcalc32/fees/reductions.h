// Reductions of notary fees under § 144 and § 144a KostO (fees of public bodies and of
// charitable bodies) and § 91 GNotKG, each in three forms, because the law reduces by value
// bands while the sheet often holds only the fee:
// - fee space: the reduction read off the plain table fee f of a full (10/10) fee, for a fee
//   whose value is not at hand; the limits of its rows are the table fees at the value limits;
// - value space: the band percentage chosen by the business value v, applied to a fee g (in the
//   lowest band § 144 leaves the fee and § 144a takes 20 % off);
// - band with floor: the value-space reduction of g, but not below the floor fee (the reduced
//   fee at the lower limit of the value's band, so that a higher value never yields a lower
//   reduced fee).
// Amounts are in the currency of the table (DM for the functions without _EUR). Nothing is
// rounded. The functions have C names, like the tables.
#pragma once

#include <array>
#include <functional>

namespace kvi {

// The value limits of the reduction bands under § 144 and § 144a KostO: up to the first the
// lowest band, above each further limit the next. A fee of a value above the second limit is
// not reduced below the reduced fee at the lower limit of its band.
constexpr std::array<double, 4> kErmaessigungsGrenzenDM = {50000, 200000, 500000, 2000000};
constexpr std::array<double, 4> kErmaessigungsGrenzenEuro = {26000, 100000, 260000, 1000000};

// § 91 (1) GNotKG: a value above 25.000 EUR is reduced by 30 %, above 110.000 EUR by 40 %, above
// 260.000 EUR by 50 % and above 1.000.000 EUR by 60 %; a reduced fee never falls below the
// highest reduced fee of a lower value (the fee at 25.000 EUR itself, or the reduced table B fee
// at the lower limit of the value's band).
constexpr std::array<double, 4> kErmaessigungsGrenzen91 = {25000, 110000, 260000, 1000000};
constexpr std::array<double, 4> kFaktoren91 = {0.7, 0.6, 0.5, 0.4};

enum class Ermaessigungsart { k144, k144a, k91 };

// The reduction of a fee that has a maximum, as the calculator and the sheet price it: `gebuehr`
// is the fee of the business value `wert` with its rate applied (within its minimum and maximum
// where the caller holds it there); the result is its reduction in value space under § 144 or
// § 144a KostO (the EUR limits with `euro`, else the DM limits) or § 91 GNotKG, never below the
// highest reduced fee of a lower value: `anGrenze(L)` gives the fee of the value L (the lower
// limit of the band) with the rate applied and within the fee's minimum and maximum, which the
// band below reduces. Without `anGrenze` there is no floor. Nothing is rounded.
// A fee whose rate is not 10/10 is reduced on its own amount, never on the full table fee, and a
// value in the lowest band is not reduced by more than its band says (§ 144: not at all).
double ErmaessigtImWertraum(Ermaessigungsart art, bool euro, double wert, double gebuehr,
                            const std::function<double(double grenze)>& anGrenze);

}  // namespace kvi

extern "C" {

// Fee space.
double Ermaessigung144(double f);
double Ermaessigung144_EUR(double f);
double Ermaessigung144a(double f);
double Ermaessigung144a_EUR(double f);
// § 91 GNotKG on a table B fee (rows derived from table B at the limits of § 91).
double Ermaessigung91(double f);
// § 144a KostO on an EUR collection fee (GebuehrenHebe_EUR).
double ErmaessigungHebe_EUR(double f);

// Value space: in the lowest band § 144 leaves the fee as it is and § 144a takes 20 % off.
double Ermaessigung144Wert(double v, double g);
double Ermaessigung144Wert_EUR(double v, double g);
double Ermaessigung144aWert(double v, double g);
double Ermaessigung144aWert_EUR(double v, double g);

// Band with floor; in the lowest band the floor counts for nothing.
double Ermaessigung144Grenze(double v, double g, double floor);
double Ermaessigung144Grenze_EUR(double v, double g, double floor);
double Ermaessigung144aGrenze(double v, double g, double floor);
double Ermaessigung144aGrenze_EUR(double v, double g, double floor);

}  // extern "C"
