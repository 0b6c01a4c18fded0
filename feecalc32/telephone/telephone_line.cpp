#include "feecalc32/telephone/telephone_line.h"

#include "officecore3/officecore3.h"

namespace kvi {

KostenBlattZeile TelefonZeile(double betrag, unsigned short bis, const char* waehrung) {
  KostenBlattZeile zeile(kTelefonText);
  char datum[kSpalteTelefonDatum.breite + 1] = {};
  JulianDateToString(datum, kSpalteTelefonDatum.breite, bis);
  zeile.FeldSetzen(kSpalteTelefonDatum, datum);
  KostenBlattZeileBilden(zeile, betrag, kennung::kTelefon, "0", "BETRAG", waehrung, 0);
  return zeile;
}

}  // namespace kvi
