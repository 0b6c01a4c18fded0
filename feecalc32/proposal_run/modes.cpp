// KaViKorTBLauf: the proposed-invoice run. Every mode returns 0.
#include "common/modes.h"

#include "feecalc32/exports.h"
#include "feecalc32/proposal_run/proposal_run.h"

using namespace kvi;
using namespace kvi::vorschlag;

// Looks up the handler of one step of the run in a constant table. Each entry pairs a mode number
// with its handler and the items it changes, F for fields and L for lists: "F4-5 F8-9 F12-13" are
// the sum and array of mode 2's three groups. Mode 0 needs the selection array that mode 1 wrote.
KVI_EXPORT int KaViKorTBLauf(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<CallHandler<Aufruf>> kModes[] = {
      // proposal_run/proposal_list.cpp
      {0, VorschlagLesen, {Nahme::Nichts, "F4-9"}, kDone},
      // proposal_run/proposal_list.cpp
      {1, AuswahlSammeln, {Nahme::Nichts, "F2-3"}, kDone},
      // proposal_run/proposal_costs.cpp
      {2, KostenSammeln, {Nahme::Nichts, "F4-5 F8-9 F12-13"}, kDone},
      // proposal_run/proposal_costs.cpp
      {3,
       KostenZeilenEinfuegen,
       {Nahme::Einmal, "L1", "Telefon-, Kopier- und Portosummen des Vorschlags -> Kostenblatt"},
       kDone},
      // proposal_run/proposal_costs.cpp
      {4, BlattSummen, {Nahme::Nichts, "F2-5"}, kDone},
      // proposal_run/proposal_list.cpp
      {5, LaufErgebnis, {Nahme::Nichts, ""}, kDone},
      // proposal_run/proposal_costs.cpp
      {6, KostenArtenText, {Nahme::Nichts, "F1"}, kDone},
      // proposal_run/proposal_list.cpp
      {7, ListeVorbereiten, {Nahme::Nichts, "L1"}, kDone},
  };
  // With args "7,1" the leading 7 picks ListeVorbereiten, whose item 1 is then mask field 1.
  return RunMode(mask, args, kModes);
}
