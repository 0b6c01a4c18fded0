#include "enforce32/amounts/office_currency.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/gate.h"
#include "officecore3/database.h"
#include "sheetcore/money/euro_rate.h"

namespace kvi::zv {

int Buchwaehrung() {
  return KVI_GetCurrency(nullptr) ? kBuecherEuro : kBuecherDM;
}

double EuroAusDm(double dm) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*lf", 2, dm * kEuroJeDm);
  // The text has a decimal point and no separators; a value that is no finite number stays as
  // it is, for the caller's check to refuse.
  const Geprueft<double> euro = ZahlLesen(text, "Der Betrag", kJedeEndlicheZahl);
  return euro ? *euro : dm * kEuroJeDm;
}

}  // namespace kvi::zv
