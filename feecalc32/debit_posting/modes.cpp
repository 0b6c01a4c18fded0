// KaViKorSoll: the debit-posting masks. Item 0 is the mode.
#include "common/modes.h"

#include "feecalc32/debit_posting/debit_posting.h"
#include "feecalc32/exports.h"

using namespace kvi;
using namespace kvi::soll;

KVI_EXPORT int KaViKorSoll(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      {1, Summe, kDone},
      {2, Platzhalter, kFailed},
      {3, PlatzhalterEntfernen, kFailedNegative},
      {4, FelderDesSatzes, kFailed},
      {5, BuchSymbolZeigen, kDone},
      {6, ForderungDerZeile, kFailed},
      {7, MitForderungEntfernen, kFailed},
      {8, ErloeseLoeschen, kDone},
      {9, BuchungInZeilen, kFailed},
      {10, AuswahlTeiltRechnung, kFailedNegative},
      {11, ErloesNetto, kDone},
      {12, StornoPruefen, kFailedNegative},
      {13, ZeileWaehlen, kDone},
      {14, NeuestesJahrZuerst, kFailedNegative},
      {15, Steuerberatung, kFailed},
      {16, GleicheZeileWaehlen, kFailedNegative},
      {17, ListenPaaren, kDone},
      {18, ErloesNettoInZeilen, kDone},
      {19, ListenLesen, kDone},
  };
  return RunMode(mask, args, kModes);
}
