// KaViKorTBLauf: the proposed-invoice run. Every mode returns 0.
#include "common/modes.h"

#include "feecalc32/exports.h"
#include "feecalc32/proposal_run/proposal_run.h"

using namespace kvi;
using namespace kvi::vorschlag;

KVI_EXPORT int KaViKorTBLauf(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<CallHandler<Aufruf>> kModes[] = {
      {0, VorschlagLesen, kUnerklaert, kDone},         // proposal_run/proposal_list.cpp
      {1, AuswahlSammeln, kUnerklaert, kDone},         // proposal_run/proposal_list.cpp
      {2, KostenSammeln, kUnerklaert, kDone},          // proposal_run/proposal_costs.cpp
      {3, KostenZeilenEinfuegen, kUnerklaert, kDone},  // proposal_run/proposal_costs.cpp
      {4, BlattSummen, kUnerklaert, kDone},            // proposal_run/proposal_costs.cpp
      {5, LaufErgebnis, kUnerklaert, kDone},           // proposal_run/proposal_list.cpp
      {6, KostenArtenText, kUnerklaert, kDone},        // proposal_run/proposal_costs.cpp
      {7, ListeVorbereiten, kUnerklaert, kDone},       // proposal_run/proposal_list.cpp
  };
  return RunMode(mask, args, kModes);
}
