/*
 * Maps a day number to a fee table, minimum and value cap, testing the start days from newest to
 * oldest so that the first match wins. Am settles the era and hands DerVersion a digit;
 * DesAnhaengigkeitstags feeds Am the date of a mask field. RvgVersionAm steps through the same
 * three reform days but returns only the digit.
 */
#include "feecalc32/fees/court_fee_era.h"

#include "common/field_moves.h"
#include "feecalc32/fees/fee_tables.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/dates.h"
#include "sheetcore/money/value_caps.h"

namespace kvi::gkg {

double Fassung::Gebuehr(double wert) const {
  return tabelle(hoechstwert ? wertgrenze::GkgWert(wert) : wert);
}

Fassung DerVersion(char version, bool hoechstwert) {
  switch (version) {
    case '5':
      return {GerichtAkt_2025, 15.00, true};
    case '4':
      return {GerichtAkt_2021, 15.00, true};
    case '3':
      return {GerichtAkt_2013, 15.00, true};
    default:
      return {GerichtAkt_EUR, 10.00, hoechstwert};
  }
}

Fassung Am(unsigned short tag, CKVI_IsamKavi* db) {
  const KVI_Datum d;
  if (tag >= d.KVI_DateToJulian(1, 6, 2025)) return DerVersion('5', true);
  if (tag >= d.KVI_DateToJulian(1, 1, 2021)) return DerVersion('4', true);
  if (tag >= KVI_GetKostRMoGDate(db)) return DerVersion('3', true);
  // Both sides of 01.07.2004 share the EUR table and the 10,00 minimum; only the cap differs, so
  // 30.06.2004 gives hoechstwert false.
  return DerVersion('1', tag >= d.KVI_DateToJulian(1, 7, 2004));
}

std::optional<Fassung> DesAnhaengigkeitstags(CKVI_Window* mask, const Args& args, int item) {
  if (!args.Has(item)) return std::nullopt;
  const unsigned short tag = ReadDate(mask, 0, args.Field(item));
  if (tag == KVI_NO_DATE) return std::nullopt;
  return Am(tag, mask->KVI_ReturnDatabasePointer());
}

}  // namespace kvi::gkg

namespace kvi {

char RvgVersionAm(unsigned short tag, CKVI_IsamKavi* db) {
  const KVI_Datum d;
  if (tag >= d.KVI_DateToJulian(1, 6, 2025)) return '5';
  if (tag >= d.KVI_DateToJulian(1, 1, 2021)) return '4';
  if (tag >= KVI_GetKostRMoGDate(db)) return '3';
  return '1';
}

}  // namespace kvi
