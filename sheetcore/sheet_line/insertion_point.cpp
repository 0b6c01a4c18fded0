/*
 * Reads the selection and its row number within its position, then inserts rows before a given
 * line and derives the selection's new index from the number inserted.
 */
#include "sheetcore/sheet_line/insertion_point.h"

namespace kvi {

int ZeilenNummerInPosition(const KostenBlattZeile& zeile) {
  const char art = zeile.Kennung()[0];
  const bool wertermittlung = art == 'Q' || art == 'q';
  return static_cast<int>(
      AnzahlLesen(zeile.Feld({kSpalteZeilenNummer.start, wertermittlung ? 2 : 1}),
                  "Die Zeilennummer der Position")
          .Wert());
}

Einfuegepunkt EinfuegepunktLesen(const TListBox& blatt) {
  Einfuegepunkt p;
  p.S = blatt.GetSelIndex();
  KostenBlattZeile zeile;
  if (ZeileLesen(blatt, p.S, zeile)) p.R = ZeilenNummerInPosition(zeile);
  // A row number larger than the index would put the rows before the list.
  if (p.S < 0 || p.R < 0 || p.R > p.S) p.R = 0;
  return p;
}

void ZeilenEinfuegen::Einfuegen(const KostenBlattZeile& zeile) {
  // The count moves the target down, so rows keep call order: with vor_ 3 they land at 3, 4, 5.
  blatt_.InsertString(zeile.c_str(), vor_ < 0 ? -1 : vor_ + anzahl_);
  ++anzahl_;
}

int ZeilenEinfuegen::SelektionDanach(int S) const {
  return S < 0 ? blatt_.GetCount() - 1 : S + anzahl_;
}

}  // namespace kvi
