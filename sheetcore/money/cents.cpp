// Amounts brought to whole cents.
#include "sheetcore/money/cents.h"

#include <cmath>

#include "officecore3/texts.h"

namespace kvi {

double HalbWegVonNull(double wert) {
  return std::round(wert);
}

double CentAusHundertsteln(double hundertfach) {
  return HalbWegVonNull(RoundDecimal(hundertfach, 6)) * 0.01;
}

double AufCentAbschneiden(double betrag) {
  return std::trunc(RoundDecimal(betrag * 100, 6)) / 100 + 0.0;
}

}  // namespace kvi
