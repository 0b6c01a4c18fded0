// KaViKorUSTG: credit notes for old fee receivables and the billing counter. Item 0 is the mode,
// a 16-bit word; a mode that the table does not hold does nothing and returns 0.
#include "common/modes.h"

#include "feecalc32/credit_notes/credit_notes.h"
#include "feecalc32/exports.h"

using namespace kvi;
using namespace kvi::gutschrift;

KVI_EXPORT int KaViKorUSTG(CKVI_Window* mask, int, const char* args) {
  // A buffer that can not be had is reported as 14232 and gives -1000 (the receivable look-up
  // 1000); the refusal of mode 8 reports a missing text buffer (14207) and returns 1000. The
  // modes on simple values return 0 after it.
  static constexpr Mode<CallHandler<Aufruf>> kModes[] = {
      {0, AbrechnungsZaehler, kDone},
      {1, GutschriftBlatt, kFailedNegative},
      {2, BekannteRechnungen, kFailedNegative},
      {3, ListenAbgleichen, kDone},
      {4, ForderungSuchen, kFailed},
      {5, ZweiteNummer, kDone},
      {6, GutschriftMwst, kDone},
      {7, AuswahlPruefen, kFailedNegative},
      {8, SelbstErfasst, kFailed, kMsgNoLineBuffer},
      {9, AuswahlSummen, kFailedNegative},
      {10, MwstZeileVorhanden, kDone},
      {11, ForderungVorhanden, kDone},
      {12, AndereSaetzeEntfernen, kDone},
      {13, BetragMitWaehrung, kDone},
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}
