// Entering RVG fee numbers into the lawyer's cost sheet (KaViKorRVG modes 5 and 8): for each
// fee number picked by the user (typed in, chosen in a list, expanded from a collective number,
// or taken over from a prepared list) the description rows of the catalogue and the amount row
// go before the selected position; the fee is priced from the value rows of the instance, held
// within § 15 III RVG where a fee of the same kind stands on another part of the value, raised
// by the increase for several clients (Nr. 1008 VV), followed by the deduction of a credited
// earlier fee, and the instance is recalculated.
//
// Source kinds (the first character of item 1) and where their codes come from:
//   M  the text field of item 17, one code; beyond the sixth character a crediting marker
//      ('1', or the byte value 1) or the code of the fee to be deducted
//   S  the collective numbers of the list of item 17, expanded into the list of item 18
//   G  the lines of the list of item 17, markers and deduction codes as for M ('1')
//   J  the lines of the list of item 17, entered as subtracted fees (sGEBU, fee negated)
//   H  value lines (value at 1-15, code from 16): a value row and the fee rows
//   P  part-value lines (value at 1-15, code from 24, column 26 the mark of column 99)
//   B  flat-amount lines (amount at 1-15, code from 16): flat-fee rows APAUS/aPAUS
//   U  compact rows of a saved fee list (feecalc32/catalogue/fee_code_rows.h): fees with their
//      value row, flat amounts, texts and hours by the flags at 21, 22 and 23
#pragma once

#include <optional>
#include <string_view>

#include "common/mask_function.h"
#include "sheetcore/sheet_line/insertion_point.h"

namespace kvi {

// True when a row of the instance that holds line `zeile` of the sheet carries `code` from
// column 81 on (the fee number of an RVG row): the test of a fee number that may stand only once
// in an instance.
bool CodeInDerInstanz(CKVI_Window* mask, TListBox& liste, int zeile, std::string_view code);

// Where the rows of a fee position go (modes 8, 12, 28, 29) for the insertion point `p` of the
// sheet: before the selected position, unless it lies at or behind the VAT line or the end sum
// of a finished instance, or no line is selected in a finished sheet: then before the flat rate
// of the instance, where the flat rate and the VAT count them (fuellen::VorDerPauschale). A sheet
// still being built without a selected line has no such place: a box says so and the answer is
// empty (the call is refused; nothing was written).
std::optional<int> GebuehrenStelle(CKVI_Window* mask, const TListBox& blatt,
                                   const Einfuegepunkt& p);

int RvgGebuehrenEintragen(CKVI_Window* mask, const Args& args);   // mode 8
int AnrechnungsMarkeSetzen(CKVI_Window* mask, const Args& args);  // mode 5

}  // namespace kvi
