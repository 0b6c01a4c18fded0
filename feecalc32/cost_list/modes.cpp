// KaViKorKostenListeFuellen: the lists around the lawyer's cost sheet, the taking of fee codes
// into it and its printing. Item 0 is the mode, a 16-bit word.
#include "common/modes.h"

#include "feecalc32/cost_list/cost_list_functions.h"
#include "feecalc32/cost_list/fee_code_takeover.h"
#include "feecalc32/exports.h"
#include "sheetcore/office_records/numbered_records.h"

using namespace kvi;
using namespace kvi::liste;

KVI_EXPORT int KaViKorKostenListeFuellen(CKVI_Window* mask, int, const char* args) {
  // An error message ends a mode with -1000; modes 22, 23 and 28 end with 1000 when their
  // record and key buffers can not be had.
  static constexpr Mode<MaskHandler> kModes[] = {
      // cost_list/cost_list_functions.cpp
      {0, WertDerInstanz, {Nahme::Nichts, "F2"}, kFailedNegative},
      // cost_list/cost_list_functions.cpp
      {1, Gerichtsgebuehr, {Nahme::Nichts, "F8"}, kFailedNegative},
      // cost_list/cost_list_functions.cpp
      {2, GebuehrenTexteUmschreiben, {Nahme::Nichts, "^L2 ^^L2"}, kFailedNegative},
      // cost_list/cost_list_functions.cpp
      {3, RahmenGebuehrTexte, {Nahme::Nichts, "F7-8"}, kFailedNegative},
      // cost_list/cost_list_functions.cpp
      {4, NegativeBetraegeAbwaehlen, {Nahme::Nichts, "L1"}, kFailedNegative},
      // cost_list/cost_list_functions.cpp
      {5, TextAnhaengen, {Nahme::Eingabe, "L1"}, kFailedNegative},
      // cost_list/cost_list_functions.cpp
      {6, ZeilenEndeLesen, {Nahme::Nichts, "F2"}, kFailedNegative},
      // cost_list/cost_list_functions.cpp
      {7, ZeileLoeschen, {Nahme::Nichts, "L1"}, kFailedNegative},
      // cost_list/fee_code_takeover.cpp
      {8,
       GebuehrenUebernehmen,
       {Nahme::Eingabe, "^L2 ^^L2 G13 F15 F17 ^F5-6 ^^F5-6"},
       kFailedNegative},
      // cost_list/cost_list_functions.cpp
      {9, BetraegeDerCodes, {Nahme::Nichts, "F4+"}, kFailedNegative},
      // cost_list/cost_list_functions.cpp
      {10,
       KostenListeDrucken,
       {Nahme::Einmal, "L14", "Kostenblatt -> Tabelle des Briefs"},
       kFailedNegative},
      // cost_list/cost_list_functions.cpp
      {11, TabellenVersionen, {Nahme::GeleerteListe, "L1"}, kFailedNegative},
      // cost_list/cost_list_functions.cpp
      {12, Regionen, {Nahme::GeleerteListe, "L1"}, kFailedNegative},
      // cost_list/cost_list_functions.cpp
      {13, Mehrwertsteuersatz, {Nahme::Nichts, "F1"}, kFailedNegative},
      // cost_list/cost_list_functions.cpp
      {14, Bereiche, {Nahme::GeleerteListe, "L1"}, kFailedNegative},
      // cost_list/cost_list_functions.cpp
      {15, TextAlsZahl, {Nahme::Nichts, "F2"}, kFailedNegative},
      // cost_list/cost_list_functions.cpp
      {16, ListenFragen, {Nahme::Nichts, "L2 ^L2 ^L3 F3-5"}, kFailedNegative},
      // cost_list/cost_list_functions.cpp
      {17, Sozialgerichte, {Nahme::GeleerteListe, "L1"}, kFailedNegative},
      // cost_list/cost_list_functions.cpp
      {18, ElternZeilenDaten, {Nahme::Nichts, "F3-7"}, kFailedNegative},
      // cost_list/cost_list_functions.cpp
      {19, ElternZeilenZeichen, {Nahme::Nichts, "F3"}, kFailedNegative},
      // cost_list/cost_list_functions.cpp
      {22, NaechsteLaufendeNummer, {Nahme::Nichts, "F6"}, kFailed},
      // cost_list/cost_list_functions.cpp
      {23, LaufendeNummerFrei, {Nahme::Nichts, "F6"}, kFailed},
      // cost_list/cost_list_functions.cpp
      {27, OhneWirkung, {Nahme::Nichts, ""}, kFailedNegative},
      // cost_list/cost_list_functions.cpp
      {28, CodeNamenAuffrischen, {Nahme::Nichts, "L1"}, kFailed},
      // cost_list/cost_list_functions.cpp
      {29, WerteSenken, {Nahme::NeueNummer, "F3-4"}, kFailedNegative},
      // cost_list/cost_list_functions.cpp
      {30, ZeilenNummer, {Nahme::Nichts, "F2"}, kFailedNegative},
      // cost_list/cost_list_functions.cpp
      {31, ZeilenDatenWeiter, {Nahme::NeueNummer, "F2-6"}, kFailedNegative},
      // cost_list/cost_list_functions.cpp
      {32, CodesEntfernen, {Nahme::Nichts, "L2"}, kFailedNegative},
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}
