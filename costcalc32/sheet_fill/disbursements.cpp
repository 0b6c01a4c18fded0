// Disbursement positions put into the notary's KostO cost sheet from an entry mask: outlays,
// court costs and money of third parties with the share of one participant, copies, absence
// money with the deduction of half of it, and the total rows of a collection block.
#include <optional>
#include <vector>

#include "common/gate.h"
#include "costcalc32/sheet/notary_columns.h"
#include "costcalc32/sheet/notary_line.h"
#include "costcalc32/sheet/position_lines.h"
#include "costcalc32/sheet_fill/sheet_fill.h"

namespace kvi::kosto_fuellen {

// Sub-function 1: a disbursement or deduction of up to three text rows put into the cost mask's
// sheet at the insertion point, the last row with the amount (negative for a code beginning with
// 'S'). Court costs and money of third parties take the share of one participant from the share
// table of the cost mask, keyed by the amount in cents ('P' and the key on every row); copies
// carry their number on every row; the total rows of a collection block carry the flag character
// at 81; absence money may bring a deduction line of half the amount. Ends with the closing
// recalculation.
// Items: 1 sheet field (cost mask), 2 to 4 row texts (E, up to 50 characters each), 5 amount (E),
// 6 VAT rate, 7 region text, 8 table version (K), 9 line code (literal: "AGERI", "AFREM",
// "ACOPY", "SHEBE", "aABWE", ...), 10 region percentage, 11 sheet currency (K), 12 changed flag
// (E); 13 by the code: "SHEBE" the flag character (E), "ACOPY" the number of copies (E),
// "AGERI"/"AFREM" the rows of the share table (K), "aABWE" '1' for the deduction line (E; may be
// absent); 14 "AGERI"/"AFREM" the share table (K), "aABWE" the text of the deduction line (E);
// 15 the participant's column of the share table (K, 0 the first share); 16 the share list of
// the entry mask, one line a participant (E).
int AuslagenPosition(const Aufruf& a) {
  FieldInfo blatt(a.Maske(), kK, a.Feld(1));
  TListBox* liste = blatt.List();
  if (!liste) return kDone;
  const std::optional<Auslage> auslage = AuslageLesen(a, {9, 11, kK, kK, false});
  if (!auslage) return kDone;
  Einwand fehler;
  const std::vector<KostenBlattZeile> zeilen = AuslagenZeilen(*auslage, fehler);
  if (fehler) return AblehnungMelden(a.Maske(), *fehler);
  const int aktuell = AmEinfuegepunktEinfuegen(*liste, zeilen);
  Nachrechnen(a, blatt, aktuell, {{6, kK}, {7, kK}, {10, kK}, {8, kK}, {11, kK}, Posten{12, kE}});
  return kDone;
}

}  // namespace kvi::kosto_fuellen
