// VAT and net amounts under a VAT rate.
#include "sheetcore/money/vat.h"

#include <cmath>

#include "sheetcore/money/cents.h"

double NettoAusBrutto(double brutto, double mwstSatz) {
  const double teiler = std::trunc(mwstSatz) + 100;
  const double netto = brutto / teiler * 100;
  // A negative amount (credit note) is rounded as its positive counterpart, so the net of
  // -10.00 is -8.62 as that of 10.00 is 8.62.
  return kvi::HalbWegVonNull(netto * 100) * 0.01;
}

namespace kvi {

double MwstBetrag(double basis, double satz) {
  return CentAusHundertsteln(basis * satz);
}

}  // namespace kvi
