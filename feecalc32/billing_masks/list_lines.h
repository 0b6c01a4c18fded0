// Lines of the billing masks' lists, read and written by column: participant lines, party lines,
// code lists. Unlike cost-sheet lines they have no fixed length, so every read stops where the
// line ends and every write first fills the line with blanks up to the column it writes.
#pragma once

#include <string>
#include <string_view>

#include "owl/owl.h"
#include "sheetcore/cost_sheet_line.h"

namespace kvi::abrechnung {

// Line `index` of the list; "" outside the list.
std::string Zeile(const TListBox& liste, int index);

// The characters of a column span, as far as the line has them.
std::string Spalten(const std::string& zeile, Spalte spalte);

// The number at the start of a column span (leading blanks allowed), 0 for none.
long SpaltenZahl(const std::string& zeile, Spalte spalte);

// Writes `text` at the start of the span and blanks behind it up to the span's end; a text
// longer than the span is cut. A shorter line is first filled with blanks.
void SpalteSetzen(std::string& zeile, Spalte spalte, std::string_view text);

// Replaces line `index`: the old line is deleted and the new one inserted at the same index.
void ZeileErsetzen(TListBox& liste, int index, const std::string& zeile);

// Two texts agree in their first `n` characters, the way the masks compare codes: a text that
// ends earlier agrees only with a text that ends at the same place.
bool GleicherAnfang(const std::string& a, const std::string& b, std::size_t n);

}  // namespace kvi::abrechnung
