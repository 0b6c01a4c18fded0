// Argument strings, number texts and blank handling of the office core library.
#pragma once

extern "C" {

// Item `index` (from 0) of `text`, items separated by `separator`; a null pointer when the text
// has fewer items. The returned text belongs to the library and stays valid for the next 15
// calls; callers convert or copy it at once and never free it.
char* ARGV(const char* text, int index, char separator);

// The value with a decimal comma, `decimals` decimals (the last rounded half away from zero) and
// a '.' between every three digits of the whole part, right-aligned in `width` characters. A
// text longer than `width` is written whole. `buffer` must hold max(width, text length) + 1.
// The rounding works on the shortest decimal form of the double, the value a user sees: 2.675
// gives "2,68" at 2 decimals. A value that rounds to 0 has no minus. NaN and infinity, which no
// amount can be, give a field of '*' that StringToDouble refuses.
char* DoubleToString(char* buffer, int width, double value, int decimals);

// The value of a number text with decimal comma; leading and trailing blanks and '.' thousands
// separators are allowed, a blank text is 0. Returns 0, or 1 when the text is no number
// (`*value` is then 0). Points before the comma must stand every three digits ("1.23,00" is no
// number). A text without comma whose points do not stand so has a decimal point ("12.50" is
// 12.5, "1.234" is 1234).
int StringToDouble(double* value, const char* text);

// The integer right-aligned in `width` characters (written whole when longer).
char* LongToString(char* buffer, int width, long value);

// Removes trailing blanks in place (the form of the fee and cost-sheet functions).
char* Strip(char* text);
// Removes leading and trailing blanks in place (the form of the billing and notary functions).
char* StripBoth(char* text);
// Removes every occurrence of `character` in place.
char* DelBlanks(char* text, char character);
}

#include <string>

namespace kvi {

// A value rounded half away from zero at `decimals` decimals on its shortest decimal form (the
// number as a user sees it, so 2.675 rounds to 2.68): the digits of the whole part and exactly
// `decimals` digits of the fraction, and whether a minus is shown (never for a rounded zero).
struct DecimalDigits {
  bool negative = false;
  std::string whole;
  std::string fraction;
};
DecimalDigits RoundedDigits(double value, int decimals);

// The same rounding as a double: the figure DoubleToString shows, read back.
double RoundDecimal(double value, int decimals);

// The system's cent rounding of amounts (the fee library's Runden, time billing's TBRunden and
// every other cent rounding of the libraries): the amount rounded once, half away from zero, on
// its shortest decimal form, so a figure and the text DoubleToString shows for it never differ
// by a cent: 42.50 x 0.19 = 8.075 gives 8.08, 1.005 gives 1.01, 44.48456 gives 44.48, -0.125
// gives -0.13.
double RoundCents(double amount);

// The text that DoubleToString writes, as a string of any length: every caller of the system
// formats amounts through this, so that no figure can overrun a buffer.
std::string DoubleText(double value, int width, int decimals);

// The value as "%.<decimals>f" writes it (decimal point, no separators), of any length: the
// texts of database fields and of rounding through a text.
std::string FixedText(double value, int decimals);

}  // namespace kvi
