// The bounds of the rate of a fee row by the fee kind of its table: the RVG's kinds count the rate
// as a factor (1,3), the tables of the BRAGO and of the earlier DM laws in tenths (13 for 13/10).
#pragma once

#include "common/gate.h"
#include "common/rvg_version.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi {

inline Zahlgrenzen SatzGrenzen(GebuehrArt art) {
  const bool rvg = art == GebuehrArt::V || art == GebuehrArt::W;
  return Gebuehrensatz(rvg ? Gebuehrenrecht::kRvg : Gebuehrenrecht::kBrago);
}

// Whether the rate of a row of kind `art` under the version digit `version` is a factor (1,3):
// the RVG's kinds, and every kind under an RVG version ('2' to '5', whose value tables are the
// RVG's); else it is in tenths (13 for 13/10), a BRAGO kind under its own digit ('0', '1').
inline bool SatzAlsFaktor(GebuehrArt art, char version) {
  return art == GebuehrArt::V || art == GebuehrArt::W || (version >= '2' && IstRvgVersion(version));
}
// The bounds of such a rate.
inline Zahlgrenzen SatzGrenzen(GebuehrArt art, char version) {
  return Gebuehrensatz(SatzAlsFaktor(art, version) ? Gebuehrenrecht::kRvg : Gebuehrenrecht::kBrago);
}

}  // namespace kvi
