// KaViKorRechNr: invoice numbers of the invoice masks. Item 0 is the mode, its low 16 bits.
#include "common/modes.h"

#include "feecalc32/exports.h"
#include "feecalc32/invoice_numbers/invoice_numbers.h"

using namespace kvi;
using namespace kvi::rechnungsnummer;

KVI_EXPORT int KaViKorRechNr(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      // invoice_numbers/invoice_numbers.cpp
      {0, NummerMitZeile, {Nahme::Nichts, "^F2 F3"}, kDone},
      // invoice_numbers/invoice_numbers.cpp
      {1, NummerUndZeile, {Nahme::Nichts, "F2-3"}, kDone},
      // invoice_numbers/invoice_numbers.cpp
      {2, NummerInZweiFelder, {Nahme::Nichts, "F2-3 ^F3"}, kDone},
      // No record buffer: 14249.
      // invoice_numbers/invoice_numbers.cpp
      {3, VerknuepfteNummer, {Nahme::Nichts, "F6"}, kFailed, kMsgSecondBuffer},
      // invoice_numbers/invoice_numbers.cpp
      {5, NummerAusJahr, {Nahme::Nichts, "F3"}, kDone},
      // invoice_numbers/invoice_numbers.cpp
      {6, Kurzform, {Nahme::Nichts, "F1"}, kDone},
      // invoice_numbers/invoice_numbers.cpp
      {7,
       ErsteVerknuepfung,
       {Nahme::Einmal, "F2 F6", "Rechnungsnummer -> Verknüpfung (RNRLINK)"},
       kDone},
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}
