// Amount texts without thousands points and the cent rounding through such a text: the forms,
// the list and attachment files and the claim texts of the dunning side place amounts into fixed
// columns with them, and every interest part is brought to cents by AbrundDouble.
//
// The exports (DoubleToStringOhnePunkt, DoubleToStringOhnePunktAuswert, AbrundDouble) are thin
// wrappers of these functions, so that the library's own callers reach its own routines also
// where the host has loaded another library that exports the same names.
#pragma once

namespace kvi::zv {

// The amount text of `value`: exactly `width` characters and a NUL (`text` holds at least
// width + 1 bytes), blanks on the left, a leading "-" for a negative value, a decimal comma and
// `decimals` decimals, no thousands points. A value strictly between 0 and 1000 is written by the
// office core's DoubleToString (its rounding, without the thousands point that a value rounding
// up to 1000 would get); every other value as "%.*lf" prints it. False, with `text` untouched,
// when the printed number is wider than `width` or is no number.
bool BetragOhnePunkt(char* text, int width, double value, int decimals);

// As BetragOhnePunkt, always in the "%.*lf" form: a negative value is first multiplied by
// `factor` (-1 prints its absolute value, 1 keeps the sign), and the first character of
// `separator` chooses the decimal separator: 'P' a point, 'K' a comma, any other none at all.
bool BetragOhnePunktAuswert(char* text, int width, double value, int decimals,
                            const char* separator, int factor);

// The amount brought to cents once, half away from zero, on its decimal value (the common
// AbrundDouble of sheetcore/money/amount_text.h): 44.48456 gives 44.48, 1234.3449 1234.34. A
// negative amount is rounded as its absolute value and keeps its sign (-1.235 gives -1.24). A
// value too large to have cents and a value that is no number come back unchanged.
double Abrunden(double value);

}  // namespace kvi::zv
