// KaViKorTBLauf: the proposed-invoice run. Every mode returns 0.
#include "common/modes.h"

#include "feecalc32/exports.h"
#include "feecalc32/proposal_run/proposal_run.h"

using namespace kvi;
using namespace kvi::vorschlag;

KVI_EXPORT int KaViKorTBLauf(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<CallHandler<Aufruf>> kModes[] = {
      {0, VorschlagLesen, kDone},        {1, AuswahlSammeln, kDone},   {2, KostenSammeln, kDone},
      {3, KostenZeilenEinfuegen, kDone}, {4, BlattSummen, kDone},      {5, LaufErgebnis, kDone},
      {6, KostenArtenText, kDone},       {7, ListeVorbereiten, kDone},
  };
  return RunMode(mask, args, kModes);
}
