// KaViKorKontrollSumme: the texts of an invoice's transfer form. Item 0 is the mode.
#include "common/modes.h"

#include "feecalc32/exports.h"
#include "feecalc32/transfer_form/control_sum.h"

using namespace kvi;

// Mode and items arrive as one comma-separated string; the second parameter is ignored.
KVI_EXPORT int KaViKorKontrollSumme(CKVI_Window* mask, int, const char* args) {
  // The F numbers are item positions, not mask field numbers, and match what the handlers write:
  // Belegzeile writes items 3, 5, 7, 9 and 10. Mode 0 has F5-6 because its result is item 5 or
  // item 6, depending on the form.
  static constexpr Mode<MaskHandler> kModes[] = {
      // transfer_form/control_sum.cpp
      {0, ReferenzMitRechnungsnummer, {Nahme::Nichts, "F5-6"}, kFailedNegative},
      // transfer_form/control_sum.cpp
      {1, Belegzeile, {Nahme::Nichts, "F3 F5 F7 F9-10"}, kFailedNegative},
      // transfer_form/control_sum.cpp
      {2, BetragMitSternenSchreiben, {Nahme::Nichts, "F3"}, kFailedNegative},
      // transfer_form/control_sum.cpp
      {3, ReferenzVerbunden, {Nahme::Nichts, "F4"}, kFailedNegative},
      // transfer_form/control_sum.cpp
      {4, ReferenzMitDatum, {Nahme::Nichts, "F5"}, kFailedNegative, kMsgNoLineBuffer},
  };
  return RunMode(mask, args, kModes);
}
