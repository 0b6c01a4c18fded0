/*
 * Checks a value through the gate and sets wert only once it is accepted; a refusal is reported
 * and answered with false, leaving wert as it was.
 */
#include "accident32/amounts/entered_amounts.h"

#include <algorithm>
#include <string>

#include "common/gate.h"

namespace kvi::unfall {

bool FeldBetrag(CKVI_Window* mask, int field, const char* was, double lowest, double highest,
                double& wert) {
  // A field of length 10 gives 64, one of 80 gives 81 with the NUL.
  const int groesse = std::max(FeldLength(mask, 0, field) + 1, 64);
  // Only a text that is no number stops here; a range refusal is left to the exact value below,
  // since -0.004 shown as "0,00" would pass a lower limit of 0.
  if (const Geprueft<double> text = MaskenTextZahl(mask, 0, field, groesse, was, {lowest, highest});
      !text && text.Fehler().mangel == Mangel::kKeineZahl)
    return AblehnungMelden(mask, text.Fehler(), 0) != 0;
  // A typed field gives its value exactly; its text shows it rounded to the field's decimals.
  const Geprueft<double> feld = MaskenZahl(mask, 0, field, was, {lowest, highest});
  if (!feld) return AblehnungMelden(mask, feld.Fehler(), 0) != 0;
  wert = *feld;
  return true;
}

bool TextBetrag(CKVI_Window* mask, std::string_view text, const char* was, double lowest,
                double highest, double& wert) {
  const Geprueft<double> zahl = ZahlLesen(text, was, {lowest, highest});
  if (!zahl) return AblehnungMelden(mask, zahl.Fehler(), 0) != 0;
  wert = *zahl;
  return true;
}

bool TextGanzzahl(CKVI_Window* mask, std::string_view text, const char* was, long lowest,
                  long highest, long& wert) {
  const Geprueft<long> zahl = AnzahlLesen(text, was, {lowest, highest});
  if (!zahl) return AblehnungMelden(mask, zahl.Fehler(), 0) != 0;
  wert = *zahl;
  return true;
}

}  // namespace kvi::unfall
