// The lines of a cost sheet while a recalculation runs over them: both sheets' recalculations
// read and write every line of an instance, and the list control changes a line by deleting it
// and inserting the new text at the same index, which moves every line behind it. Working on
// a copy and writing the changes back as one rewrite from the first changed line keeps a pass
// that changes every line as cheap as one that changes a few.
#pragma once

#include <climits>
#include <string>
#include <vector>

#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi {

// The rows of the cost sheet while it is recalculated. The pass reads and writes them here; a
// changed row reaches the list before an operation reads the list there, and at the end.
class BlattZeilen {
 public:
  explicit BlattZeilen(TListBox& liste);

  int Anzahl() const { return static_cast<int>(zeilen_.size()); }
  // Row `index` into `zeile` as ZeileLesen reads it; false (unchanged) outside the sheet.
  bool Lesen(int index, KostenBlattZeile& zeile) const;
  // Replaces row `index` when `zeile` reads differently.
  void Schreiben(int index, const KostenBlattZeile& zeile);
  // Writes the changed rows into the list when one of them lies before row `bis`.
  void Abgleichen(int bis = INT_MAX);
  // The list, for the operations that read or change it; call Abgleichen first for the rows
  // they read.
  TListBox& Liste() { return liste_; }
  // After an operation on the list inserted a row at `index` (split of a position) or deleted
  // the row before `index` (merge): the rows here follow.
  void ListeGeaendert(int index);

 private:
  TListBox& liste_;
  std::vector<std::string> zeilen_;
  std::vector<char> geaendert_;  // 1: the row differs from the list
  int ersteAenderung_ = -1;      // first changed row, -1 when none
};

}  // namespace kvi
