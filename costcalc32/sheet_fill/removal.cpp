// Removing the selected position of a KostO cost sheet: its rows, the VAT line under a removed
// sub-total, an item of a value determination with the renumbering and the new sum of the block.
#include <algorithm>
#include <optional>
#include <string>

#include "costcalc32/sheet/value_determination.h"
#include "costcalc32/sheet_fill/sheet_fill.h"
#include "sheetcore/sheet_line/insertion_point.h"

namespace kvi::kosto_fuellen {

// Sub-function 5: removes the position that holds the selected line of the calling mask's sheet,
// from its first row through the rows that follow it (row number not 0). An item of a value
// determination goes with its further rows, and the block is renumbered and summed again. Where
// the mask keeps its VAT in a field (item 6 "0"), a removed sub-total takes the VAT line directly
// under it, and removing a VAT line enables the VAT field and disables the fields of items 10 to
// 11. Protected lines are refused (21005) and nothing changes. When lines follow, the closing
// recalculation runs; with item 6 "0" the changed flag is set, also where none follow; the line
// at the place of the removed position is selected. Without a selected line there is nothing to
// remove: the call is refused and says so (it answered as done having done nothing).
// Items (E): 1 sheet field, 2 VAT rate, 3 region text, 4 table version, 5 region percentage, 6
// "0" where the mask keeps its VAT in a field (literal), 7 sheet currency, 8 changed flag, 9 the
// VAT field enabled, 10 and 11 the first and last field disabled when a VAT line goes.
int PositionEntfernen(const Aufruf& a) {
  FieldInfo blatt(a.Maske(), kE, a.Feld(1));
  TListBox* liste = blatt.List();
  if (!liste) return kDone;
  if (liste->GetSelIndex() < 0)
    return Verweigern(a.Maske(), kKeinePositionGewaehlt, kFailed, "Fehler");
  const bool mwstImFeld = a.Literal(6) == "0";
  const std::optional<int> w =
      PositionAusBlattEntfernen(a.Maske(), blatt.Info(), *liste, mwstImFeld,
                                MitDMKopie(a.Text(7, kE, 4), a.Text(4, kE, 4)), [&] {
                                  a.Sperren(9, 9, 1);
                                  a.Sperren(10, 11, 0);
                                });
  if (!w) return kDone;
  std::optional<Posten> geaendert;
  if (mwstImFeld) geaendert = Posten{8, kE};
  Nachrechnen(a, blatt, std::min(*w, liste->GetCount() - 1),
              {{2, kE}, {3, kE}, {5, kE}, {4, kE}, {7, kE}, geaendert});
  return kDone;
}

}  // namespace kvi::kosto_fuellen
