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
      {0, LeereZeile, kFailedNegative},     {1, AuslagenPosition, kFailed},
      {2, Zwischensumme, kFailedNegative},  {3, WertZeile, kFailedNegative},
      {4, MarkierteGebuehrOben, kDone},     {5, PositionEntfernen, kFailed},
      {6, MwstZeile, kFailedNegative},      {7, Summen, kFailedNegative},
      {8, NaechsteWertNummer, kFailed},     {9, GebuehrPosition, kFailedNegative},
      {10, TextZeile, kFailedNegative},     {11, UrkundenBezug, kFailedNegative},
      {12, KatalogGebuehr, kDone},          {13, GebuehrenSumme, kFailed},
      {14, BuchungsSummen, kFailed},        {15, KontoBuchungen, kDone},
      {16, GebuehrVorschau, kDone},         {21, SteuerpflichtigeAuslagen, kDone},
      {23, BetragsSpaltenFalten, kDone},    {26, PlatzhalterEntfernen, kFailed},
      {28, BewegungenVorbereiten, kFailed}, {29, TreuhandAuszahlungen, kDone},
      {30, EndsummenZaehlen, kFailed},      {31, ZahlungsText, kFailedNegative},
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}
