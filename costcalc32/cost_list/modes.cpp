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
      {1, TabellenVersionen, kDone},                // cost_list/list_operations.cpp
      {2, GNotKGTabelle, kDone},                    // cost_list/list_operations.cpp
      {3, Gebuehrenrechte, kDone},                  // cost_list/list_operations.cpp
      {4, GNotKGKataloge, kDone},                   // cost_list/list_operations.cpp
      {5, AuswahlLoeschen, kDone},                  // cost_list/list_operations.cpp
      {7, EintragLoeschen, kDone},                  // cost_list/list_operations.cpp
      {8, KatalogGebuehrenKostO, kFailedNegative},  // cost_list/catalogue_fees.cpp
      {10, KostenListeDrucken, kDone},              // cost_list/printed_list.cpp
      {13, Mehrwertsteuersatz, kDone},              // cost_list/list_operations.cpp
      {15, TextAlsZahl, kDone},                     // cost_list/list_operations.cpp
      {16, ListenFragen, kDone},                    // cost_list/list_operations.cpp
      {18, ZeileInFelder, kFailed},                 // cost_list/list_operations.cpp
      {19, ZeichenDerZeile, kFailedNegative},       // cost_list/list_operations.cpp
      {20, BeteiligtenZeile, kFailed},              // cost_list/list_operations.cpp
      {22, NaechsteLaufendeNummer, kFailed},        // sheetcore/office_records/numbered_records.cpp
      {23, LaufendeNummerFrei, kFailed},            // sheetcore/office_records/numbered_records.cpp
      {31, ZeilenDatenWeiter, kFailed},             // cost_list/list_operations.cpp
      {32, GenannteEintraegeEntfernen, kDone},      // cost_list/list_operations.cpp
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}
