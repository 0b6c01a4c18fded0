// The highest values that the fee laws price a fee on. A lower maximum of a catalogue line still
// holds; the value-to-fee tables themselves stay tables and go on without end, so every step
// that prices a fee from a value no catalogue maximum bounds holds the value here first.
//
// The caps came with the cost-law reform of 01.07.2004 (the RVG and the new GKG, § 18 I KostO);
// the BRAGO and the GKG before it knew no highest value, so a BRAGO fee, DM or EUR, and a court
// fee of the old GKG are priced on the whole value.
#pragma once

#include <algorithm>

namespace kvi::wertgrenze {

// § 22 II RVG: 30 Mio EUR in one matter; where several clients have different subjects, 30 Mio
// EUR for each, together at most 100 Mio EUR.
constexpr double kRvgJeAuftraggeber = 30'000'000;
constexpr double kRvgZusammen = 100'000'000;
// § 39 II GKG: 30 Mio EUR.
constexpr double kGkg = 30'000'000;
// § 18 I KostO (from 01.07.2004) and § 35 II GNotKG: 60 Mio EUR.
constexpr double kNotar = 60'000'000;

// The value an RVG fee is priced on. `auftraggeberMitEigenemGegenstand` counts the clients with
// subjects of their own; a step that does not know them (the clients of an increase under
// Nr. 1008 VV share one subject) passes 1, so the cap is 30 Mio EUR.
inline double RvgWert(double wert, int auftraggeberMitEigenemGegenstand = 1) {
  const int n = std::max(auftraggeberMitEigenemGegenstand, 1);
  return std::min(wert, std::min(kRvgJeAuftraggeber * n, kRvgZusammen));
}

// The value a court fee of the GKG from 01.07.2004 is priced on.
inline double GkgWert(double wert) {
  return std::min(wert, kGkg);
}

}  // namespace kvi::wertgrenze
