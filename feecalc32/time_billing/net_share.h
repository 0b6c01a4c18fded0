// Adjustment of time-sheet entries to a net fee share: when entries are billed, the lawyer names
// the net fee share they are to bring in, every entry gets the same percentage of its recorded
// amount, and the cents that the rounding leaves over are spread over the entries as passes of
// one cent each from the first on would spread them (computed at once), until the adjusted
// amounts add up to the share (within 0,009).
//
// A base of 0 (no entries, or all of them kept out) gives no percentage: the entries stay as
// they are. An entry recorded with 0 gets the percentage 0 and no cent.
#pragma once

#include <cstdint>
#include <vector>

#include "common/mask_function.h"

namespace kvi {

// The flat-rate kind (first character of D_TBTB_PAUSCH) that caps the common percentage at 100
// and never raises an adjusted amount above its recorded amount.
constexpr int32_t kPauschalartObergrenze = 'O';

// The elements of a stored time bill evaluated against `netto` in place: the base is the sum of
// the recorded amounts of the elements that are not kept out (exclusion mark 1) and goes to
// `*basis`; every element, those kept out included, gets the percentage TBRunden(netto / base
// x 100) (at most 100 for kind "O") and the adjusted amount that gives; then the cents.
void NettoAnteilAbgleichen(TArrayAsVector<TBSheetElement>* elemente, double netto,
                           int32_t pauschalart, double* basis);

// The lines of a time-sheet list (zeiteintrag:: columns) evaluated against `netto`: the base is
// the sum of the recorded amounts of the lines, every line gets the percentage Runden(netto /
// base x 100) of its recorded amount, then the cents. Each line is written back with its adjusted
// amount and the ratio of adjusted to recorded amount; `betraege` and `prozente` receive, per
// line, the adjusted amount and its percentage (with a base of 0: what the line holds). A net
// share below 0 or beyond the amount limit, or a recorded amount beyond it, is refused with a
// message (result 1000) and nothing changes. A field that is no list changes nothing. Result 0
// otherwise (also after 14232, when nothing changed).
int NettoAnteilListeAbgleichen(CKVI_Window* mask, const TFELDINFO* liste, double netto,
                               std::vector<double>& betraege, std::vector<double>& prozente);

}  // namespace kvi
