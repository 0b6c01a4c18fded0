// The bounds of the rate of a fee row by the fee kind of its table: the RVG's kinds count the rate
// as a factor (1,3), the tables of the BRAGO and of the earlier DM laws in tenths (13 for 13/10).
#pragma once

#include "common/gate.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi {

inline Zahlgrenzen SatzGrenzen(GebuehrArt art) {
  const bool rvg = art == GebuehrArt::V || art == GebuehrArt::W;
  return Gebuehrensatz(rvg ? Gebuehrenrecht::kRvg : Gebuehrenrecht::kBrago);
}

}  // namespace kvi
