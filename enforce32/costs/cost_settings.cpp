/*
 * Keeps the process-wide cost settings and value store as function-local statics, created on first
 * use and handed out by reference.
 */
#include "enforce32/costs/cost_settings.h"

#include "common/mask_function.h"

namespace kvi::zv {

KostenEinstellungen& Einstellungen() {
  static KostenEinstellungen einstellungen;
  return einstellungen;
}

Wertspeicher& Werte() {
  static Wertspeicher werte;
  return werte;
}

void EinstellungenZuruecksetzen() {
  // Assigned in place, so references handed out earlier stay valid.
  Einstellungen() = {};
  Werte() = {};
}

double RegionalerFaktor(CKVI_Window* mask, double factor, int field) {
  if (field == 0 || factor != 1.0) return factor;
  return ReadText(mask, 0, field, 2) == "1" ? 0.9 : factor;
}

}  // namespace kvi::zv
