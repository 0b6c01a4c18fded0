// The pieces of the amount texts without thousands points that the enforcement and the accident
// library share: the layout of a printed number in a fixed field and the cent rounding of both.
// Each library exports its own DoubleToStringOhnePunkt (their thresholds for the office core's
// text differ).
#pragma once

namespace kvi {

// The value as "%.*lf" prints it with `decimals` decimals, placed right-aligned into `width`
// blanks with `separator` (0: none) between whole part and decimals (no separator where there
// are no decimals), copied with its NUL into `text` (width + 1 bytes). False, with `text`
// untouched, when the printed number is wider than `width` or the value is no number.
bool EigenesBetragLayout(char* text, int width, double value, int decimals, char separator);

// The amount brought to cents once, half away from zero, on its decimal value (RoundCents): a
// negative amount is rounded as its absolute value and keeps its sign (-1.235 gives -1.24), and
// 44.48456 gives 44.48, not 44.49 as a rounding through the three-decimal text first would. A
// value too large to have cents and a value that is no number come back unchanged. Both
// libraries' AbrundDouble are this one rounding.
double AbrundDouble(double value);

}  // namespace kvi
