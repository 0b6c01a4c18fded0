// KaViKosKostenListeFuellen: the lists of the notary cost masks. Item 0 is the sub-function, a
// 16-bit word; a number the table does not hold does nothing and returns 0, and so does a
// sub-function whose list field the mask lacks.
#include "common/modes.h"

#include "costcalc32/cost_list/list_operations.h"
#include "costcalc32/exports.h"
#include "sheetcore/office_records/numbered_records.h"

using namespace kvi;
using namespace kvi::kosten_liste;

// A lack of memory is reported (14232) and ends the call with the value of its row.
KVI_EXPORT int KaViKosKostenListeFuellen(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      {1, TabellenVersionen, kUnerklaert, kDone},                // cost_list/list_operations.cpp
      {2, GNotKGTabelle, kUnerklaert, kDone},                    // cost_list/list_operations.cpp
      {3, Gebuehrenrechte, kUnerklaert, kDone},                  // cost_list/list_operations.cpp
      {4, GNotKGKataloge, kUnerklaert, kDone},                   // cost_list/list_operations.cpp
      {5, AuswahlLoeschen, kUnerklaert, kDone},                  // cost_list/list_operations.cpp
      {7, EintragLoeschen, kUnerklaert, kDone},                  // cost_list/list_operations.cpp
      {8, KatalogGebuehrenKostO, kUnerklaert, kFailedNegative},  // cost_list/catalogue_fees.cpp
      {10, KostenListeDrucken, kUnerklaert, kDone},              // cost_list/printed_list.cpp
      {13, Mehrwertsteuersatz, kUnerklaert, kDone},              // cost_list/list_operations.cpp
      {15, TextAlsZahl, kUnerklaert, kDone},                     // cost_list/list_operations.cpp
      {16, ListenFragen, kUnerklaert, kDone},                    // cost_list/list_operations.cpp
      {18, ZeileInFelder, kUnerklaert, kFailed},                 // cost_list/list_operations.cpp
      {19, ZeichenDerZeile, kUnerklaert, kFailedNegative},       // cost_list/list_operations.cpp
      {20, BeteiligtenZeile, kUnerklaert, kFailed},              // cost_list/list_operations.cpp
      {22, NaechsteLaufendeNummer, kUnerklaert, kFailed},        // sheetcore/office_records/numbered_records.cpp
      {23, LaufendeNummerFrei, kUnerklaert, kFailed},            // sheetcore/office_records/numbered_records.cpp
      {31, ZeilenDatenWeiter, kUnerklaert, kFailed},             // cost_list/list_operations.cpp
      {32, GenannteEintraegeEntfernen, kUnerklaert, kDone},      // cost_list/list_operations.cpp
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}
