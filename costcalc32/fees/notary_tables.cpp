// Value-to-fee tables of the notary: the law's numbers as bands, read by the band algorithm of
// all fee tables (sheetcore/money/fee_bands.h).
#include "costcalc32/fees/notary_tables.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "sheetcore/money/value_caps.h"

namespace {

// § 32 KostO, DM, until 06/1994: 15 DM up to 500 DM, then +3 DM per started 500 DM up to
// 2000 DM, +14 DM per started 2000 DM up to 10000 DM, +10 DM per started 5000 DM up to
// 100000 DM, and so on.
constexpr GebuehrenBand kKostOAlt[] = {
    Stufen(2000, 500, 15, 500, 3),
    Stufen(10000, 2000, 24, 2000, 14),
    Stufen(100000, 10000, 80, 5000, 10),
    Stufen(10000000, 100000, 260, 20000, 30),
    Stufen(50000000, 10000000, 15110, 50000, 33),
    Stufen(100000000, 50000000, 41510, 100000, 20),
    Stufen(500000000, 100000000, 51510, 500000, 15),
    Stufen(kOhneGrenze, 500000000, 63510, 1000000, 15),
};

// § 32 KostO, DM, until 12/2001: 20 DM up to 2000 DM, then +15 DM per started 2000 DM up to
// 10000 DM; above 10000 DM the bands of the old table.
constexpr std::array<GebuehrenBand, std::size(kKostOAlt)> kKostONeu = [] {
  std::array<GebuehrenBand, std::size(kKostOAlt)> tabelle{
      Fest(2000, 20),
      Stufen(10000, 2000, 20, 2000, 15),
  };
  std::copy(std::begin(kKostOAlt) + 2, std::end(kKostOAlt), tabelle.begin() + 2);
  return tabelle;
}();

// § 32 KostO, EUR, from 01/2002: 10 EUR up to 1000 EUR, then +8 EUR per started 1000 EUR up to
// 5000 EUR, +6 EUR per started 3000 EUR up to 50000 EUR, +15 EUR per started 10000 EUR up to
// 5 million EUR, and so on.
constexpr GebuehrenBand kKostOEuro[] = {
    Stufen(5000, 1000, 10, 1000, 8),
    Stufen(50000, 5000, 42, 3000, 6),
    Stufen(5000000, 50000, 132, 10000, 15),
    Stufen(25000000, 5000000, 7557, 25000, 16),
    Stufen(50000000, 25000000, 20357, 50000, 11),
    Stufen(250000000, 50000000, 25857, 250000, 7),
    Stufen(kOhneGrenze, 250000000, 31457, 500000, 7),
};

// Table B of the GNotKG (§ 34 GNotKG), EUR: 15 EUR up to 500 EUR, then +4 EUR per started
// 500 EUR up to 2000 EUR, +6 EUR per started 1000 EUR up to 10000 EUR, and so on.
constexpr GebuehrenBand kGNotKGTabelleB[] = {
    Stufen(2000, 500, 15, 500, 4),
    Stufen(10000, 2000, 27, 1000, 6),
    Stufen(25000, 10000, 75, 3000, 8),
    Stufen(50000, 25000, 115, 5000, 10),
    Stufen(200000, 50000, 165, 15000, 27),
    Stufen(500000, 200000, 435, 30000, 50),
    Stufen(5000000, 500000, 935, 50000, 80),
    Stufen(10000000, 5000000, 8135, 200000, 130),
    Stufen(20000000, 10000000, 11385, 250000, 150),
    Stufen(30000000, 20000000, 17385, 500000, 280),
    Stufen(kOhneGrenze, 30000000, 22985, 1000000, 120),
};

// The escrow fee follows table B up to this amount and grows by one per mille above it.
constexpr double kVerwahrungTabelleBis = 13000000;
constexpr double kVerwahrungSatzDarueber = 0.001;

}  // namespace

extern "C" {

double GebuehrenKostO_ALT(double v) {
  return Tabellengebuehr(kKostOAlt, v);
}

double GebuehrenKostO_NEU(double v) {
  return Tabellengebuehr(kKostONeu, v);
}

double GebuehrenKostO_EUR(double v) {
  return Tabellengebuehr(kKostOEuro, v);
}

double GebuehrenGNotKG(double v) {
  return Tabellengebuehr(kGNotKGTabelleB, v);
}

double GebuehrenVerwahrung(double v) {
  if (v <= kVerwahrungTabelleBis) return GebuehrenGNotKG(v);
  return GebuehrenGNotKG(kVerwahrungTabelleBis) +
         (v - kVerwahrungTabelleBis) * kVerwahrungSatzDarueber;
}

}  // extern "C"

namespace kvi {

double GebuehrDerTabelle(char tabelle, double wert) {
  switch (tabelle) {
    case gebuehrentabelle::kKostOAlt:
      return GebuehrenKostO_ALT(wert);
    case gebuehrentabelle::kKostONeu:
      return GebuehrenKostO_NEU(wert);
    case gebuehrentabelle::kKostOEuro:
      return GebuehrenKostO_EUR(wert);
    case gebuehrentabelle::kGNotKG:
      return GebuehrenGNotKG(wert);
    default:
      return 0;
  }
}

GesetzlicheGrenzen GrenzenDerTabelle(char tabelle) {
  constexpr double kHoechstwert = wertgrenze::kNotar;
  switch (tabelle) {
    case gebuehrentabelle::kKostOEuro:
      return {kHoechstwert, 10.00};  // § 33 KostO from 01.01.2002
    case gebuehrentabelle::kGNotKG:
      return {kHoechstwert, 15.00};  // § 34 V GNotKG
    default:
      return {};
  }
}

std::span<const NamedFeeTable> NotaryFeeTables() {
  static constexpr NamedFeeTable kTabellen[] = {
      {"GebuehrenKostO_ALT", GebuehrenKostO_ALT},   {"GebuehrenKostO_NEU", GebuehrenKostO_NEU},
      {"GebuehrenKostO_EUR", GebuehrenKostO_EUR},   {"GebuehrenGNotKG", GebuehrenGNotKG},
      {"GebuehrenVerwahrung", GebuehrenVerwahrung},
  };
  return kTabellen;
}

std::span<const GebuehrenBand> KostOTabelleAlt() {
  return kKostOAlt;
}

std::span<const GebuehrenBand> KostOTabelleNeu() {
  return kKostONeu;
}

}  // namespace kvi
