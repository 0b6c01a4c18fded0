// Where new rows go so that the sums of their instance count them. A row goes before the
// position that holds the selected line; but a row that stood behind the VAT line or behind the
// end sum of its instance, or at the end of the sheet when no line is selected, would be a row
// that no sum of the sheet counts (the sub-total and the VAT are drawn above it, the end sum has
// closed the instance). Such rows go to the place the sums count them instead.
#pragma once

#include "feecalc32/sheet_fill/cost_sheet_fill.h"

namespace kvi::fuellen {

// A row that the VAT of its instance takes (a taxable expense, the telephone costs, an advance
// invoice deducted net): before the position at `vor` (the insertion point, below 0 when no line
// is selected), unless `vor` lies at or behind the last VAT line of the instance that the rows
// would join (the instance of the row above `vor`, the last one without a selection), where no
// VAT line below takes them: then before the sub-total directly above that VAT line. A row
// between two VAT lines stays: the lower one taxes it. An instance without a VAT line takes them
// before its end-sum position when `vor` lies behind it. An instance that has neither (a sheet
// still being built) takes them where `vor` says.
int VorDerMwst(const TListBox& blatt, int vor);

// A row that only the end sum of its instance takes, behind the VAT (an open invoice added
// gross, a VAT increase): before the position at `vor`, unless no line is selected, or `vor` lies
// behind the end-sum position of the instance, or at or above its VAT line, inside the VAT base
// (where the sub-total above the VAT would show the gross amount as if it were taxed): then
// before that end-sum position (behind the VAT line in an instance without one).
int VorDerEndsumme(const TListBox& blatt, int vor);

// Where the rows of a position with the line code `code` go, the insertion point `vor` given:
// the rows that only the end sum counts (court costs, money held for others, interest, payments
// received) before the end sum (VorDerEndsumme), every other row where the VAT takes it
// (VorDerMwst).
int PositionsPlatz(const TListBox& blatt, int vor, std::string_view code);

// A fee position (a fee number of the RVG catalogue, an individual or free position with an
// amount or a rate): the flat rate for postage and telecommunication that follows the fees
// takes it, and the VAT. Before the position at `vor`, unless VorDerMwst would move it (`vor` at
// or behind the VAT line or the end sum of a finished instance, or no line selected in a
// finished sheet): then before the flat rate of that instance where it stands above the VAT
// line, else where VorDerMwst puts rows.
int VorDerPauschale(const TListBox& blatt, int vor);

// After rows went in at `vor` (VorDerMwst, VorDerEndsumme, VorDerPauschale) for the insertion
// point `p`: the row the closing recalculation starts from, where rows follow it, and the line
// selected afterwards.
// Rows that went where the selection put them: both the selected line where it now stands (the
// last line without a selection). Rows moved to where the sums count them: the recalculation
// starts behind them, and the selected line stays selected (without one, the row behind them).
struct NachDenNeuen {
  int rechnen;
  int auswahl;
};
NachDenNeuen NachDenNeuenZeilen(const TListBox& blatt, const ZeilenEinfuegen& einfuegen,
                                const Einfuegepunkt& p, int vor);

// The closing recalculation (Nachrechnen) of rows that went in at `vor` for the insertion point
// `p`, from the row NachDenNeuenZeilen names, and the selection it names after it.
void NachrechnenUndWaehlen(const Aufruf& a, const ListenFeld& blatt,
                           const ZeilenEinfuegen& einfuegen, const Einfuegepunkt& p, int vor,
                           const NachrechnenPosten& posten,
                           std::optional<GebuehrArt> art = std::nullopt);

}  // namespace kvi::fuellen
