// What the two statements of an accident file share in their table rows: a row of two cells,
// amounts with the office currency, and the office currency itself.
#pragma once

#include <string>
#include <string_view>

namespace kvi::unfall {

// "Daten," + left cell + "|" + right cell.
std::string Zeile(std::string_view links, std::string_view rechts);

// The amount with two decimals as DoubleToString writes it, right-aligned in `breite`
// characters, a blank and the currency.
std::string BetragMitWaehrung(double betrag, int breite, std::string_view waehrung);

// The office currency text ("DM" or "EUR") as KVI_GetCurrency gives it.
std::string Waehrung();

}  // namespace kvi::unfall
