// Net amounts under a VAT rate.
#include "sheetcore/vat.h"

#include <cmath>

double NettoAusBrutto(double brutto, double mwstSatz) {
  const double teiler = std::trunc(mwstSatz) + 100;
  const double netto = brutto / teiler * 100;
  // Half up on the cent amount; a negative amount (credit note) is rounded as its positive
  // counterpart, so the net of -10.00 is -8.62 as that of 10.00 is 8.62.
  const double cent = std::trunc(std::fabs(netto) * 100 + 0.5);
  return (netto < 0 ? -cent : cent) * 0.01;
}
