// KaViKosKostenBlattFuellen: filling the notary's KostO cost sheet, the rules that all its
// sub-functions share, and the sub-functions by the part of the sheet they fill.
//
// The sheet is the list of the cost-sheet field of the cost mask, one 150-character line a
// string. Item 0 of the arguments is the sub-function (a 16-bit word), item 1 the field number
// of the sheet; the other items are field numbers of the calling mask or of the cost mask (a
// field item of the cost mask is read at level -1 from an entry mask the cost mask opened) and
// literals (line codes, markers). Sub-functions that the cost mask calls itself work on the
// sheet of the calling mask; those that its entry masks call, on the sheet of the cost mask.
// A sub-function whose sheet field does not exist does nothing and returns 0.
//
// Lines that go in before the selection go before the first row of the position the selected
// line belongs to, one below the other (sheetcore/insertion_point.h); the selected line, moved
// down by the lines inserted, is the current index. A sub-function that inserts or removes
// lines ends with the closing recalculation.
//
// Two objects that the cost mask carries in integer fields from one call to the next, as sized
// handles whose every index is checked: the `SatzNrListe`, the record numbers of the postings,
// escrow movements and taxable disbursements already taken into the sheet, with its count in
// another field (common/record_numbers.h: adding stores a new list and releases the old one),
// and the `AnteilTabelle`, the shares of the participants by key, with its row count in another
// field (common/share_table.h).
#pragma once

#include <optional>

#include "common/call.h"
#include "common/frame.h"

namespace kvi::kosto_fuellen {

constexpr int kE = 0;   // the calling mask
constexpr int kK = -1;  // the cost mask that opened it

// The cost mask of a call from an entry mask: the owner of the messages of the sub-functions
// that work on its sheet for the entry mask (9, 10, 11).
CKVI_Window* KostenMaske(const Aufruf& a);

// The items of the closing recalculation of a sub-function.
struct NachrechnenPosten {
  Posten mwst;                      // VAT rate (double)
  Posten region;                    // region text (5 characters)
  Posten prozent;                   // region percentage (double)
  Posten tabelle;                   // table version "ALT", "NEU" or "EUR" (4 characters)
  Posten waehrung;                  // sheet currency "DM" or "EUR" (4 characters)
  std::optional<Posten> geaendert;  // integer field that learns of the change, where there is one
};

// The closing recalculation: when lines follow the current index, the instance that holds it is
// recalculated (KostenBlattRechnen) with the VAT rate, the regional factor (the region
// percentage / 100 for a region text beginning with 'O', 90 % without a percentage above
// 0.001; else 1.0), the table and the currency of the items, and the changed flag becomes 1.
// Then the current index is selected.
void Nachrechnen(const Aufruf& a, const FieldInfo& blatt, int aktuell, const NachrechnenPosten& p);

// The sub-functions (text_lines.cpp): 0 an empty line, 4 the question for a marked fee above
// the selection, 10 a text line.
int LeereZeile(const Aufruf& a);
int MarkierteGebuehrOben(const Aufruf& a);
int TextZeile(const Aufruf& a);

}  // namespace kvi::kosto_fuellen
