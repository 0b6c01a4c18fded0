// Reductions of notary fees: the rows of each law as data, one reading for each form.
#include "costcalc32/fees/reductions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <span>

#include "costcalc32/fees/notary_tables.h"

namespace {

// ---------------------------------------------------------------------------------------------
// Fee space

// A limit of a row: the fee itself at the limit belongs to the row or not.
struct Schranke {
  double wert;
  bool mit;
};
constexpr Schranke Ab(double wert) {  // f >= wert
  return {wert, true};
}
constexpr Schranke Ueber(double wert) {  // f > wert
  return {wert, false};
}
constexpr Schranke Bis(double wert) {  // f <= wert
  return {wert, true};
}
constexpr Schranke Unter(double wert) {  // f < wert
  return {wert, false};
}
constexpr Schranke kOhneObergrenze{HUGE_VAL, true};

// The result of a row: the fee times `faktor`, or the fixed amount `betrag` when `faktor` is 0.
struct Ergebnis {
  double faktor;
  double betrag;
};
constexpr Ergebnis Mal(double faktor) {
  return {faktor, 0};
}
constexpr Ergebnis Betrag(double betrag) {
  return {0, betrag};
}

struct GebuehrenZeile {
  Schranke unten;
  Schranke oben;
  Ergebnis ergebnis;
};

// The rows are tried in their order; the first whose limits hold the fee decides, and a fee that
// no row holds is returned unchanged.
double ImGebuehrenraum(std::span<const GebuehrenZeile> zeilen, double f) {
  for (const GebuehrenZeile& z : zeilen) {
    bool untenDrin = z.unten.mit ? f >= z.unten.wert : f > z.unten.wert;
    bool obenDrin = z.oben.mit ? f <= z.oben.wert : f < z.oben.wert;
    if (untenDrin && obenDrin)
      return z.ergebnis.faktor != 0 ? f * z.ergebnis.faktor : z.ergebnis.betrag;
  }
  return f;
}

// § 144 KostO, DM. The row limits 160, 410, 860 and 3110 are the table fees at the value
// limits 50000, 200000, 500000 and 2 million DM; between a fixed result and the next factor row
// the fixed result stands until the factor gives more.
constexpr GebuehrenZeile k144[] = {
    {Ueber(160), Unter(230), Betrag(160)},    {Ab(230), Bis(410), Mal(0.7)},
    {Ueber(410), Unter(500), Betrag(287)},    {Ab(500), Bis(860), Mal(0.6)},
    {Ueber(860), Unter(1040), Betrag(516)},   {Ab(1040), Bis(3110), Mal(0.5)},
    {Ueber(3110), Unter(3890), Betrag(1555)}, {Ab(3890), kOhneObergrenze, Mal(0.4)},
};

// § 144 KostO, EUR: the same with the EUR table fees at 26000, 100000, 260000 and 1 million EUR
// (84, 207, 447, 1557).
constexpr GebuehrenZeile k144Euro[] = {
    {Ueber(84), Unter(120), Betrag(84)},        {Ab(120), Bis(207), Mal(0.7)},
    {Ueber(207), Unter(252), Betrag(144.90)},   {Ab(252), Bis(447), Mal(0.6)},
    {Ueber(447), Unter(537), Betrag(268.20)},   {Ab(537), Bis(1557), Mal(0.5)},
    {Ueber(1557), Unter(1947), Betrag(778.50)}, {Ab(1947), kOhneObergrenze, Mal(0.4)},
};

// § 144a KostO, DM: 80 % of a fee below the table fee at 50000 DM (160), then the fixed 128
// until 50 % of the fee give more, 50 % up to the table fee at 200000 DM (410), and so on.
constexpr GebuehrenZeile k144a[] = {
    {Ueber(0), Unter(160), Mal(0.8)},      {Ab(160), Unter(260), Betrag(128)},
    {Ab(260), Unter(410), Mal(0.5)},       {Ab(410), Unter(530), Betrag(205)},
    {Ab(530), Unter(860), Mal(0.4)},       {Ab(860), Unter(1160), Betrag(344)},
    {Ab(1160), Unter(3110), Mal(0.3)},     {Ab(3110), Unter(4670), Betrag(933)},
    {Ab(4670), kOhneObergrenze, Mal(0.2)},
};

// § 144a KostO, EUR.
constexpr GebuehrenZeile k144aEuro[] = {
    {Ueber(0), Unter(84), Mal(0.8)},       {Ab(84), Unter(147), Betrag(67.20)},
    {Ab(147), Unter(207), Mal(0.5)},       {Ab(207), Unter(267), Betrag(103.50)},
    {Ab(267), Unter(447), Mal(0.4)},       {Ab(447), Unter(597), Betrag(178.80)},
    {Ab(597), Unter(1557), Mal(0.3)},      {Ab(1557), Unter(2337), Betrag(467.10)},
    {Ab(2337), kOhneObergrenze, Mal(0.2)},
};

// § 91 GNotKG on table B fees, read off the table fee: the rows follow from the limits of § 91
// and table B. Above the fee at each limit, up to the fee whose band percentage first reaches
// the floor, the floor stands (the fee at 25.000 EUR, 115; then the band below's percentage of
// the fee at the band's lower limit: 70 % of 273, 60 % of 535, 50 % of 1.735); from there the
// band percentage applies up to the fee at the next limit.
std::span<const GebuehrenZeile> Zeilen91() {
  static const std::array<GebuehrenZeile, 8> zeilen = [] {
    std::array<GebuehrenZeile, 8> z{};
    for (std::size_t k = 0; k < 4; ++k) {
      const double faktor = kvi::kFaktoren91[k];
      const double gebuehr = GebuehrenGNotKG(kvi::kErmaessigungsGrenzen91[k]);
      const double boden = k == 0 ? gebuehr : gebuehr * kvi::kFaktoren91[k - 1];
      const Schranke oben =
          k == 3 ? kOhneObergrenze : Bis(GebuehrenGNotKG(kvi::kErmaessigungsGrenzen91[k + 1]));
      z[2 * k] = {Ueber(gebuehr), Unter(boden / faktor), Betrag(boden)};
      z[2 * k + 1] = {Ab(boden / faktor), oben, Mal(faktor)};
    }
    return z;
  }();
  return zeilen;
}

// § 144a KostO on an EUR collection fee: its limits are the collection fees of the value limits
// 26000, 100000, 260000 and 1 million EUR (102.50, 287.50, 687.50, 2537.50).
constexpr GebuehrenZeile kHebeEuro[] = {
    {Ueber(0), Unter(102.5), Mal(0.8)},       {Ab(102.5), Unter(164), Betrag(82)},
    {Ab(164), Unter(287.5), Mal(0.5)},        {Ab(287.5), Unter(359.25), Betrag(143.70)},
    {Ab(359.25), Unter(687.5), Mal(0.4)},     {Ab(687.5), Unter(916.67), Betrag(275)},
    {Ab(916.67), Unter(2537.5), Mal(0.3)},    {Ab(2537.5), Unter(3806.25), Betrag(761.25)},
    {Ab(3806.25), kOhneObergrenze, Mal(0.2)},
};

// ---------------------------------------------------------------------------------------------
// Value space and band with floor

// The value bands of a reduction: up to the first limit the fee times `unten` (§ 144 and § 91
// leave it, § 144a takes 20 % off), above each further limit the fee times the band's factor.
struct Wertstufen {
  std::array<double, 4> grenzen;
  double unten;
  std::array<double, 4> faktoren;
  // The factor of band `band` (0 the lowest).
  double Faktor(int band) const { return band == 0 ? unten : faktoren[band - 1]; }
};

using kvi::kErmaessigungsGrenzen91;
using kvi::kErmaessigungsGrenzenDM;
using kvi::kErmaessigungsGrenzenEuro;
using kvi::kFaktoren91;
constexpr std::array<double, 4> kFaktoren144 = {0.7, 0.6, 0.5, 0.4};
constexpr std::array<double, 4> kFaktoren144a = {0.5, 0.4, 0.3, 0.2};

constexpr Wertstufen kWert144{kErmaessigungsGrenzenDM, 1.0, kFaktoren144};
constexpr Wertstufen kWert144Euro{kErmaessigungsGrenzenEuro, 1.0, kFaktoren144};
constexpr Wertstufen kWert144a{kErmaessigungsGrenzenDM, 0.8, kFaktoren144a};
constexpr Wertstufen kWert144aEuro{kErmaessigungsGrenzenEuro, 0.8, kFaktoren144a};
constexpr Wertstufen kWert91{kErmaessigungsGrenzen91, 1.0, kFaktoren91};

// The value's band: 0 for the lowest (up to the first limit), else 1 to 4.
int Wertband(const Wertstufen& stufen, double v) {
  int band = 0;
  while (band < 4 && v > stufen.grenzen[band]) ++band;
  return band;
}

double ImWertraum(const Wertstufen& stufen, double v, double g) {
  return g * stufen.Faktor(Wertband(stufen, v));
}

// In the lowest band the floor counts for nothing: no value lies below it.
double MitUntergrenze(const Wertstufen& stufen, double v, double g, double floor) {
  const int band = Wertband(stufen, v);
  if (band == 0) return g * stufen.unten;
  return std::max(g * stufen.faktoren[band - 1], floor);
}

const Wertstufen& StufenDer(kvi::Ermaessigungsart art, bool euro) {
  switch (art) {
    case kvi::Ermaessigungsart::k144:
      return euro ? kWert144Euro : kWert144;
    case kvi::Ermaessigungsart::k144a:
      return euro ? kWert144aEuro : kWert144a;
    case kvi::Ermaessigungsart::k91:
      break;
  }
  return kWert91;
}

}  // namespace

extern "C" {

double Ermaessigung144(double f) {
  return ImGebuehrenraum(k144, f);
}
double Ermaessigung144_EUR(double f) {
  return ImGebuehrenraum(k144Euro, f);
}
double Ermaessigung144a(double f) {
  return ImGebuehrenraum(k144a, f);
}
double Ermaessigung144a_EUR(double f) {
  return ImGebuehrenraum(k144aEuro, f);
}
double Ermaessigung91(double f) {
  return ImGebuehrenraum(Zeilen91(), f);
}
double ErmaessigungHebe_EUR(double f) {
  return ImGebuehrenraum(kHebeEuro, f);
}

double Ermaessigung144Wert(double v, double g) {
  return ImWertraum(kWert144, v, g);
}
double Ermaessigung144Wert_EUR(double v, double g) {
  return ImWertraum(kWert144Euro, v, g);
}
double Ermaessigung144aWert(double v, double g) {
  return ImWertraum(kWert144a, v, g);
}
double Ermaessigung144aWert_EUR(double v, double g) {
  return ImWertraum(kWert144aEuro, v, g);
}

double Ermaessigung144Grenze(double v, double g, double floor) {
  return MitUntergrenze(kWert144, v, g, floor);
}
double Ermaessigung144Grenze_EUR(double v, double g, double floor) {
  return MitUntergrenze(kWert144Euro, v, g, floor);
}
double Ermaessigung144aGrenze(double v, double g, double floor) {
  return MitUntergrenze(kWert144a, v, g, floor);
}
double Ermaessigung144aGrenze_EUR(double v, double g, double floor) {
  return MitUntergrenze(kWert144aEuro, v, g, floor);
}

}  // extern "C"

namespace kvi {

double ErmaessigtImWertraum(Ermaessigungsart art, bool euro, double wert, double gebuehr,
                            const std::function<double(double grenze)>& anGrenze) {
  const Wertstufen& stufen = StufenDer(art, euro);
  const int band = Wertband(stufen, wert);
  const double ermaessigt = ImWertraum(stufen, wert, gebuehr);
  if (band == 0 || !anGrenze) return ermaessigt;
  // The highest reduced fee of a lower value: that of the band's lower limit, which the band
  // below reduces.
  const double grenze = stufen.grenzen[band - 1];
  return MitUntergrenze(stufen, wert, gebuehr, anGrenze(grenze) * stufen.Faktor(band - 1));
}

}  // namespace kvi
