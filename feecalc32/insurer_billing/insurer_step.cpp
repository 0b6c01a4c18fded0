#include "feecalc32/insurer_billing/insurer_step.h"

namespace kvi::versicherer {

std::string MitFehlercode(const std::string& text, int status) {
  return text + std::to_string(status);
}

int SchrittMeldung(HWND owner, const std::string& text) {
  return VerweigernAn(owner, text, kFailedNegative, "Systemmeldung", MB_OK | MB_ICONWARNING);
}

int SchrittAbbrechen(CKVI_Window* mask, HWND owner, const std::string& text) {
  SchrittMeldung(owner, text);
  // Inside a guarded call the guard ends the unit of work; the step never ends it itself.
  if (ImGeschuetztenAufruf()) return kFailedNegative;
  if (mask->KVI_AbortTransaction() != 0)
    MessageBoxExA(owner, "Die Transaktion konnte nicht abgebrochen werden !", "Systemmeldung",
                  MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL, 0);
  return kFailedNegative;
}

}  // namespace kvi::versicherer
