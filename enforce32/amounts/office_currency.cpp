#include "enforce32/amounts/office_currency.h"

#include "officecore3/database.h"

namespace kvi::zv {

int Buchwaehrung() {
  return KVI_GetCurrency(nullptr) ? kBuecherEuro : kBuecherDM;
}

}  // namespace kvi::zv
