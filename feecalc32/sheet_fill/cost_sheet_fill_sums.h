// Computed lines of the lawyer's cost sheet (sub-total, flat rates, VAT, end sum, grand total)
// and the totals of a sheet: what other billing functions use of them.
#pragma once

namespace kvi {

// Appends to the zero-terminated text in `line` (a buffer of at least 151 bytes) the template
// `vorlage` with its first "#1" replaced by `wert`, then pads the line with blanks up to column
// 149; the byte at column 150 is not written. A template without "#1" leaves the line untouched.
// Text that would reach beyond column 149 is cut there.
void PlatzhalterEinsetzen(char* line, const char* vorlage, const char* wert);

}  // namespace kvi
