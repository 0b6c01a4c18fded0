// KaViKorInString: the invoice positions of an issued invoice and the list and text operations
// of the invoice masks. Item 0 is the mode, a 16-bit word.
#include "common/modes.h"

#include "feecalc32/exports.h"
#include "feecalc32/invoice/invoice_positions.h"

using namespace kvi;

KVI_EXPORT int KaViKorInString(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      {0, PositionenSchreiben, kFailed},  {1, BetraegeAlsText, kFailed},
      {2, BetraegeInListe, kFailed},      {3, BetraegeAngezeigt, kFailed},
      {4, OffeneInListe, kFailed},        {5, AusgewaehlteMarkieren, kFailed},
      {6, AusgewaehlteInFelder, kFailed}, {16, RechnungsNummerText, kFailed},
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}
