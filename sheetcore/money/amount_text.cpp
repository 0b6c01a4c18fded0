/*
 * Lays out a printed number right-aligned in a fixed field and rounds amounts to cents
 * symmetrically around zero.
 */
#include "sheetcore/money/amount_text.h"

#include <cmath>
#include <cstring>
#include <string>

#include "common/gate.h"
#include "officecore3/texts.h"

namespace kvi {

bool EigenesBetragLayout(char* text, int width, double value, int decimals, char separator) {
  if (!text || !std::isfinite(value)) return false;
  const std::string printed = FixedText(value, decimals);
  // Measured with the decimal point still in place: 1.50 needs width 4 even when separator 0
  // shortens it to "150".
  if (width < 0 || printed.size() > static_cast<std::size_t>(width)) return false;
  const std::size_t point = printed.find('.');
  std::string number = printed.substr(0, point);
  if (point != std::string::npos) {
    if (separator) number += separator;
    number += printed.substr(point + 1);
  }
  std::string work(static_cast<std::size_t>(width), ' ');
  work.replace(work.size() - number.size(), number.size(), number);
  std::memcpy(text, work.c_str(), work.size() + 1);
  return true;
}

double AbrundDouble(double value) {
  if (value < 0) return -AbrundDouble(-value);
  return RoundCents(value);
}

}  // namespace kvi
