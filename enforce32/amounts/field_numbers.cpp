/*
 * Both functions read one mask field through the gate, hand a refusal to AblehnungMelden and
 * answer with its result, and set `wert` only from a value that passed.
 */
#include "enforce32/amounts/field_numbers.h"

namespace kvi::zv {

bool FeldZahl(CKVI_Window* mask, int field, std::string_view was, Zahlgrenzen grenzen,
              double& wert) {
  const Geprueft<double> gelesen = MaskenZahl(mask, 0, field, was, grenzen);
  if (!gelesen) return AblehnungMelden(mask, gelesen.Fehler(), 0) != 0;
  wert = *gelesen;
  return true;
}

bool FeldAnzahl(CKVI_Window* mask, int field, std::string_view was, Zaehlbereich bereich,
                long& wert) {
  const Geprueft<long> gelesen = MaskenAnzahl(mask, 0, field, was, bereich);
  if (!gelesen) return AblehnungMelden(mask, gelesen.Fehler(), 0) != 0;
  wert = *gelesen;
  return true;
}

}  // namespace kvi::zv
