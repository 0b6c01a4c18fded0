#include "enforce32/amounts/office_currency.h"

#include <cstdio>
#include <cstdlib>

#include "officecore3/database.h"
#include "sheetcore/money/euro_rate.h"

namespace kvi::zv {

int Buchwaehrung() {
  return KVI_GetCurrency(nullptr) ? kBuecherEuro : kBuecherDM;
}

double EuroAusDm(double dm) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*lf", 2, dm * kEuroJeDm);
  return std::strtod(text, nullptr);
}

}  // namespace kvi::zv
