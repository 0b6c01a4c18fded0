// The rows of a value determination on a notary sheet (KostO and GNotKG alike): the heading
// "QWERT" row 0 (its text begins "Wertermittlung"), its underline row 1, the numbered items from
// row 2 (the first row "n) " and the text, further rows of an item blank at column 0, the value
// on the item's last row), the sum underline (dashes from column 30) and the sum "qWERT"; row
// numbers in columns 80-81. And the removal of a position from a notary sheet, which both sheets'
// builders do alike.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi {

// True for the sum underline: '-' at column 32.
bool IstSummenStrich(const KostenBlattZeile& zeile);
// True for a row of an item.
bool IstPostenZeile(const KostenBlattZeile& zeile);
// True for a further row of an item: blank at column 0.
bool IstFortsetzung(const KostenBlattZeile& zeile);
// The first and the last row of the item that holds line `zeile` (at most three rows).
struct PostenBereich {
  int erste;
  int letzte;
};
PostenBereich PostenZeilen(const TListBox& liste, int zeile);
// The heading of the value determination that holds line `zeile`: the nearest row 0 above it
// within the block, else the line its row number points to (not below 0).
int WertermittlungKopf(const TListBox& liste, int zeile);

// True when line `w` belongs to a value determination: its heading, underline, an item, the sum
// underline or the sum ("QWERT", "qWERT").
bool InWertermittlung(const TListBox& liste, int w);
// Where a new item goes for the selected line `w`. Inside the block (`imBlock`, or a selected line
// of a value determination, InWertermittlung: an item never goes outside the block it is given
// in) before the item that holds it (behind the underline for a selected heading or underline,
// before the sum underline where that or the sum is selected); otherwise before the position of
// the selected line.
int PostenEinfuegepunkt(const TListBox& liste, int w, bool imBlock);

// "Change the value" works on the line it is meant for, else it is refused with a message that
// names the selected line (caption "Fehler"), before anything changes: the replacement of a value
// line needs a selected value line ("_WERT"), never a fee, a text or a sum; the new value of an
// item needs a selected row of an item. True when line `w` is such a line.
bool WertZeileGewaehlt(CKVI_Window* mask, const TListBox& liste, int w);
bool PostenGewaehlt(CKVI_Window* mask, const TListBox& liste, int w);

// An item's text is read with up to 120 characters, as the entry field lays it out in rows of
// 50.
constexpr int kPostenText = 121;
// The text of item `nummer` in the rows of the sheet (at most three, the text from column
// digits + 2 to column 31): each row of 50 of the entry field (trailing blanks removed, empty
// rows at the end left out) is one row of the sheet, or, where it is longer than a row holds,
// wrapped at a blank (hard where a word is longer than a row); nothing of the text is left out.
// A text that needs more than three rows is refused with a message that says how much a row
// holds (caption "Fehler"), and the answer is empty.
std::optional<std::vector<std::string>> PostenTexte(CKVI_Window* mask, const std::string& text,
                                                    int32_t nummer);
// The rows of item `nummer` with its text rows `texte`: "n) " before the first, every row's text
// at the same indentation, the code `kennung` at 75 and the rows from `ersteZeile` on at 80-81;
// `wertSetzen` writes the value into the last row.
std::vector<KostenBlattZeile> PostenZeilenBilden(
    int32_t nummer, const std::vector<std::string>& texte, int ersteZeile, ZeilenKennung kennung,
    const std::function<void(KostenBlattZeile&)>& wertSetzen);

// Removes the position that holds the selected line of a notary sheet: from its first row
// through the rows that follow it (row number not 0). An item of a value determination goes with
// its further rows (never a line of another item), and the block is renumbered and summed again
// from its heading (WertermittlungSummieren, with the DM sums when `mitDM`). With `mwstImFeld` a
// removed sub-total takes the VAT line directly under it; `mwstEntfernt` is called when a VAT
// line goes (the mask then lets the VAT be typed again). Lines that hold the sheet together (the
// empty line, the instance header, the end sum and its underlines, a heading of a value
// determination with its underline, the sum and its underline) are refused with 21005 and
// nothing changes: the answer is then empty, as it is without a selected line. Otherwise the index
// of the line now at the place of the position (the sum line of a renumbered block).
std::optional<int> PositionAusBlattEntfernen(CKVI_Window* mask, const TFELDINFO* feld,
                                             TListBox& liste, bool mwstImFeld, bool mitDM,
                                             const std::function<void()>& mwstEntfernt);

}  // namespace kvi
