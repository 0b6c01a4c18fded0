// The rebuild of an instance before fee codes are taken over with the flag "V" (the fee lists
// of the BRAGO and RVG entry masks): the new codes replace what the instance holds up to its
// VAT row. Flat fees (kind B) replace its flat-fee rows; value and part-value lines (kinds H
// and P) replace its fees with their text, increase and difference rows and its value rows,
// while an individual position keeps a value row of its own amount above its first row.
#pragma once

#include <functional>

#include "sheetcore/sheet_line/cost_sheet_line.h"

class TListBox;

namespace kvi {

// Makes the value row of an individual position whose amount (columns 105-119 of its first
// row) is `betrag`, when no value row was removed before it that could serve as the model
// (kind H keeps the last value row removed; its value becomes the amount). False: no row.
using WertZeileOhneVorlage = std::function<bool(double betrag, KostenBlattZeile& zeile)>;

// Where the new rows go after the rebuild: behind the instance header (or at its first row when
// it has none); for kind P behind the last flat fee of the instance when it has one.
struct Neuaufbau {
  int einfuegen;
  bool hinterPauschale;
};

// Rebuilds the instance that holds row `zeile` for the kind `art` ('B', 'H' or 'P').
Neuaufbau InstanzNeuAufbauen(CKVI_Window* mask, TListBox& liste, int zeile, char art,
                             const WertZeileOhneVorlage& ohneVorlage);

}  // namespace kvi
