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
      {0, WertDerInstanz, kFailedNegative},             // cost_list/cost_list_functions.cpp
      {1, Gerichtsgebuehr, kFailedNegative},            // cost_list/cost_list_functions.cpp
      {2, GebuehrenTexteUmschreiben, kFailedNegative},  // cost_list/cost_list_functions.cpp
      {3, RahmenGebuehrTexte, kFailedNegative},         // cost_list/cost_list_functions.cpp
      {4, NegativeBetraegeAbwaehlen, kFailedNegative},  // cost_list/cost_list_functions.cpp
      {5, TextAnhaengen, kFailedNegative},              // cost_list/cost_list_functions.cpp
      {6, ZeilenEndeLesen, kFailedNegative},            // cost_list/cost_list_functions.cpp
      {7, ZeileLoeschen, kFailedNegative},              // cost_list/cost_list_functions.cpp
      {8, GebuehrenUebernehmen, kFailedNegative},       // cost_list/fee_code_takeover.cpp
      {9, BetraegeDerCodes, kFailedNegative},           // cost_list/cost_list_functions.cpp
      {10, KostenListeDrucken, kFailedNegative},        // cost_list/cost_list_functions.cpp
      {11, TabellenVersionen, kFailedNegative},         // cost_list/cost_list_functions.cpp
      {12, Regionen, kFailedNegative},                  // cost_list/cost_list_functions.cpp
      {13, Mehrwertsteuersatz, kFailedNegative},        // cost_list/cost_list_functions.cpp
      {14, Bereiche, kFailedNegative},                  // cost_list/cost_list_functions.cpp
      {15, TextAlsZahl, kFailedNegative},               // cost_list/cost_list_functions.cpp
      {16, ListenFragen, kFailedNegative},              // cost_list/cost_list_functions.cpp
      {17, Sozialgerichte, kFailedNegative},            // cost_list/cost_list_functions.cpp
      {18, ElternZeilenDaten, kFailedNegative},         // cost_list/cost_list_functions.cpp
      {19, ElternZeilenZeichen, kFailedNegative},       // cost_list/cost_list_functions.cpp
      {22, NaechsteLaufendeNummer, kFailed},            // cost_list/cost_list_functions.cpp
      {23, LaufendeNummerFrei, kFailed},                // cost_list/cost_list_functions.cpp
      {27, OhneWirkung, kFailedNegative},               // cost_list/cost_list_functions.cpp
      {28, CodeNamenAuffrischen, kFailed},              // cost_list/cost_list_functions.cpp
      {29, WerteSenken, kFailedNegative},               // cost_list/cost_list_functions.cpp
      {30, ZeilenNummer, kFailedNegative},              // cost_list/cost_list_functions.cpp
      {31, ZeilenDatenWeiter, kFailedNegative},         // cost_list/cost_list_functions.cpp
      {32, CodesEntfernen, kFailedNegative},            // cost_list/cost_list_functions.cpp
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}
