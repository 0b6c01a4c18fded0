// Where the lawyer's sheet puts new rows so that the sums of their instance count them (the
// places themselves are the sheets' common rule, sheetcore/sheet_line/counted_place.h), and the
// closing recalculation of the rows put there.
#pragma once

#include <optional>
#include <string_view>

#include "feecalc32/sheet_fill/cost_sheet_fill.h"
#include "sheetcore/sheet_line/counted_place.h"

namespace kvi::fuellen {

using kvi::NachDenNeuen;
using kvi::NachDenNeuenZeilen;
using kvi::VorDerEndsumme;
using kvi::VorDerMwst;
using kvi::VorDerPauschale;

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
