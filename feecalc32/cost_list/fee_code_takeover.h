// Taking fee codes of the fee catalogue into the lawyer's cost sheet (mode 8 of
// KaViKorKostenListeFuellen): every picked code becomes the catalogue text in rows of 50
// characters and a fee row priced from the instance's value with the code's rate and limits,
// followed where due by the difference fee (§ 32 II BRAGO) and the increase for several clients
// (§ 6 BRAGO); some take-over kinds add a value row, a flat amount or an hourly amount. The
// rows go before the selected position, and the instance is recalculated behind them.
#pragma once

#include "common/frame.h"
#include "sheetcore/cost_sheet_line.h"

class CKVI_Window;
class TListBox;
struct GebuehrPosition;

namespace kvi {

// Mode 8 of KaViKorKostenListeFuellen (cost_list/modes.cpp): every picked fee code becomes its
// catalogue text and a fee row (with its increase and difference rows where due, for some kinds
// a value row, a flat or an hourly amount) before the selected position; the instance is
// recalculated behind them. Items at level L are read in the parent, for kind 'P' with a marker
// other than 'V' in the parent's parent.
// Items: 1 take-over kind (its first letter: 'M' one code, 'S' collective codes, 'J' subtracted
// fees, 'H', 'P', 'B', 'U' extended code lines, else plain codes), 2 cost-sheet list (L), 3
// currency (L), 4 area text, 5 flat-rate percentage and 6 flat-rate maximum (L), 7 VAT rate (L),
// 8 number of clients (L), 9 fee-table code (L; kind 'B' the parent), 10 region (L), 11 and 12
// the two flat-rate flags of the recalculation (L), 13 integer field set to 1 after a
// recalculation, 14 region percentage (L), 15 integer field of the number of codes taken, 16 the
// code list (kind 'M' a text field with one code), 17 marker text (kinds 'H', 'P', 'B'), the list
// of component codes (kind 'S') or a text field of the result letter (kind 'U'), 18 text field
// (kind 'H').
// Returns 0, or -1000 after an error message.
int GebuehrenUebernehmen(CKVI_Window* mask, const Args& args);

// The increase row(s) for several clients of the fee row just before `einfuegen` - `versatz`:
// "2 * 3/10 Erhöhungsgebühr gem. § 6 BRAGO von 10/10", split onto a text row when the rate
// does not fit. `zeile` is the caller's work line, `art` begins with the fee kind. The rows go
// to `einfuegen` - `versatz` and behind it, numbered from `textZeile` + 1. Returns the number
// of rows inserted (1 or 2).
int ErhoehungsZeileBilden(CKVI_Window* mask, TListBox& liste, int einfuegen, int textZeile,
                          int versatz, KostenBlattZeile& zeile, const char* art,
                          GebuehrPosition& position, const char* waehrung);

// The difference fee rows (§ 32 II BRAGO) of that fee row: the rate text, the value and the
// fee, and with several clients the increase of the difference fee. Returns the number of rows
// inserted (2, 3 or 4).
int DifferenzZeileBilden(CKVI_Window* mask, TListBox& liste, int einfuegen, int textZeile,
                         int versatz, int diffSatz, int diffNenner, KostenBlattZeile& zeile,
                         const char* art, GebuehrPosition& position, const char* waehrung);

}  // namespace kvi
