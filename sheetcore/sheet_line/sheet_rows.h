// The lines of a cost sheet while a recalculation runs over them: both sheets' recalculations
// read and write the lines of an instance, and the list control changes a line by deleting it
// and inserting the new text at the same index, which moves every line behind it. The pass reads
// the rows from the list itself and keeps only the rows it changed; they reach the list when the
// pass writes them back, a few of them each where it stands, many of them as one rewrite from the
// first changed row, so that a pass that changes every line stays as cheap as one that changes a
// few.
#pragma once

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi {

// The rows of the cost sheet while it is recalculated. The pass reads and writes them here; a
// changed row reaches the list before an operation reads the list there, and at the end.
class BlattZeilen {
 public:
  explicit BlattZeilen(TListBox& liste) : liste_(liste), anzahl_(liste.GetCount()) {}

  int Anzahl() const { return anzahl_; }
  // Row `index` into `zeile` as ZeileLesen reads it (as changed, when the pass changed it);
  // false (unchanged) outside the sheet.
  bool Lesen(int index, KostenBlattZeile& zeile) const;
  // Replaces row `index` when `zeile` reads differently.
  void Schreiben(int index, const KostenBlattZeile& zeile);
  // Writes the changed rows into the list when one of them lies before row `bis`.
  void Abgleichen(int bis = INT_MAX);
  // The list, for the operations that read or change it; call Abgleichen first for the rows
  // they read.
  TListBox& Liste() { return liste_; }
  // After an operation on the list inserted a row at `index` (split of a position) or deleted
  // the row before `index` (merge): the changed rows here follow.
  void ListeGeaendert(int index);

 private:
  // Up to this many changed rows are replaced where they stand; more are written as one rewrite
  // of the list from the first of them (replacing one row moves every row behind it).
  static constexpr std::size_t kEinzelnErsetzt = 8;

  TListBox& liste_;
  using Aenderung = std::pair<int, std::string>;
  // The changed row `index`, or the place where it would stand in geaendert_.
  std::vector<Aenderung>::iterator Suchen(int index);
  std::vector<Aenderung>::const_iterator Suchen(int index) const;

  int anzahl_;                        // the rows of the sheet as the pass knows them
  std::vector<Aenderung> geaendert_;  // the changed rows as they now read, by their index
};

}  // namespace kvi
