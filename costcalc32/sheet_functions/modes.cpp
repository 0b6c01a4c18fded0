// KaViKosKostenBlattFunktion: operations on a KostO cost sheet that already stands in the sheet
// list of the notary's cost mask. Item 0 is the sub-function, a 16-bit word; a number without an
// operation does nothing and returns 0.
#include "common/modes.h"

#include "costcalc32/exports.h"
#include "costcalc32/sheet_functions/sheet_functions.h"

using namespace kvi;
using namespace kvi::kosto_funktion;

KVI_EXPORT int KaViKosKostenBlattFunktion(CKVI_Window* mask, int, const char* args) {
  // A failure that a sub-function does not report itself (a buffer that can not be had) is
  // reported as 14232; the booking question reports 14207, the missing buffer of its text.
  static constexpr Mode<CallHandler<Aufruf>> kModes[] = {
      {0, kosto_fuellen::EndsummenZaehlen, kFailed},       // sheet_fill/totals.cpp
      {1, BuchungsFrage, kFailed, kMsgNoLineBuffer},       // sheet_functions/sheet_queries.cpp
      {2, AbgerechneteAbwaehlen, kFailedNegative},         // sheet_functions/sheet_queries.cpp
      {3, DmInEuroTexte, kFailed},                         // sheet_functions/list_utilities.cpp
      {4, UrkundenrolleLesen, kFailed},                    // sheet_functions/list_utilities.cpp
      {5, AuswahlAnhaengen, kFailedNegative},              // sheet_functions/list_utilities.cpp
      {6, KennungBeiAuswahl, kFailed},                     // sheet_functions/sheet_queries.cpp
      {7, KennungVorhanden, kFailed},                      // sheet_functions/sheet_queries.cpp
      {8, AnteilZeileEinfuegen, kFailed},                  // sheet_functions/share_lines.cpp
      {9, VerweiseSchreiben, kFailed},                     // sheet_functions/billing_marks.cpp
      {10, LageDerAuswahl, kFailed},                       // sheet_functions/sheet_queries.cpp
      {11, SpaltenLeeren, kFailed},                        // sheet_functions/list_utilities.cpp
      {14, SatzNummernSammeln, kFailedNegative},           // sheet_functions/record_lists.cpp
      {15, BuchungenMarkieren, kFailed},                   // sheet_functions/billing_marks.cpp
      {16, AbgerechneteBuchungenEntfernen, kFailed},       // sheet_functions/billed_lines.cpp
      {17, AnteilZeilenEntfernen, kFailed},                // sheet_functions/share_lines.cpp
      {19, ArtInJederInstanz, kFailed},                    // sheet_functions/line_kinds.cpp
      {20, ListeKopieren, kFailed},                        // sheet_functions/list_utilities.cpp
      {21, SatzNummerEntfernen, kFailed},                  // sheet_functions/record_lists.cpp
      {22, GerichtskostenVoll, kFailed},                   // sheet_functions/line_kinds.cpp
      {23, SaetzeMarkieren, kFailed},                      // sheet_functions/billing_marks.cpp
      {24, AbgerechneteHebegebuehrenEntfernen, kFailed},   // sheet_functions/billed_lines.cpp
      {25, AuszahlungsblockGebuehr, kFailedNegative},      // sheet_functions/escrow_block.cpp
      {26, AbgerechneteReisenEntfernen, kFailedNegative},  // sheet_functions/billed_lines.cpp
      {27, SteuerpflichtigeEntfernen, kFailed},            // sheet_functions/billed_lines.cpp
      {30, AuslagenKonto, kFailed},                        // sheet_functions/travel_records.cpp
      {31, ReisenEinfuegen, kFailedNegative},              // sheet_functions/travel_records.cpp
      {33, BezugNummernEntfernen, kFailedNegative},        // sheet_functions/list_utilities.cpp
      {34, SatzInLetzteZeile, kFailed},                    // sheet_functions/list_utilities.cpp
      {35, Geschaeftswert, kFailed},                       // sheet_functions/sheet_queries.cpp
      {36, SammelCodesVorhanden, kFailed},                 // sheet_functions/sheet_queries.cpp
      {37, NummerInLetzteZeile, kFailed},                  // sheet_functions/list_utilities.cpp
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}
