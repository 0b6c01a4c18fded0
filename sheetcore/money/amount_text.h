// The pieces of the amount texts without thousands points that the enforcement and the accident
// library share: the layout of a printed number in a fixed field and the cent rounding through
// such a text. Each library exports its own DoubleToStringOhnePunkt (their thresholds for the
// office core's text differ) and rounds through it.
#pragma once

namespace kvi {

// An amount-text routine: the text of `value` in exactly `width` characters and a NUL, or false
// with `text` untouched.
using BetragText = bool (*)(char* text, int width, double value, int decimals);

// The value as "%.*lf" prints it with `decimals` decimals, placed right-aligned into `width`
// blanks with `separator` (0: none) between whole part and decimals (no separator where there
// are no decimals), copied with its NUL into `text` (width + 1 bytes). False, with `text`
// untouched, when the printed number is wider than `width` or the value is no number.
bool EigenesBetragLayout(char* text, int width, double value, int decimals, char separator);

// The amount brought to cents through its three-decimal text, as `betragText` writes it into 20
// characters: the text cut after the second decimal, and one cent more when the cut decimal is
// 5 to 9. A negative amount is rounded as its absolute value and keeps its sign (-1.235 gives
// -1.24). A value too large for the text (10^16 and more, which has no cents) and a value that
// is no number come back unchanged.
double AbrundDouble(double value, BetragText betragText);

}  // namespace kvi
