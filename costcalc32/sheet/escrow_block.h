// The payouts of one escrow block of a notary sheet, as both sheets' masks read them: the block
// begins at the nearest escrow heading "_HEBE" or instance header at or above a line, and its
// payout lines "aHEBE" carry the fee charged on each payout and the payout in their text (a line
// marked '1' at 110, a reduced fee, has it on the row above).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi {

struct HebeBlock {
  double gebuehren = 0;   // the fees charged on the single payouts
  double auszahlung = 0;  // the total paid out, in DM where the DM columns are read
};

// The first line of the block that holds line `zeile`: the nearest "_INST" or "_HEBE" line at or
// above it, line 0 without one.
int HebeBlockAnfang(const TListBox& blatt, int zeile);
// The payout lines from `anfang` up to `bis` (exclusive): their fees, and their payouts as the
// text shows them before the currency text `waehrung` (with `dmSpalten` the DM amount at
// 130-145).
HebeBlock HebeBlockLesen(const TListBox& blatt, int anfang, int bis, std::string_view waehrung,
                         bool dmSpalten);

// The payouts whose total the summary rows of a block cover when they go in at the insertion
// point of the sheet (before the first row of the selected position, behind the last line
// without a selection): those of the block of the line above that point, from its start up to
// the point; so the recalculation, which totals a block's payouts up to its summary rows, comes
// to the same total. A selected heading of the next block puts the rows, and so the total, at
// the end of the block above it.
HebeBlock HebeBlockVorEinfuegepunkt(const TListBox& blatt, std::string_view waehrung,
                                    bool dmSpalten);

// The heading of escrow mass `masse` with the short code or kind `kurz`: true when the nearest
// "_HEBE" line at or above `zeile` (from the last line for -1), within the instance, names both
// (trailing blanks aside); the heading of an earlier instance does not count.
bool MasseKopfDa(const TListBox& blatt, int zeile, std::string_view masse, std::string_view kurz);

// A text of an entry mask extended by a total of a block: the amount `betrag` (as BetragsText
// writes it), a blank and the currency behind `text`, in place of a total in the same currency
// ("-", digits and thousands points, a comma and two digits, a blank and the currency) that a call
// before put at its end, so that the text carries one total, the latest, however often the mask
// asks for it.
std::string MitBlockSumme(std::string_view text, std::string_view betrag,
                          std::string_view waehrung);

// The escrow movement list of the escrow entry masks of both sheets: lines of up to 200
// characters, the day at 1-10, the amount (a text with a decimal comma) at 12-26, the movement's
// record number at 80-91.
constexpr std::size_t kBewegungsZeile = 200;
constexpr Spalte kBewegungDatum{1, 10};
constexpr Spalte kBewegungBetrag{12, 15};
constexpr Spalte kBewegungNummer{80, 12};

// Of the selected lines `auswahl` of an escrow movement list, those whose payout the sheet does
// not hold yet (taken once, sheetcore/sheet_line/taken_once.h); when none is new, the box that
// says so, and none. A selected movement without its record number (blank or 0) can be neither
// taken once nor marked billed: the call is refused with a box that names its day and amount,
// and the answer is none.
std::vector<int> NeueAuszahlungen(CKVI_Window* mask, const TListBox& blatt,
                                  const TListBox& bewegungen, const std::vector<int>& auswahl);

}  // namespace kvi
