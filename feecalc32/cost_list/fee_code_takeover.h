// Taking fee codes of the fee catalogue into the lawyer's cost sheet (mode 8 of
// KaViKorKostenListeFuellen): every picked code becomes the catalogue text in rows of 50
// characters and a fee row priced from the instance's value with the code's rate and limits,
// followed where due by the difference fee (§ 32 II BRAGO) and the increase for several clients
// (§ 6 BRAGO); some take-over kinds add a value row, a flat amount or an hourly amount. The
// rows go before the selected position, and the instance is recalculated behind them.
#pragma once

#include "common/mask_function.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"

class CKVI_Window;
class TListBox;
struct GebuehrPosition;

namespace kvi {

// Mode 8 of KaViKorKostenListeFuellen (cost_list/modes.cpp): the picked fee codes taken into the
// sheet. Returns 0, or -1000 after an error message.
int GebuehrenUebernehmen(CKVI_Window* mask, const Args& args);

// The increase row(s) for several clients of the fee row just before `einfuegen` - `versatz`:
// "2 * 3/10 Erhöhungsgebühr gem. § 6 BRAGO von 10/10", split onto a text row when the rate
// does not fit. `zeile` is the caller's work line, `art` the fee kind. The rows go
// to `einfuegen` - `versatz` and behind it, numbered from `textZeile` + 1. Returns the number
// of rows inserted (1 or 2).
int ErhoehungsZeileBilden(CKVI_Window* mask, TListBox& liste, int einfuegen, int textZeile,
                          int versatz, KostenBlattZeile& zeile, GebuehrArt art,
                          GebuehrPosition& position, const char* waehrung);

// The difference fee rows (§ 32 II BRAGO) of that fee row: the rate text, the value and the
// fee, and with several clients the increase of the difference fee. Returns the number of rows
// inserted (2, 3 or 4).
int DifferenzZeileBilden(CKVI_Window* mask, TListBox& liste, int einfuegen, int textZeile,
                         int versatz, int diffSatz, int diffNenner, KostenBlattZeile& zeile,
                         GebuehrArt art, GebuehrPosition& position, const char* waehrung);

}  // namespace kvi
