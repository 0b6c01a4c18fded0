// KaViKosMessage: the event hook of the list fields of the notary's cost masks. Item 0 is the
// list field, item 1 the sub-function; sub-function 0 acts on event kind 2 (an entry chosen),
// the others on event kind 1 (a selection), sub-function 4 only on an event of the list itself.
#include "costcalc32/cost_mask_hook/selection_events.h"
#include "costcalc32/exports.h"

using namespace kvi;
using namespace kvi::kostenmaske;

// Sub-functions 6 and 8 act on the selection as the clerk made it for the event (the list is
// the call's input, H): every refused entry leaves it, and a repeat on what is left finds none.
static constexpr const char* kAbgelehnteVerlassen =
    "die abgelehnten Zeilen verlassen die Auswahl; ein zweiter Aufruf auf dem Rest findet keine";

// Every sub-function not listed does not act (-1). Without its list field sub-function 8
// answers 0, the others -1.
KVI_EXPORT int KaViKosMessage(CKVI_Window* mask, int eventKind, unsigned fieldId, int,
                              const char* args) {
  static constexpr EreignisModus kModes[] = {
      // cost_mask_hook/selection_events.cpp
      {0,
       2,
       false,
       EintragUebernehmen,
       {Nahme::Einmal, "L2 F3", "gewählter Eintrag -> Zielliste"},
       kFailedNegative},
      // cost_mask_hook/selection_events.cpp
      {3, 1, false, FeldBeiAuswahl, {Nahme::Nichts, "F2"}, kFailedNegative},
      // cost_mask_hook/selection_events.cpp
      {4, 1, true, FelderNachAuswahl, {Nahme::Nichts, "F2-4"}, kFailedNegative},
      // cost_mask_hook/selection_events.cpp
      {5, 1, false, KnopfUndNegativSprung, {Nahme::Nichts, "F2 M"}, kFailedNegative},
      // cost_mask_hook/selection_events.cpp
      {6,
       1,
       false,
       NegativenBetragAblehnen,
       {Nahme::Nichts, "H0", "", Ausnahme::SetztBeiFehler, kAbgelehnteVerlassen},
       kFailedNegative},
      // cost_mask_hook/selection_events.cpp
      {8,
       1,
       false,
       GutschriftAblehnen,
       {Nahme::Nichts, "H0 F3-4", "", Ausnahme::SetztBeiFehler, kAbgelehnteVerlassen},
       kFailedNegative,
       kDone},
  };
  return EreignisBehandeln(mask, eventKind, fieldId, args, kModes);
}
