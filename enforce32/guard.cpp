/*
 * Shows failures as message boxes; only Abgelehnt also returns a result, passing kFailed through
 * Verweigern.
 */
#include "enforce32/guard.h"

namespace kvi::zv {

void SpeicherFehlt(CKVI_Window* mask) {
  MessageBoxA(Owner(mask), "Nicht genug Speicher fÜr Variable", "Error", MB_OK);
}

int Abgelehnt(CKVI_Window* mask, const std::string& text) {
  return Verweigern(mask, text, kFailed, "Fehler");
}

}  // namespace kvi::zv
