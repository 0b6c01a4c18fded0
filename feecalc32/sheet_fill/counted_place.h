// Where the lawyer's sheet puts new rows so that the sums of their instance count them (the
// places themselves are the sheets' common rule, sheetcore/sheet_line/counted_place.h), and the
// closing recalculation of the rows put there.
#pragma once

#include <optional>

#include "feecalc32/sheet_fill/cost_sheet_fill.h"
#include "sheetcore/sheet_line/counted_place.h"

namespace kvi::fuellen {

using kvi::NachDenNeuen;
using kvi::NachDenNeuenZeilen;
using kvi::PositionsPlatz;
using kvi::VorDerEndsumme;
using kvi::VorDerMwst;
using kvi::VorDerPauschale;

// The closing recalculation (Nachrechnen) of rows that went in at `vor` for the insertion point
// `p`, from the row NachDenNeuenZeilen names, and the selection it names after it.
void NachrechnenUndWaehlen(const Aufruf& a, const ListenFeld& blatt,
                           const ZeilenEinfuegen& einfuegen, const Einfuegepunkt& p, int vor,
                           const NachrechnenPosten& posten,
                           std::optional<GebuehrArt> art = std::nullopt);

}  // namespace kvi::fuellen
