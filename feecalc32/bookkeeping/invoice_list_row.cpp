/*
 * Cuts a column out of a fixed-width list row and writes one into it, padding with blanks, so that
 * a row too short for a column reads as blank there and grows when written.
 */
#include "feecalc32/bookkeeping/invoice_list_row.h"

namespace kvi::buchhaltung {

std::string TextInSpalte(std::string_view zeile, Spalte spalte) {
  std::string text;
  if (zeile.size() > static_cast<std::size_t>(spalte.start))
    text = zeile.substr(spalte.start, spalte.breite);
  text.resize(spalte.breite, ' ');
  return text;
}

void TextSetzen(std::string& zeile, Spalte spalte, std::string_view text) {
  if (zeile.size() < static_cast<std::size_t>(spalte.ende())) zeile.resize(spalte.ende(), ' ');
  std::string feld(text.substr(0, spalte.breite));
  feld.resize(spalte.breite, ' ');
  zeile.replace(spalte.start, spalte.breite, feld);
}

}  // namespace kvi::buchhaltung
