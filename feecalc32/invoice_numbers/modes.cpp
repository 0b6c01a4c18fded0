// KaViKorRechNr: invoice numbers of the invoice masks. Item 0 is the mode, its low 16 bits.
#include "common/modes.h"

#include "feecalc32/exports.h"
#include "feecalc32/invoice_numbers/invoice_numbers.h"

using namespace kvi;
using namespace kvi::rechnungsnummer;

KVI_EXPORT int KaViKorRechNr(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      {0, NummerMitZeile, kUnerklaert, kDone},      // invoice_numbers/invoice_numbers.cpp
      {1, NummerUndZeile, kUnerklaert, kDone},      // invoice_numbers/invoice_numbers.cpp
      {2, NummerInZweiFelder, kUnerklaert, kDone},  // invoice_numbers/invoice_numbers.cpp
      // No record buffer: 14249.
      {3, VerknuepfteNummer, kUnerklaert, kFailed, kMsgSecondBuffer},  // invoice_numbers/invoice_numbers.cpp
      {5, NummerAusJahr, kUnerklaert, kDone},                          // invoice_numbers/invoice_numbers.cpp
      {6, Kurzform, kUnerklaert, kDone},                               // invoice_numbers/invoice_numbers.cpp
      {7, ErsteVerknuepfung, kUnerklaert, kDone},                      // invoice_numbers/invoice_numbers.cpp
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}
