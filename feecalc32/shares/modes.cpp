// KaViKorKostenBlattNeu: the shares of a cost sheet owed by several participants. Item 0 is the
// mode.
#include "common/modes.h"

#include "feecalc32/exports.h"
#include "feecalc32/shares/participant_sheet.h"
#include "feecalc32/shares/share_totals.h"

using namespace kvi;

KVI_EXPORT int KaViKorKostenBlattNeu(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      {18, TeilnehmerSummen, kUnerklaert, kFailedNegative},         // shares/share_totals.cpp
      {30, InstanzAnteileBerechnen, kUnerklaert, kFailedNegative},  // shares/share_totals.cpp
      {32, TeilnehmerBlatt, kUnerklaert, kFailedNegative},          // shares/participant_sheet.cpp
      {33, PostenAnteileAnhaengen, kUnerklaert, kFailedNegative},   // shares/participant_sheet.cpp
      // Removing a share record fails with 1000.
      {34, PostenAnteilEntfernen, kUnerklaert, kFailed},  // shares/participant_sheet.cpp
  };
  return RunMode(mask, args, kModes);
}
