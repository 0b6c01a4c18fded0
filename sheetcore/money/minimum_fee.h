// The lowest amount of a lawyer's value fee in EUR: § 13 II RVG, and § 11 II BRAGO in its EUR
// version before it. Every fee priced from the value table of a version is at least the minimum
// of that version, whatever a catalogue line says; a higher minimum of a catalogue line holds.
// The lawyer's sheet (its recalculation and the flat-rate base of legal aid), every fee position
// (the fee entry by RVG number, the fee proposal of the sheet's entry mask, the value fee of a
// private prosecution), the comparison of BRAGO and RVG, the fee statement of an accident claim
// and the enforcement fee take it from here.
//
// Not here: the collection fee (Nr. 1009 VV, § 22 BRAGO), which keeps the minimum of its own
// number; fixed and frame fees, which have no minimum of a value; the BRAGO's DM fees, whose
// minimums (20, 15 and 12 DM) each path keeps as it has them.
#pragma once

#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi::mindestgebuehr {

// § 11 II BRAGO in EUR (from 01.01.2002) and § 13 II RVG in the version of 2004: 10,00 EUR.
constexpr double kBis2013 = 10.00;
// § 13 II RVG from 01.08.2013 (the cost-law reform of 2013), kept in the version of 2021 and
// in § 13 III RVG of 01.06.2025: 15,00 EUR.
constexpr double kAb2013 = 15.00;

// The minimum of a value fee by the version digit of the table it is priced from: '3' the
// tables of 2013, '4' those of 2021, '5' those of 01.06.2025 (the fee-law digit of a row, the
// RVG catalogue version of an instance); any other digit the EUR tables of 2002 and 2004.
constexpr double DerVersion(char version) {
  return version >= '3' && version <= kRvgVersionLetzte ? kAb2013 : kBis2013;
}

// The minimum of a fee of kind `art` priced from a value table of `version`: the EUR kinds (E, R,
// V, W) that of the version; 0 for the DM kinds and a kind without a table, which this routine
// does not decide. A caller holds the fee at the higher of this and its catalogue's minimum.
inline double DerArt(GebuehrArt art, char version) {
  return IstEuroArt(art) ? DerVersion(version) : 0;
}

}  // namespace kvi::mindestgebuehr
