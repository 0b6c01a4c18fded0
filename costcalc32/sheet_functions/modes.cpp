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
      {0, kosto_fuellen::EndsummenZaehlen, kUnerklaert, kFailed},       // sheet_fill/totals.cpp
      {1, BuchungsFrage, kUnerklaert, kFailed, kMsgNoLineBuffer},       // sheet_functions/sheet_queries.cpp
      {2, AbgerechneteAbwaehlen, kUnerklaert, kFailedNegative},         // sheet_functions/sheet_queries.cpp
      {3, DmInEuroTexte, kUnerklaert, kFailed},                         // sheet_functions/list_utilities.cpp
      {4, UrkundenrolleLesen, kUnerklaert, kFailed},                    // sheet_functions/list_utilities.cpp
      {5, AuswahlAnhaengen, kUnerklaert, kFailedNegative},              // sheet_functions/list_utilities.cpp
      {6, KennungBeiAuswahl, kUnerklaert, kFailed},                     // sheet_functions/sheet_queries.cpp
      {7, KennungVorhanden, kUnerklaert, kFailed},                      // sheet_functions/sheet_queries.cpp
      {8, AnteilZeileEinfuegen, kUnerklaert, kFailed},                  // sheet_functions/share_lines.cpp
      {9, VerweiseSchreiben, kUnerklaert, kFailed},                     // sheet_functions/billing_marks.cpp
      {10, LageDerAuswahl, kUnerklaert, kFailed},                       // sheet_functions/sheet_queries.cpp
      {11, SpaltenLeeren, kUnerklaert, kFailed},                        // sheet_functions/list_utilities.cpp
      {14, SatzNummernSammeln, kUnerklaert, kFailedNegative},           // sheet_functions/record_lists.cpp
      {15, BuchungenMarkieren, kUnerklaert, kFailed},                   // sheet_functions/billing_marks.cpp
      {16, AbgerechneteBuchungenEntfernen, kUnerklaert, kFailed},       // sheet_functions/billed_lines.cpp
      {17, AnteilZeilenEntfernen, kUnerklaert, kFailed},                // sheet_functions/share_lines.cpp
      {19, ArtInJederInstanz, kUnerklaert, kFailed},                    // sheet_functions/line_kinds.cpp
      {20, ListeKopieren, kUnerklaert, kFailed},                        // sheet_functions/list_utilities.cpp
      {21, SatzNummerEntfernen, kUnerklaert, kFailed},                  // sheet_functions/record_lists.cpp
      {22, GerichtskostenVoll, kUnerklaert, kFailed},                   // sheet_functions/line_kinds.cpp
      {23, SaetzeMarkieren, kUnerklaert, kFailed},                      // sheet_functions/billing_marks.cpp
      {24, AbgerechneteHebegebuehrenEntfernen, kUnerklaert, kFailed},   // sheet_functions/billed_lines.cpp
      {25, AuszahlungsblockGebuehr, kUnerklaert, kFailedNegative},      // sheet_functions/escrow_block.cpp
      {26, AbgerechneteReisenEntfernen, kUnerklaert, kFailedNegative},  // sheet_functions/billed_lines.cpp
      {27, SteuerpflichtigeEntfernen, kUnerklaert, kFailed},            // sheet_functions/billed_lines.cpp
      {30, AuslagenKonto, kUnerklaert, kFailed},                        // sheet_functions/travel_records.cpp
      {31, ReisenEinfuegen, kUnerklaert, kFailedNegative},              // sheet_functions/travel_records.cpp
      {33, BezugNummernEntfernen, kUnerklaert, kFailedNegative},        // sheet_functions/list_utilities.cpp
      {34, SatzInLetzteZeile, kUnerklaert, kFailed},                    // sheet_functions/list_utilities.cpp
      {35, Geschaeftswert, kUnerklaert, kFailed},                       // sheet_functions/sheet_queries.cpp
      {36, SammelCodesVorhanden, kUnerklaert, kFailed},                 // sheet_functions/sheet_queries.cpp
      {37, NummerInLetzteZeile, kUnerklaert, kFailed},                  // sheet_functions/list_utilities.cpp
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}
