// KaViKorRechNr: invoice numbers of the invoice masks. Item 0 is the mode, its low 16 bits.
#include "common/modes.h"

#include "feecalc32/exports.h"
#include "feecalc32/invoice_numbers/invoice_numbers.h"

using namespace kvi;
using namespace kvi::rechnungsnummer;

KVI_EXPORT int KaViKorRechNr(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      {0, NummerMitZeile, kDone},
      {1, NummerUndZeile, kDone},
      {2, NummerInZweiFelder, kDone},
      {3, VerknuepfteNummer, kFailed, kMsgSecondBuffer},  // no record buffer: 14249
      {5, NummerAusJahr, kDone},
      {6, Kurzform, kDone},
      {7, ErsteVerknuepfung, kDone},
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}
