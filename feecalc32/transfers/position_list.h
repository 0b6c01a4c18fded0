// The positions of a lawyer's invoice as the AnwVS clearing house takes them (the
// AnwVSPositionsliste): the last field of the transfer file's data line, built from the cost
// sheet of the billing mask.
//
// A position is one row whose line code does not begin with an upper-case letter, together with
// the rows above it that its row digit (column 80) counts. Each position is written as
//   kind '|' number '|' text '|' text '|' text '|' ... amount
// followed by the byte 0x86; the kind ("TX", "GB", "AS", "AF", "ZW", "ES", "LZ") and the number
// (VV number, date, or empty) follow from the line code, every position has at least three text
// fields, and the amount is the row's amount text without its leading blanks (nothing for a row
// without amount). The list closes with a text position naming the service period.
#pragma once

#include <string>
#include <string_view>

#include "maskfield32/maskfield32.h"

// The byte that closes each position of the list.
constexpr char kAnwVSPositionsEnde = '\x86';

// With kind "V": whether `other` occurs in `text`. With any other kind (callers pass "D"): the
// first date dd.mm.yyyy in `text`, written as dd.mm.yy with a closing zero into `other` (9 bytes
// at least). The search looks at windows of ten characters that begin two characters before a
// point; after a failed window it looks for the next point only from ten characters after the
// window's start, so a date whose first point lies inside a failed window is not found.
bool DatumInTextSuchen(const char* text, const char* kind, char* other);

// The position list of the cost sheet that `list` (the field information of the cost-sheet list)
// holds, with the service period from `start` to `end` (dd.mm.yyyy) in its closing position;
// `out` gets the list. False when the working storage is not available: `out` is then as it was.
// Texts taken from the sheet have TAB, CR, LF, '|' and 0x86 written as blanks, so that no text
// can split a position or a field of the file.
bool AnwVSPositionenBilden(const TFELDINFO* list, std::string& out, std::string_view start,
                           std::string_view end);

namespace kvi::anwvs {

// The two searches of DatumInTextSuchen: whether `nummer` occurs in `text`, and the first date
// dd.mm.yyyy of `text` as dd.mm.yy ("" when there is none).
bool TextEnthaelt(std::string_view text, std::string_view nummer);
std::string DatumImText(std::string_view text);

}  // namespace kvi::anwvs
