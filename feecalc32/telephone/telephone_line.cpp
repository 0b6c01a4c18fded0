#include "feecalc32/telephone/telephone_line.h"

#include "officecore3/officecore3.h"

namespace kvi {

KostenBlattZeile TelefonZeile(double betrag, unsigned short bis, const char* waehrung) {
  // Without a date the line names the costs alone: no bare "bis zum" before blanks.
  KostenBlattZeile zeile(bis == KVI_NO_DATE ? kTelefonOhneDatum : kTelefonText);
  if (bis != KVI_NO_DATE) {
    char datum[kSpalteTelefonDatum.breite + 1] = {};
    JulianDateToString(datum, kSpalteTelefonDatum.breite, bis);
    zeile.FeldSetzen(kSpalteTelefonDatum, datum);
  }
  KostenBlattZeileBilden(zeile, betrag, kennung::kTelefon, "0", "BETRAG", waehrung, 0);
  return zeile;
}

}  // namespace kvi
