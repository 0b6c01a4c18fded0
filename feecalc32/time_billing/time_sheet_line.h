// The list line of one time-sheet entry in the billing masks (ZeitEintragZeile): fixed columns,
// numbers as texts with a decimal comma. At least 112 characters.
#pragma once

#include "common/list_line.h"

namespace kvi::zeiteintrag {

constexpr Spalte kNummer{0, 12};           // entry number
constexpr Spalte kEigner{12, 12};          // owner (user number)
constexpr Spalte kUmsatzBenutzer{24, 12};  // sales user (user number)
constexpr Spalte kDatum{36, 10};           // entry date, "TT.MM.JJJJ"
constexpr Spalte kStundensatz{46, 15};     // hourly rate
constexpr Spalte kBetrag{61, 15};          // recorded amount
constexpr Spalte kAbBetrag{76, 15};        // adjusted amount
constexpr Spalte kEinheiten{91, 10};       // recorded units
// Adjusted units; after an adjustment to a net fee share the ratio of adjusted to recorded
// amount (0,85 for 85 per cent).
constexpr Spalte kAbEinheiten{101, 10};
constexpr Spalte kZweitesDatum{111, 10};  // a second date, "TT.MM.JJJJ"

}  // namespace kvi::zeiteintrag
