// KaViKorRechNr: invoice numbers of the invoice masks. Item 0 is the mode, its low 16 bits.
#include "common/modes.h"

#include "feecalc32/exports.h"
#include "feecalc32/invoice_numbers/invoice_numbers.h"

using namespace kvi;
using namespace kvi::rechnungsnummer;

KVI_EXPORT int KaViKorRechNr(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      {0, NummerMitZeile, kDone},      // invoice_numbers/invoice_numbers.cpp
      {1, NummerUndZeile, kDone},      // invoice_numbers/invoice_numbers.cpp
      {2, NummerInZweiFelder, kDone},  // invoice_numbers/invoice_numbers.cpp
      // No record buffer: 14249.
      {3, VerknuepfteNummer, kFailed, kMsgSecondBuffer},  // invoice_numbers/invoice_numbers.cpp
      {5, NummerAusJahr, kDone},                          // invoice_numbers/invoice_numbers.cpp
      {6, Kurzform, kDone},                               // invoice_numbers/invoice_numbers.cpp
      {7, ErsteVerknuepfung, kDone},                      // invoice_numbers/invoice_numbers.cpp
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}
