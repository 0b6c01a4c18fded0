#include "enforce32/amounts/amount_text.h"

#include <cmath>
#include <cstring>
#include <string>

#include "enforce32/exports.h"
#include "officecore3/texts.h"

namespace kvi::zv {

namespace {

// Places the printed number (sign and digits, '.', decimals) right-aligned into a work text of
// `width` blanks with `separator` (0: none) between whole part and decimals, and copies it with
// its NUL into `text`. False, with `text` untouched, when the printed number is wider than the
// width.
bool EigenesLayout(char* text, int width, const std::string& printed, char separator) {
  if (width < 0 || printed.size() > static_cast<std::size_t>(width)) return false;
  const std::size_t point = printed.find('.');
  const std::string whole = printed.substr(0, point);
  const std::string decimals = point == std::string::npos ? "" : printed.substr(point + 1);
  std::string work(static_cast<std::size_t>(width), ' ');
  std::string number = whole;
  if (separator) number += separator;
  number += decimals;
  work.replace(work.size() - number.size(), number.size(), number);
  std::memcpy(text, work.c_str(), work.size() + 1);
  return true;
}

}  // namespace

bool BetragOhnePunkt(char* text, int width, double value, int decimals) {
  if (!text || !std::isfinite(value)) return false;
  if (value > 0 && value < 1000) {
    // The office core's text; it rounds on the figure a user sees and may round up to 1000,
    // where it would put a thousands point: the text keeps the comma only.
    std::string shown = DoubleText(value, width, decimals);
    std::erase(shown, '.');
    if (width < 0 || shown.size() > static_cast<std::size_t>(width)) return false;
    shown.insert(0, static_cast<std::size_t>(width) - shown.size(), ' ');
    std::memcpy(text, shown.c_str(), shown.size() + 1);
    return true;
  }
  return EigenesLayout(text, width, FixedText(value, decimals), ',');
}

bool BetragOhnePunktAuswert(char* text, int width, double value, int decimals,
                            const char* separator, int factor) {
  if (!text || !std::isfinite(value)) return false;
  if (value < 0) value *= factor;
  char zeichen = 0;
  if (separator && separator[0] == 'P') zeichen = '.';
  if (separator && separator[0] == 'K') zeichen = ',';
  return EigenesLayout(text, width, FixedText(value, decimals), zeichen);
}

double Abrunden(double value) {
  if (value < 0) return -Abrunden(-value);
  constexpr int kBreite = 20;
  char text[kBreite + 1];
  if (!BetragOhnePunkt(text, kBreite, value, 3)) return value;
  const char dritte = text[kBreite - 1];
  text[kBreite - 1] = '\0';
  double cents = 0;
  StringToDouble(&cents, text);
  if (dritte >= '5' && dritte <= '9') cents += 0.01;
  return cents;
}

}  // namespace kvi::zv

KVI_EXPORT BOOL DoubleToStringOhnePunkt(char* text, int width, double value, int decimals) {
  try {
    return kvi::zv::BetragOhnePunkt(text, width, value, decimals) ? 1 : 0;
  } catch (...) {
    return 0;  // a work text could not be made
  }
}

KVI_EXPORT BOOL DoubleToStringOhnePunktAuswert(char* text, int width, double value, int decimals,
                                               const char* separator, int factor) {
  try {
    return kvi::zv::BetragOhnePunktAuswert(text, width, value, decimals, separator, factor) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

KVI_EXPORT double AbrundDouble(double value) {
  try {
    return kvi::zv::Abrunden(value);
  } catch (...) {
    return value;
  }
}
