// KaViKosKostenBlattFuellen: lines put into the notary's KostO cost sheet and figures read out of
// it. Item 0 is the sub-function, a 16-bit word; item 1 the field number of the sheet list. A
// number without an operation does nothing and returns 0.
#include "common/modes.h"

#include "costcalc32/exports.h"
#include "costcalc32/sheet_fill/sheet_fill.h"

using namespace kvi;
using namespace kvi::kosto_fuellen;

KVI_EXPORT int KaViKosKostenBlattFuellen(CKVI_Window* mask, int, const char* args) {
  // The question for a marked fee answers "0" when it can not look (no message); the fee and
  // reference positions (9, 11) and the text line (10) report to the cost mask themselves. The
  // postings of the account (15) and the escrow payouts (29) return -1000 themselves when their
  // record numbers can not be stored; the folding of amount columns (23) reports nothing.
  static constexpr Mode<CallHandler<Aufruf>> kModes[] = {
      {0, LeereZeile, kUnerklaert, kFailedNegative},                     // sheet_fill/text_lines.cpp
      {1, AuslagenPosition, kUnerklaert, kFailed},                       // sheet_fill/disbursements.cpp
      {2, Zwischensumme, kUnerklaert, kFailedNegative},                  // sheet_fill/sums.cpp
      {3, WertZeile, kUnerklaert, kFailedNegative},                      // sheet_fill/value_lines.cpp
      {4, MarkierteGebuehrOben, kUnerklaert, kDone},                     // sheet_fill/text_lines.cpp
      {5, PositionEntfernen, kUnerklaert, kFailed},                      // sheet_fill/removal.cpp
      {6, MwstZeile, kUnerklaert, kFailedNegative},                      // sheet_fill/sums.cpp
      {7, Summen, kUnerklaert, kFailedNegative},                         // sheet_fill/sums.cpp
      {8, NaechsteWertNummer, kUnerklaert, kFailed},                     // sheet_fill/value_lines.cpp
      {9, GebuehrPosition, kUnerklaert, kFailedNegative},                // sheet_fill/fee_positions.cpp
      {10, TextZeile, kUnerklaert, kFailedNegative},                     // sheet_fill/text_lines.cpp
      {11, kosto_fuellen::UrkundenBezug, kUnerklaert, kFailedNegative},  // sheet_fill/references.cpp
      {12, KatalogGebuehr, kUnerklaert, kDone},                          // sheet_fill/fee_positions.cpp
      {13, GebuehrenSumme, kUnerklaert, kFailed},                        // sheet_fill/totals.cpp
      {14, BuchungsSummen, kUnerklaert, kFailed},                        // sheet_fill/totals.cpp
      {15, KontoBuchungen, kUnerklaert, kDone},                          // sheet_fill/payments.cpp
      {16, GebuehrVorschau, kUnerklaert, kDone},                         // sheet_fill/fee_positions.cpp
      {21, SteuerpflichtigeAuslagen, kUnerklaert, kDone},                // sheet_fill/payments.cpp
      {23, BetragsSpaltenFalten, kUnerklaert, kDone},                    // sheet_fill/list_upkeep.cpp
      {26, PlatzhalterEntfernen, kUnerklaert, kFailed},                  // sheet_fill/list_upkeep.cpp
      {28, BewegungenVorbereiten, kUnerklaert, kFailed},                 // sheet_fill/escrow_payouts.cpp
      {29, TreuhandAuszahlungen, kUnerklaert, kDone},                    // sheet_fill/escrow_payouts.cpp
      {30, EndsummenZaehlen, kUnerklaert, kFailed},                      // sheet_fill/totals.cpp
      {31, ZahlungsText, kUnerklaert, kFailedNegative},                  // sheet_fill/payments.cpp
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}
