#include "sheetcore/money/euro_rate.h"

#include "officecore3/texts.h"

namespace kvi {

EuroText EuroTextAusDM(double dm) {
  EuroText e{DoubleText(dm * kEuroJeDm, 15, 2), 0};
  StringToDouble(&e.wert, e.text.c_str());
  return e;
}

}  // namespace kvi
