// Shares of a cost sheet owed by several participants: the amounts of one instance divided
// among the participants of a participant list, cent-exact, kept between calls in integer
// arrays carried by integer mask fields (InstanzAnteile), the share row of the instance and the
// total rows that follow it, and the totals of one participant's invoice.
//
// InstanzAnteile: element 0 the number of instances H, then H blocks of G elements (G the
// number of participants); element (n - 1) * G + 1 + i is participant i's amount in cents in
// instance n (from 1). An array whose size disagrees with H and G is not used: mode 30 then
// changes nothing; one that has no block for an instance or participant asked for is refused
// by mode 18.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "common/mask_function.h"
#include "feecalc32/exports.h"
#include "feecalc32/fees/rounding.h"
#include "sheetcore/money/cent_split.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"
#include "sheetcore/sheet_line/line_class.h"

namespace kvi {

using InstanzAnteile = std::vector<int32_t>;

// The array an integer field carries; null for none (0), a stale handle or another type.
const InstanzAnteile* AnteileImFeld(CKVI_Window* mask, int level, int field);
// True when the array holds its element 0 and exactly H blocks of `g` participants.
bool AnteileGueltig(const InstanzAnteile& anteile, int g);

// The division of an amount among the participants (CentAufteilen) for the 32-bit arrays that
// integer fields carry.
std::vector<int32_t> BasisVerteilen(double basis, const std::vector<double>& anteile);

// True for the classes of the subtracted positions that count as payments among the shares:
// "aRECH" and its VAT increase "aREMW" (counted whole, outside the net share and its VAT), and
// the 's' codes other than "sRECH", the subtracted fees and "sAUSL".
bool ZaehltAlsZahlung(Zeilenklasse klasse);

// Modes 18 and 30 of KaViKorKostenBlattNeu (shares/modes.cpp); 32 to 34 are in
// participant_sheet.h.
// Mode 18: the totals of one participant's invoice into mask fields.
int TeilnehmerSummen(CKVI_Window* mask, const Args& args);
// Mode 30: the share amounts of the instance of the selected line, its share row and the total
// rows that follow.
int InstanzAnteileBerechnen(CKVI_Window* mask, const Args& args);

}  // namespace kvi
