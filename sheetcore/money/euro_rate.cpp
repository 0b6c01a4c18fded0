#include "sheetcore/money/euro_rate.h"

#include "common/gate.h"
#include "officecore3/texts.h"

namespace kvi {

EuroText EuroTextAusDM(double dm) {
  EuroText e{DoubleText(dm * kEuroJeDm, 15, 2), 0};
  // The amount's own text read back; a DM amount that is no number refuses the step.
  e.wert = ZahlLesen(e.text, "Der Euro-Betrag", kJedeEndlicheZahl).Wert();
  return e;
}

}  // namespace kvi
