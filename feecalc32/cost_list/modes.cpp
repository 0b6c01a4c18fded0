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
      {0, WertDerInstanz, kUnerklaert, kFailedNegative},             // cost_list/cost_list_functions.cpp
      {1, Gerichtsgebuehr, kUnerklaert, kFailedNegative},            // cost_list/cost_list_functions.cpp
      {2, GebuehrenTexteUmschreiben, kUnerklaert, kFailedNegative},  // cost_list/cost_list_functions.cpp
      {3, RahmenGebuehrTexte, kUnerklaert, kFailedNegative},         // cost_list/cost_list_functions.cpp
      {4, NegativeBetraegeAbwaehlen, kUnerklaert, kFailedNegative},  // cost_list/cost_list_functions.cpp
      {5, TextAnhaengen, kUnerklaert, kFailedNegative},              // cost_list/cost_list_functions.cpp
      {6, ZeilenEndeLesen, kUnerklaert, kFailedNegative},            // cost_list/cost_list_functions.cpp
      {7, ZeileLoeschen, kUnerklaert, kFailedNegative},              // cost_list/cost_list_functions.cpp
      {8, GebuehrenUebernehmen, kUnerklaert, kFailedNegative},       // cost_list/fee_code_takeover.cpp
      {9, BetraegeDerCodes, kUnerklaert, kFailedNegative},           // cost_list/cost_list_functions.cpp
      {10, KostenListeDrucken, kUnerklaert, kFailedNegative},        // cost_list/cost_list_functions.cpp
      {11, TabellenVersionen, kUnerklaert, kFailedNegative},         // cost_list/cost_list_functions.cpp
      {12, Regionen, kUnerklaert, kFailedNegative},                  // cost_list/cost_list_functions.cpp
      {13, Mehrwertsteuersatz, kUnerklaert, kFailedNegative},        // cost_list/cost_list_functions.cpp
      {14, Bereiche, kUnerklaert, kFailedNegative},                  // cost_list/cost_list_functions.cpp
      {15, TextAlsZahl, kUnerklaert, kFailedNegative},               // cost_list/cost_list_functions.cpp
      {16, ListenFragen, kUnerklaert, kFailedNegative},              // cost_list/cost_list_functions.cpp
      {17, Sozialgerichte, kUnerklaert, kFailedNegative},            // cost_list/cost_list_functions.cpp
      {18, ElternZeilenDaten, kUnerklaert, kFailedNegative},         // cost_list/cost_list_functions.cpp
      {19, ElternZeilenZeichen, kUnerklaert, kFailedNegative},       // cost_list/cost_list_functions.cpp
      {22, NaechsteLaufendeNummer, kUnerklaert, kFailed},            // cost_list/cost_list_functions.cpp
      {23, LaufendeNummerFrei, kUnerklaert, kFailed},                // cost_list/cost_list_functions.cpp
      {27, OhneWirkung, kUnerklaert, kFailedNegative},               // cost_list/cost_list_functions.cpp
      {28, CodeNamenAuffrischen, kUnerklaert, kFailed},              // cost_list/cost_list_functions.cpp
      {29, WerteSenken, kUnerklaert, kFailedNegative},               // cost_list/cost_list_functions.cpp
      {30, ZeilenNummer, kUnerklaert, kFailedNegative},              // cost_list/cost_list_functions.cpp
      {31, ZeilenDatenWeiter, kUnerklaert, kFailedNegative},         // cost_list/cost_list_functions.cpp
      {32, CodesEntfernen, kUnerklaert, kFailedNegative},            // cost_list/cost_list_functions.cpp
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}
