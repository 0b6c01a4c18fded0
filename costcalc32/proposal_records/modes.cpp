// KaViKosVorschlag: the participant proposal records of an invoice. Item 0 is the sub-function;
// a number without an operation does nothing. The result is 0 in every case.
#include "common/modes.h"

#include "costcalc32/exports.h"
#include "costcalc32/proposal_records/proposal_records.h"

using namespace kvi;
using namespace kvi::vorschlag;

KVI_EXPORT int KaViKosVorschlag(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      {0, AusListe, {Nahme::Einmal, "", "Beteiligter der Liste -> Vorschlagssatz"}, kDone},
      {1,
       AusZuordnungen,
       {Nahme::Einmal, "", "Beteiligter der Gebührenzuordnung -> Vorschlagssatz"},
       kDone},
      {2, Loeschen, {Nahme::Nichts, ""}, kDone},
  };
  return RunMode(mask, args, kModes);
}
