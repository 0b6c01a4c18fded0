// KaViKorU_Fibu: the hand-over to the financial bookkeeping program. Item 0 is the mode, a
// 16-bit word; mode 10 and the modes above 17 do nothing.
#include "common/modes.h"

#include "feecalc32/exports.h"
#include "feecalc32/fibu_export/fibu_export.h"

using namespace kvi;
using namespace kvi::fibu;

KVI_EXPORT int KaViKorU_Fibu(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      {0, RechtsBuendig, kFailed},
      {1, DatumTTMMJJ, kDone},
      {2, MitNullenAuffuellen, kFailed},
      {3, BetragInCent, kFailed},
      {4, BelegNummer, kDone},
      {5, RechtsMitNullen, kFailed},
      {6, MonatsAuswahl, kDone},
      {7, ExportLauf, kFailed},
      {8, ExportZuruecknehmen, kFailed},
      {9, BlattSummen, kFailedNegative},
      {11, AnteileEinerSumme, kDone},
      {12, ZeilenEntfernen, kFailedNegative},
      {13, AbzuegeEinfuegen, kFailedNegative},
      {14, ZeilenMarkieren, kDone},
      {15, AnteileVerteilen, kFailed},
      {16, RechnungenZusammenfassen, kFailedNegative},
      {17, ExportVerzeichnis, kDone},
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}
