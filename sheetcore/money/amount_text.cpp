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

double AbrundDouble(double value, BetragText betragText) {
  if (value < 0) return -AbrundDouble(-value, betragText);
  constexpr int kBreite = 20;
  char text[kBreite + 1];
  if (!betragText(text, kBreite, value, 3)) return value;
  const char dritte = text[kBreite - 1];
  text[kBreite - 1] = '\0';
  const Geprueft<double> gelesen = ZahlLesen(text, "Der Betrag", kJedeEndlicheZahl);
  if (!gelesen) return value;
  double cents = *gelesen;
  if (dritte >= '5' && dritte <= '9') cents += 0.01;
  return cents;
}

}  // namespace kvi
