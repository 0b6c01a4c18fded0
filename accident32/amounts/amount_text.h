// The amount texts without thousands points of the accident library and the cent rounding of
// its interest parts. The export DoubleToStringOhnePunkt is a thin wrapper of
// BetragOhnePunkt, so that the library's own callers reach its own routine also where the host
// has loaded the enforcement library, which exports the same name with another threshold.
#pragma once

namespace kvi::unfall {

// The amount text of `value`: exactly `width` characters and a NUL (`text` holds at least
// width + 1 bytes), right-aligned, blank-filled, with a decimal comma. A value below 1000 (zero
// and negative values included) is the office core's DoubleToString text, thousands points and
// all ("-2.500,00"); a value of 1000 or more is printed with "%.*lf" and has none ("1234,50";
// with 0 decimals no comma). False, with `text` untouched, when the text is wider than `width`
// or the value is no number.
bool BetragOhnePunkt(char* text, int width, double value, int decimals);

// The common AbrundDouble (sheetcore/money/amount_text.h): the amount brought to cents once, half
// away from zero, on its decimal value; a negative amount as its absolute value.
double Abrunden(double value);

}  // namespace kvi::unfall
