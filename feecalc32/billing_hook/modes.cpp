// KaViKorKey: the event hook of the billing masks' list fields. Item 0 is the list field, item 1
// the mode; modes 1 and 2 act on event code 2 (a line chosen), the others on event code 1 (a
// selection), modes 4 and 13 only on an event of the list itself.
#include "feecalc32/billing_hook/credit_note_guards.h"
#include "feecalc32/billing_hook/list_transfers.h"
#include "feecalc32/exports.h"

using namespace kvi;
using namespace kvi::abrechnung;

// Every mode number not listed does not act (-1).
KVI_EXPORT int KaViKorKey(CKVI_Window* mask, int eventCode, unsigned fieldId, int,
                          const char* args) {
  static constexpr EreignisModus kModes[] = {
      // billing_hook/list_transfers.cpp
      {1, 2, false, FamilienSacheGewaehlt, {Nahme::Nichts, "F2+ F16..17"}, kFailedNegative},
      // billing_hook/list_transfers.cpp
      {2,
       2,
       false,
       ZeileVerschieben,
       {Nahme::Einmal, "L0 L2", "gewählte Zeile -> zweite Liste (verschoben)"},
       kFailedNegative},
      // billing_hook/credit_note_guards.cpp
      {3,
       1,
       false,
       StornoOhneGutschrift,
       {Nahme::Nichts, "L0 F2..3 M", "", Ausnahme::SetztBeiFehler,
        "die abgelehnte Zeile verlässt die Auswahl"},
       kFailedNegative},
      // billing_hook/list_transfers.cpp
      {4, 1, true, KnoepfeNachAuswahl, {Nahme::Nichts, "F2..3 F4"}, kFailedNegative},
      // billing_hook/credit_note_guards.cpp
      {5,
       1,
       false,
       BetraegeUebernehmen,
       {Nahme::Nichts, "L0 F1+ M", "", Ausnahme::SetztBeiFehler,
        "die abgelehnte Zeile verlässt die Auswahl"},
       kFailedNegative},
      // billing_hook/credit_note_guards.cpp
      {6,
       1,
       false,
       StornoEinzelOderMehrere,
       {Nahme::Nichts, "L0 F4..5 F6", "", Ausnahme::SetztBeiFehler,
        "die abgelehnte Zeile verlässt die Auswahl"},
       kFailedNegative},
      // billing_hook/list_transfers.cpp
      {7, 1, false, StbRahmenTexte, {Nahme::Nichts, "F2+"}, kFailedNegative},
      // billing_hook/credit_note_guards.cpp
      {8,
       1,
       false,
       GutschreibenOhneGutschrift,
       {Nahme::Nichts, "L0 F3..4", "", Ausnahme::SetztBeiFehler,
        "die abgelehnte Zeile verlässt die Auswahl"},
       kFailedNegative},
      // billing_hook/list_transfers.cpp
      {9, 1, false, KnopfUndSprung, {Nahme::Nichts, "F2-3 M"}, kFailedNegative},
      // A failed transfer of modes 10 to 16 is reported and skipped; the event counts as handled.
      // billing_hook/list_transfers.cpp
      {10, 1, false, AnschriftUndAnrede, {Nahme::Nichts, "F2+ F3..5"}, kDone},
      // billing_hook/list_transfers.cpp
      {11, 1, false, NummerUndText, {Nahme::Nichts, "F2-4"}, kDone},
      // billing_hook/list_transfers.cpp
      {12, 1, false, NummerDerZeile, {Nahme::Nichts, "F2-3"}, kDone},
      // billing_hook/list_transfers.cpp
      {13, 1, true, KnoepfeBeiNull, {Nahme::Nichts, "F3..4 F5"}, kDone},
      // billing_hook/list_transfers.cpp
      {14, 1, false, VersichererUndSchaden, {Nahme::Nichts, "F2+"}, kDone},
      // billing_hook/list_transfers.cpp
      {15, 1, false, AnschriftTexte, {Nahme::Nichts, "F2-7"}, kDone},
      // billing_hook/list_transfers.cpp
      {16, 1, false, VierBetraege, {Nahme::Nichts, "F2-5"}, kDone},
  };
  return EreignisBehandeln(mask, eventCode, fieldId, args, kModes);
}
