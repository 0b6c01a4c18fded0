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
      {0, kosto_fuellen::EndsummenZaehlen, kFailed},
      {1, BuchungsFrage, kFailed, kMsgNoLineBuffer},
      {2, AbgerechneteAbwaehlen, kFailedNegative},
      {3, DmInEuroTexte, kFailed},
      {4, UrkundenrolleLesen, kFailed},
      {5, AuswahlAnhaengen, kFailedNegative},
      {6, KennungBeiAuswahl, kFailed},
      {7, KennungVorhanden, kFailed},
      {8, AnteilZeileEinfuegen, kFailed},
      {9, VerweiseSchreiben, kFailed},
      {10, LageDerAuswahl, kFailed},
      {11, SpaltenLeeren, kFailed},
      {14, SatzNummernSammeln, kFailedNegative},
      {15, BuchungenMarkieren, kFailed},
      {16, AbgerechneteBuchungenEntfernen, kFailed},
      {17, AnteilZeilenEntfernen, kFailed},
      {19, ArtInJederInstanz, kFailed},
      {20, ListeKopieren, kFailed},
      {21, SatzNummerEntfernen, kFailed},
      {22, GerichtskostenVoll, kFailed},
      {23, SaetzeMarkieren, kFailed},
      {24, AbgerechneteHebegebuehrenEntfernen, kFailed},
      {25, AuszahlungsblockGebuehr, kFailedNegative},
      {26, AbgerechneteReisenEntfernen, kFailedNegative},
      {27, SteuerpflichtigeEntfernen, kFailed},
      {30, AuslagenKonto, kFailed},
      {31, ReisenEinfuegen, kFailedNegative},
      {33, BezugNummernEntfernen, kFailedNegative},
      {34, SatzInLetzteZeile, kFailed},
      {35, Geschaeftswert, kFailed},
      {36, SammelCodesVorhanden, kFailed},
      {37, NummerInLetzteZeile, kFailed},
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}
