#include "enforce32/amounts/amount_text.h"

#include <cmath>
#include <cstring>
#include <string>

#include "enforce32/exports.h"
#include "officecore3/texts.h"
#include "sheetcore/money/amount_text.h"

namespace kvi::zv {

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
  return EigenesBetragLayout(text, width, value, decimals, ',');
}

bool BetragOhnePunktAuswert(char* text, int width, double value, int decimals,
                            const char* separator, int factor) {
  if (!text || !std::isfinite(value)) return false;
  if (value < 0) value *= factor;
  char zeichen = 0;
  if (separator && separator[0] == 'P') zeichen = '.';
  if (separator && separator[0] == 'K') zeichen = ',';
  return EigenesBetragLayout(text, width, value, decimals, zeichen);
}

double Abrunden(double value) {
  return kvi::AbrundDouble(value);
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
