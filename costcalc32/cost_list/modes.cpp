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
      // cost_list/list_operations.cpp
      {1, TabellenVersionen, {Nahme::GeleerteListe, "L1"}, kDone},
      // cost_list/list_operations.cpp
      {2, GNotKGTabelle, {Nahme::GeleerteListe, "L1"}, kDone},
      // cost_list/list_operations.cpp
      {3, Gebuehrenrechte, {Nahme::GeleerteListe, "L1"}, kDone},
      // cost_list/list_operations.cpp
      {4, GNotKGKataloge, {Nahme::GeleerteListe, "L1"}, kDone},
      // cost_list/list_operations.cpp
      {5, AuswahlLoeschen, {Nahme::Eingabe, "L2"}, kDone},
      // cost_list/list_operations.cpp
      {7, EintragLoeschen, {Nahme::Eingabe, "L1"}, kDone},
      // A code the catalogue lacks or a missing value line keeps the entries before it: the
      // handler declares that exception where it stops (kBisFehlendemEintrag).
      // cost_list/catalogue_fees.cpp
      {8, KatalogGebuehrenKostO, {Nahme::Eingabe, "^L2 G10 L12"}, kFailedNegative},
      // cost_list/printed_list.cpp
      {10,
       KostenListeDrucken,
       {Nahme::Einmal, "L3", "Kostenliste, Liste der Urkunde -> Tabelle des Schreibens"},
       kDone},
      // cost_list/list_operations.cpp
      {13, Mehrwertsteuersatz, {Nahme::Nichts, "F1"}, kDone},
      // cost_list/list_operations.cpp
      {15, TextAlsZahl, {Nahme::Nichts, "F2"}, kDone},
      // cost_list/list_operations.cpp
      {16, ListenFragen, {Nahme::Nichts, "L2 ^L2 F3 ^L3"}, kDone},
      // cost_list/list_operations.cpp
      {18, ZeileInFelder, {Nahme::Nichts, "F3-7"}, kFailed},
      // cost_list/list_operations.cpp
      {19, ZeichenDerZeile, {Nahme::Nichts, "F3"}, kFailedNegative},
      // cost_list/list_operations.cpp
      {20, BeteiligtenZeile, {Nahme::Eingabe, "^L1"}, kFailed},
      // sheetcore/office_records/numbered_records.cpp
      {22, NaechsteLaufendeNummer, {Nahme::Nichts, "F6"}, kFailed},
      // sheetcore/office_records/numbered_records.cpp
      {23, LaufendeNummerFrei, {Nahme::Nichts, "F6"}, kFailed},
      // cost_list/list_operations.cpp
      {31, ZeilenDatenWeiter, {Nahme::NeueNummer, "F2-5"}, kFailed},
      // cost_list/list_operations.cpp
      {32, GenannteEintraegeEntfernen, {Nahme::Nichts, "L2"}, kDone},
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}
