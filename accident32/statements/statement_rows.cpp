/*
 * Formats the text pieces of a statement row; cells are joined unescaped, so a '|' inside one
 * would add a cell.
 */
#include "accident32/statements/statement_rows.h"

#include "officecore3/officecore3.h"

namespace kvi::unfall {

std::string Zeile(std::string_view links, std::string_view rechts) {
  std::string zeile = "Daten,";
  zeile += links;
  zeile += '|';
  zeile += rechts;
  return zeile;
}

std::string BetragMitWaehrung(double betrag, int breite, std::string_view waehrung) {
  return DoubleText(betrag, breite, 2) + " " + std::string(waehrung);
}

std::string Waehrung() {
  // KVI_GetCurrency is given no size: its text must fit seven characters plus the terminator.
  char waehrung[8] = {};
  KVI_GetCurrency(waehrung);
  return waehrung;
}

}  // namespace kvi::unfall
