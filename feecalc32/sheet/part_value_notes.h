// The citation of the part-value limit in the text of a cost-sheet row.
//
// When § 13 III BRAGO or § 15 III RVG (fees on parts of the matter value may together not exceed
// one fee on the summed value at the highest rate) has lowered a fee or cut an increase during
// the recalculation of an instance, the row text cites the limit:
//   BRAGO fee row:     ", 13 III BRAGO" in place of " BRAGO"
//   RVG fee row:       "§§ 13, 15 III RVG" in place of "§ 13 RVG"
//   RVG increase row:  "§§ 7, 15 III RVG" in place of "§ 7 RVG"
// Column 99 of the row holds '1' while the citation stands. When the longer citation does not
// fit into the 50 text columns, the position is split into two rows (the first row keeps the
// text and loses its amount, the second row carries the citation and the amount); taking the
// citation back merges the two rows again. The further rows of the position behind the fee row
// (its increase and difference rows) keep their numbers in step: a split moves them one down, a
// merge one up. Taking the BRAGO citation back restores " BRAGO" over ", 13 III BRAGO" (as the
// recalculation writes it) and over ",13 III BRAGO" (as the entry of a catalogue fee writes it).
//
// Both operations work on the row in hand (a cost-sheet line) at list index
// `index`. They rewrite, insert or delete the neighbouring rows of the list themselves; the row
// in hand is written back by the caller at `index`, as every row the recalculation rewrites.
// `index` and `instanceEnd` (the list index of the instance's end sum) come back as the edits
// leave them.
#pragma once

#include "sheetcore/sheet_line/cost_sheet_line.h"

enum class TeilwertVermerkArt {
  BragoGebuehr,  // fee row of a BRAGO kind, " BRAGO"
  RvgGebuehr,    // RVG fee row, "§ 13 RVG"
  RvgErhoehung,  // RVG increase row, "§ 7 RVG"
};

// Adds the citation to the row (when it holds the cited word and not yet the citation).
// Returns 0, or -1000 after message 14232 when a working row can not be allocated.
int TeilwertVermerkSetzen(CKVI_Window* mask, TListBox* list, kvi::KostenBlattZeile& row, int& index,
                          int& instanceEnd, TeilwertVermerkArt art, const char* currency);

// Takes the citation back (when the row holds it) and merges a split position again.
// Returns 0, or -1000 after message 14232 when a working row can not be allocated.
int TeilwertVermerkEntfernen(CKVI_Window* mask, TListBox* list, kvi::KostenBlattZeile& row,
                             int& index, int& instanceEnd, TeilwertVermerkArt art,
                             const char* currency);
