// Value-to-fee tables of the notary and the escrow fee: § 32 KostO in its three versions and
// table B of the GNotKG. Each gives the full fee (10/10, rate factor 1.0) of a business value in
// the table's currency (DM for the tables A and N, EUR for E and B); a value of exactly 0 gives
// 0 and a negative value the table's lowest fee. Nothing is rounded.
//
// The functions have C names: the calculator and the sheet code call them by name, and so does
// the host stand-in's fee statement through the library's static core.
#pragma once

extern "C" {

// KostO, DM, until 06/1994 (table code A).
double GebuehrenKostO_ALT(double v);
// KostO, DM, until 12/2001 (table code N).
double GebuehrenKostO_NEU(double v);
// KostO, EUR, from 01/2002 (table code E).
double GebuehrenKostO_EUR(double v);
// GNotKG table B, EUR (table code G).
double GebuehrenGNotKG(double v);
// The fee for paying out escrowed money under the GNotKG: the table B fee of the amount up to
// 13 million EUR; above, that of 13 million plus one per mille of the part above it.
double GebuehrenVerwahrung(double v);

}  // extern "C"

#include <span>

#include "sheetcore/money/fee_bands.h"

namespace kvi {

// The fee table of a notary fee: the first letter of the table-version texts of the notary
// masks ("ALT", "NEU", "EUR"; "NOT" for the GNotKG, whose sheets set 'G').
namespace gebuehrentabelle {
constexpr char kKostOAlt = 'A';   // KostO, DM, until 06/1994
constexpr char kKostONeu = 'N';   // KostO, DM, until 12/2001
constexpr char kKostOEuro = 'E';  // KostO, EUR, from 01/2002
constexpr char kGNotKG = 'G';     // GNotKG table B
}  // namespace gebuehrentabelle

// The full fee of the table that a GebuehrTabelle letter names (A, N, E, G); 0 for any other
// letter.
double GebuehrDerTabelle(char tabelle, double wert);

// What the law sets beside an EUR table: the highest business value a fee is priced on (§ 18 I
// KostO for table E, § 35 II GNotKG for table B: 60 Mio EUR where no lower maximum is set) and
// the least fee (§ 33 KostO: 10,00 EUR, § 34 V GNotKG: 15,00 EUR). The DM tables A and N keep
// the rules the DM law had: no highest value here (0), their least fee is the sheet's own.
struct GesetzlicheGrenzen {
  double hoechstWert = 0;     // 0: none
  double mindestGebuehr = 0;  // 0: none
  // The value held to the highest value.
  double Wert(double wert) const {
    return hoechstWert > 0 && wert > hoechstWert ? hoechstWert : wert;
  }
  // The fee raised to the least fee.
  double Gebuehr(double gebuehr) const {
    return gebuehr < mindestGebuehr ? mindestGebuehr : gebuehr;
  }
};
GesetzlicheGrenzen GrenzenDerTabelle(char tabelle);

// The notary's tables and the escrow fee by name, for the host stand-in's fee statement.
std::span<const NamedFeeTable> NotaryFeeTables();

// The bands of the two DM tables, from which their DM step values come.
std::span<const GebuehrenBand> KostOTabelleAlt();
std::span<const GebuehrenBand> KostOTabelleNeu();

}  // namespace kvi
