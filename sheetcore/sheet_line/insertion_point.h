// Where a sheet filling puts new lines: before the first row of the position that holds the
// selected line, one below the other, so that the selection afterwards stays on the line it was
// on, now further down. Both sheets fill their lists this way.
#pragma once

#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi {

// The row number of a line within its position: column 80 read as a decimal integer, columns
// 80-81 for the rows of a value determination (codes beginning 'Q' or 'q').
int ZeilenNummerInPosition(const KostenBlattZeile& zeile);

// Where new rows go: S the selected line, R its row number (0 without a selection, and where the
// row number is larger than the index, which would put the rows before the list).
struct Einfuegepunkt {
  int S = -1;
  int R = 0;
};
Einfuegepunkt EinfuegepunktLesen(const TListBox& blatt);

// The refusal of a removal of the selected position when no line of the sheet is selected, on
// both sheets.
inline constexpr const char* kKeinePositionGewaehlt =
    "Im Kostenblatt ist keine Zeile gewählt, deren Position entfernt wird. Es wurde nichts "
    "geändert.";

// Inserts rows one after the other before line `vor`. Without a selected line (`vor` below 0)
// the rows are appended at the end of the list, in their order.
class ZeilenEinfuegen {
 public:
  ZeilenEinfuegen(TListBox& blatt, int vor) : blatt_(blatt), vor_(vor) {}
  void Einfuegen(const KostenBlattZeile& zeile);
  int Anzahl() const { return anzahl_; }
  // The index of the selected line `S` after the rows went in: S + the rows inserted; the last
  // line of the list when nothing was selected.
  int SelektionDanach(int S) const;

 private:
  TListBox& blatt_;
  int vor_;
  int anzahl_ = 0;
};

}  // namespace kvi
