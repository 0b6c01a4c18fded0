/*
 * Picks the fee table for a lawyer's or collection fee by comparing a day number with the era
 * boundaries. StichtageDerMaske supplies those boundaries, and the other functions take them as an
 * argument.
 */
#include "enforce32/costs/fee_eras.h"

#include "enforce32/amounts/office_currency.h"
#include "feecalc32/exports.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/dates.h"

namespace kvi::zv {

Stichtage StichtageDerMaske(CKVI_Window* mask) {
  const KVI_Datum d;
  // The values meet the members of Stichtage by position, so their order must follow the struct,
  // where 30 June 2004 comes last.
  return {d.KVI_DateToJulian(1, 7, 1994),
          d.KVI_DateToJulian(1, 1, 1995),
          d.KVI_DateToJulian(1, 1, 2002),
          d.KVI_DateToJulian(1, 7, 2004),
          d.KVI_DateToJulian(1, 7, 2006),
          d.KVI_DateToJulian(1, 1, 2007),
          KVI_GetKostRMoGDate(mask ? mask->KVI_ReturnDatabasePointer() : nullptr),
          d.KVI_DateToJulian(1, 7, 2020),
          d.KVI_DateToJulian(1, 1, 2021),
          d.KVI_DateToJulian(1, 6, 2025),
          d.KVI_DateToJulian(30, 6, 2004)};
}

unsigned short InEuroBuechern(unsigned short day, const Stichtage& tage) {
  return Buchwaehrung() == kBuecherEuro && day < tage.januar2002 ? tage.januar2002 : day;
}

unsigned short Bezugsdatum(const Stichtage& tage) {
  return InEuroBuechern(KVI_Datum().KVI_GetCurrentDateAsJulian(), tage);
}

// The boundaries are tested in ascending order, each catching what lies before it: 31 December
// 2020 still takes the 2013 table, the next day the 2021 one.
double AnwaltsVollgebuehr(double value, unsigned short date, const Stichtage& tage) {
  if (date < tage.juli1994) return 0;
  if (date < tage.januar2002) return GebuehrenAkt(value);
  if (date < tage.reform) return GebuehrenAkt_EUR(value);
  if (date < tage.januar2021) return GebuehrenAkt_2013(value);
  if (date < tage.juni2025) return GebuehrenAkt_2021(value);
  return GebuehrenAkt_2025(value);
}

double Hebegebuehr(double amount, unsigned short date, const Stichtage& tage) {
  return date < tage.januar2002 ? GebuehrenHebe(amount) : GebuehrenHebe_EUR(amount);
}

}  // namespace kvi::zv
