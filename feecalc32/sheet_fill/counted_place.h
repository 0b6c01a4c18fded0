// Where the lawyer's sheet puts new rows so that the sums of their instance count them: the
// sheets' common rule (sheetcore/sheet_line/counted_place.h) under the lawyer's placing
// (kAnwaltsPlatz: a row between two VAT lines is taxed by the lower one; a row only the end sum
// takes never stands inside the VAT base), the place of a position by its line code, and the
// closing recalculation of the rows put there.
#pragma once

#include <optional>
#include <string_view>

#include "feecalc32/sheet_fill/cost_sheet_fill.h"
#include "sheetcore/sheet_line/counted_place.h"

namespace kvi::fuellen {

using kvi::NachDenNeuen;
using kvi::NachDenNeuenZeilen;

// A row that the VAT of its instance takes (a taxable expense, the telephone costs, an advance
// invoice deducted net), below the last VAT line that takes it.
inline int VorDerMwst(const TListBox& blatt, int vor) {
  return kvi::VorDerMwst(blatt, vor, kAnwaltsPlatz);
}
// A row that only the end sum of its instance takes, behind the VAT (an open invoice added
// gross, a VAT increase), never inside the VAT base.
inline int VorDerEndsumme(const TListBox& blatt, int vor) {
  return kvi::VorDerEndsumme(blatt, vor, kAnwaltsPlatz);
}
// A fee position: before the flat rate for postage and telecommunication that takes it.
inline int VorDerPauschale(const TListBox& blatt, int vor) {
  return kvi::VorDerPauschale(blatt, vor, kAnwaltsPlatz);
}

// Where the rows of a position with the line code `code` go, the insertion point `vor` given:
// the rows that only the end sum counts (court costs, money held for others, interest, payments
// received) before the end sum (VorDerEndsumme), every other row where the VAT takes it
// (VorDerMwst).
int PositionsPlatz(const TListBox& blatt, int vor, std::string_view code);

// The closing recalculation (Nachrechnen) of rows that went in at `vor` for the insertion point
// `p`, from the row NachDenNeuenZeilen names, and the selection it names after it.
void NachrechnenUndWaehlen(const Aufruf& a, const ListenFeld& blatt,
                           const ZeilenEinfuegen& einfuegen, const Einfuegepunkt& p, int vor,
                           const NachrechnenPosten& posten,
                           std::optional<GebuehrArt> art = std::nullopt);

}  // namespace kvi::fuellen
