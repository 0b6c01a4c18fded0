// Argument strings, number texts and blank handling.
//
// Amounts are shown the German way: decimal comma, '.' between every three digits of the whole
// part ("-1.234,50"). The last decimal is rounded half away from zero on the decimal value that
// a user sees for the double (its shortest exact-reading decimal form), so 0.125 gives "0,13"
// and 2.675 gives "2,68" although both lie a hair below the half in binary.
#include "officecore3/texts.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// ARGV hands out texts that stay valid for the next 15 calls: a ring of 16 buffers.
constexpr std::size_t kArgvRing = 16;

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// Writes `text` right-aligned in `width` characters (whole when longer) into `buffer`.
char* WriteRightAligned(char* buffer, int width, std::string_view text) {
  std::size_t pad = width > 0 && static_cast<std::size_t>(width) > text.size()
                        ? static_cast<std::size_t>(width) - text.size()
                        : 0;
  std::memset(buffer, ' ', pad);
  std::memcpy(buffer + pad, text.data(), text.size());
  buffer[pad + text.size()] = '\0';
  return buffer;
}

// Adds one unit to the last digit of a digit string; returns true when the carry runs out of
// the front ("999" becomes "000" and true).
bool IncrementDigits(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  return true;
}

// The German text of a finite value with `decimals` decimals, rounded half away from zero.
std::string GermanNumber(double value, int decimals) {
  kvi::DecimalDigits digits = kvi::RoundedDigits(value, decimals);
  std::string text;
  if (digits.negative) text += '-';  // -0.001 at 2 decimals is "0,00", not "-0,00"
  for (std::size_t i = 0; i < digits.whole.size(); ++i) {
    if (i > 0 && (digits.whole.size() - i) % 3 == 0) text += '.';
    text += digits.whole[i];
  }
  if (decimals > 0) text += ',' + digits.fraction;
  return text;
}

bool AllDigits(std::string_view s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// True when `whole` is digits grouped by '.' as DoubleToString writes them: a first group of one
// to three digits, then groups of exactly three ("1.234.567").
bool IsGroupedWhole(std::string_view whole) {
  std::size_t dot = whole.find('.');
  if (dot == 0 || dot > 3 || !AllDigits(whole.substr(0, dot))) return false;
  while (dot != std::string_view::npos) {
    std::size_t next = whole.find('.', dot + 1);
    std::string_view group = whole.substr(
        dot + 1, next == std::string_view::npos ? std::string_view::npos : next - dot - 1);
    if (group.size() != 3 || !AllDigits(group)) return false;
    dot = next;
  }
  return true;
}

// Reads the body of a number text (no sign, no outer blanks) into `out` as "digits.digits".
// With a comma, the comma is the decimal separator and points before it must be thousands
// separators. Without a comma, points in thousands pattern are separators ("1.234" is 1234, as
// a German reader takes it); otherwise a single point is a decimal point ("12.50").
bool NormalizeNumber(std::string_view body, std::string& out) {
  std::size_t comma = body.find(',');
  std::string_view whole = body.substr(0, comma);
  std::string_view fraction =
      comma == std::string_view::npos ? std::string_view{} : body.substr(comma + 1);
  if (comma == std::string_view::npos && whole.find('.') != std::string_view::npos &&
      !IsGroupedWhole(whole)) {
    std::size_t point = whole.find('.');
    if (whole.find('.', point + 1) != std::string_view::npos) return false;
    fraction = whole.substr(point + 1);
    whole = whole.substr(0, point);
  }
  if (whole.find('.') != std::string_view::npos) {
    if (!IsGroupedWhole(whole)) return false;
  } else if (!AllDigits(whole)) {
    return false;
  }
  if (!AllDigits(fraction) || (whole.empty() && fraction.empty())) return false;
  for (char c : whole)
    if (c != '.') out += c;
  if (out.empty()) out = "0";
  if (!fraction.empty()) out += '.' + std::string(fraction);
  return true;
}

}  // namespace

namespace kvi {

DecimalDigits RoundedDigits(double value, int decimals) {
  const std::size_t places = static_cast<std::size_t>(decimals > 0 ? decimals : 0);
  // The shortest decimal form that reads back to the same double: the number as the user
  // entered or sees it. Fixed notation, so no exponent appears (the largest double has 309
  // digits, the smallest 1074 decimals).
  std::array<char, 1100> raw{};
  auto [end, ec] = std::to_chars(raw.data(), raw.data() + raw.size(), std::fabs(value),
                                 std::chars_format::fixed);
  std::string_view form(raw.data(), ec == std::errc{} ? end - raw.data() : 0);
  std::size_t point = form.find('.');
  DecimalDigits digits;
  digits.whole = std::string(form.substr(0, point));
  digits.fraction = point == std::string_view::npos ? "" : std::string(form.substr(point + 1));
  if (digits.whole.empty()) digits.whole = "0";
  if (digits.fraction.size() > places) {
    bool up = digits.fraction[places] >= '5';
    digits.fraction.resize(places);
    if (up && IncrementDigits(digits.fraction) && IncrementDigits(digits.whole))
      digits.whole.insert(0, "1");
  }
  digits.fraction.append(places - digits.fraction.size(), '0');
  bool zero = digits.whole.find_first_not_of('0') == std::string::npos &&
              digits.fraction.find_first_not_of('0') == std::string::npos;
  digits.negative = value < 0 && !zero;
  return digits;
}

std::string DoubleText(double value, int width, int decimals) {
  if (decimals < 0) decimals = 0;
  // No amount: a row of stars as wide as the field, which StringToDouble refuses.
  if (!std::isfinite(value)) return std::string(width > 0 ? width : 1, '*');
  std::string text = GermanNumber(value, decimals);
  if (width > 0 && static_cast<std::size_t>(width) > text.size())
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

std::string FixedText(double value, int decimals) {
  if (decimals < 0) decimals = 0;
  const int n = std::snprintf(nullptr, 0, "%.*f", decimals, value);
  std::string text(n > 0 ? static_cast<std::size_t>(n) : 0, '\0');
  std::snprintf(text.data(), text.size() + 1, "%.*f", decimals, value);
  return text;
}

double RoundDecimal(double value, int decimals) {
  if (!std::isfinite(value)) return value;
  DecimalDigits digits = RoundedDigits(value, decimals);
  std::string number = digits.whole;
  if (!digits.fraction.empty()) number += '.' + digits.fraction;
  double rounded = 0;
  std::from_chars(number.data(), number.data() + number.size(), rounded);
  if (rounded == 0) return 0.0;
  return digits.negative ? -rounded : rounded;
}

double RoundCents(double amount) {
  return RoundDecimal(amount, 2);
}

}  // namespace kvi

extern "C" {

char* ARGV(const char* text, int index, char separator) {
  if (!text || index < 0) return nullptr;
  const char* start = text;
  for (int i = 0; i < index; ++i) {
    start = std::strchr(start, separator);
    if (!start || separator == '\0') return nullptr;
    ++start;
  }
  const char* end = separator == '\0' ? nullptr : std::strchr(start, separator);
  std::size_t length = end ? static_cast<std::size_t>(end - start) : std::strlen(start);

  thread_local std::array<std::string, kArgvRing> ring;
  thread_local std::size_t next = 0;
  std::string& item = ring[next];
  next = (next + 1) % kArgvRing;
  item.assign(start, length);
  return item.data();
}

char* DoubleToString(char* buffer, int width, double value, int decimals) {
  if (!buffer) return nullptr;
  return WriteRightAligned(buffer, 0, kvi::DoubleText(value, width, decimals));
}

int StringToDouble(double* value, const char* text) {
  if (!value) return 1;
  *value = 0;
  if (!text) return 0;
  std::string_view s(text);
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  if (s.empty()) return 0;

  bool negative = false;
  if (s.front() == '-' || s.front() == '+') {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  std::string plain;
  if (!NormalizeNumber(s, plain)) return 1;
  double parsed = 0;
  auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), parsed);
  if (ec != std::errc{} || end != plain.data() + plain.size()) return 1;
  *value = negative ? -parsed : parsed;
  return 0;
}

char* LongToString(char* buffer, int width, long value) {
  if (!buffer) return nullptr;
  char digits[32];
  int n = std::snprintf(digits, sizeof digits, "%ld", value);
  return WriteRightAligned(buffer, width, std::string_view(digits, n));
}

char* Strip(char* text) {
  if (!text) return nullptr;
  std::size_t n = std::strlen(text);
  while (n > 0 && IsBlank(text[n - 1])) --n;
  text[n] = '\0';
  return text;
}

char* StripBoth(char* text) {
  if (!text) return nullptr;
  Strip(text);
  std::size_t lead = 0;
  while (IsBlank(text[lead])) ++lead;
  if (lead > 0) std::memmove(text, text + lead, std::strlen(text + lead) + 1);
  return text;
}

char* DelBlanks(char* text, char character) {
  if (!text) return nullptr;
  char* out = text;
  for (const char* in = text; *in; ++in)
    if (*in != character) *out++ = *in;
  *out = '\0';
  return text;
}

}  // extern "C"
