// Where new rows go so that the sums of their instance count them, on the lawyer's and the
// notary's sheets alike. A row goes before the
// position that holds the selected line; but a row that stood behind the VAT line or behind the
// end sum of its instance, or at the end of the sheet when no line is selected, would be a row
// that no sum of the sheet counts (the sub-total and the VAT are drawn above it, the end sum has
// closed the instance). Such rows go to the place the sums count them instead.
#pragma once

#include "sheetcore/sheet_line/insertion_point.h"

namespace kvi {

// How a sheet places its counted rows. The notary's sheets: the first VAT line of an instance
// bounds its VAT base, and a row only the end sum takes goes where the selection puts it inside
// the instance. The lawyer's sheet (kAnwaltsPlatz): the last VAT line bounds it (a row between two
// VAT lines is taxed by the lower one), and a row only the end sum takes never stands inside the
// VAT base, where the sub-total above the VAT would show it as if it were taxed.
struct Platzregel {
  bool letzteMwst = false;
  bool endsummeHinterDerMwst = false;
};
inline constexpr Platzregel kAnwaltsPlatz{true, true};

// A row that the VAT of its instance takes (a taxable expense, the telephone costs, an advance
// invoice deducted net): before the position at `vor` (the insertion point, below 0 when no line
// is selected), unless `vor` lies at or behind the VAT line of the instance that the rows would
// join (the instance of the row above `vor`, the last one without a selection; its first VAT
// line, its last under `regel.letzteMwst`): then before the sub-total directly above that VAT
// line. An instance without a VAT line takes them before its
// end-sum position when `vor` lies behind it. An instance that has neither (a sheet still being
// built) takes them where `vor` says.
int VorDerMwst(const TListBox& blatt, int vor, const Platzregel& regel = {});

// A row that only the end sum of its instance takes, behind the VAT (an open invoice added
// gross): before the position at `vor`, unless no line is selected or `vor` lies behind the
// end-sum position of the instance (or of the grand total below a last instance without one),
// or, under `regel.endsummeHinterDerMwst`, at or above its VAT
// line: then before that end-sum position (behind the VAT line in an instance without one).
int VorDerEndsumme(const TListBox& blatt, int vor, const Platzregel& regel = {});

// A fee position (a fee number of the RVG catalogue, an individual or free position with an
// amount or a rate): the flat rate for postage and telecommunication that follows the fees
// takes it, and the VAT. Before the position at `vor`, unless VorDerMwst would move it: then
// before the flat rate of that instance where it stands above the VAT line, else where
// VorDerMwst puts rows.
int VorDerPauschale(const TListBox& blatt, int vor, const Platzregel& regel = {});

// After rows went in at `vor` (VorDerMwst, VorDerEndsumme) for the insertion point `p`: the row
// the closing recalculation starts from, where rows follow it, and the line selected afterwards.
// Rows that went where the selection put them: both the selected line where it now stands (the
// last line without a selection). Rows moved to where the sums count them: the recalculation
// starts behind them, and the selected line stays selected (without one, the row behind them).
struct NachDenNeuen {
  int rechnen;
  int auswahl;
};
NachDenNeuen NachDenNeuenZeilen(const TListBox& blatt, const ZeilenEinfuegen& einfuegen,
                                const Einfuegepunkt& p, int vor);

}  // namespace kvi
