// Amounts brought to whole cents.
#include "sheetcore/money/cents.h"

#include <cmath>

#include "officecore3/texts.h"

namespace kvi {

double HalbWegVonNull(double wert) {
  return std::round(wert);
}

int64_t CentZahl(double betrag) {
  // The rounded amount times 100 lies within a hair of its whole number of cents.
  return std::llround(RoundCents(betrag) * 100);
}

double GanzeCent(double hundertfach) {
  return HalbWegVonNull(RoundDecimal(hundertfach, 6)) + 0.0;
}

double GanzeCentAbgeschnitten(double hundertfach) {
  return std::trunc(RoundDecimal(hundertfach, 6)) + 0.0;
}

double CentAusHundertsteln(double hundertfach) {
  // Divided, not multiplied by 0.01: 57 cents are the double nearest 0.57.
  return GanzeCent(hundertfach) / 100 + 0.0;
}

double AufCentAbschneiden(double betrag) {
  return GanzeCentAbgeschnitten(betrag * 100) / 100 + 0.0;
}

}  // namespace kvi
