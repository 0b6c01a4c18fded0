/*
 * Picks one of two layouts by the size of the value; the exported wrapper turns any exception into
 * the answer 0.
 */
#include "accident32/amounts/amount_text.h"

#include <cmath>
#include <cstring>
#include <string>

#include "accident32/exports.h"
#include "officecore3/texts.h"
#include "sheetcore/money/amount_text.h"

namespace kvi::unfall {

namespace {

// Compared before rounding: 999.999 with 2 decimals stays below it and becomes "1.000,00", point
// included.
constexpr double kEigeneSchwelle = 1000;

}  // namespace

bool BetragOhnePunkt(char* text, int width, double value, int decimals) {
  if (!text || !std::isfinite(value)) return false;
  if (value >= kEigeneSchwelle) return EigenesBetragLayout(text, width, value, decimals, ',');
  const std::string shown = DoubleText(value, width, decimals);
  // A negative width must be caught before the cast, which would turn it into a huge size.
  if (width < 0 || shown.size() > static_cast<std::size_t>(width)) return false;
  std::memcpy(text, shown.c_str(), shown.size() + 1);
  return true;
}

double Abrunden(double value) {
  return kvi::AbrundDouble(value);
}

}  // namespace kvi::unfall

KVI_EXPORT BOOL DoubleToStringOhnePunkt(char* text, int width, double value, int decimals) {
  try {
    return kvi::unfall::BetragOhnePunkt(text, width, value, decimals) ? 1 : 0;
  } catch (...) {
    return 0;  // a work text could not be made
  }
}
