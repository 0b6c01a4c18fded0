// KaViKosListenFuellen: the lists and single fields of the notary's cost masks: the shares of
// the participants, the fee-code, value-text and number lists, field texts and numbers, and the
// tax status marks of participants and clients. Item 0 is the sub-function, a 16-bit word; a
// number without an operation (17, 18, 21, 22, 24, 26, above 34) does nothing and returns 0, and
// so does a sub-function whose list field the mask lacks.
#include "common/modes.h"

#include "costcalc32/cost_mask_lists/code_lists.h"
#include "costcalc32/cost_mask_lists/field_texts.h"
#include "costcalc32/cost_mask_lists/participant_shares.h"
#include "costcalc32/exports.h"
#include "sheetcore/client_tax/tax_status.h"
#include "sheetcore/mask_helpers/code_fields.h"
#include "sheetcore/mask_helpers/mask_field_texts.h"

using namespace kvi;
using namespace kvi::kosten_masken;

// A lack of memory is reported (14232) and ends the call with 1000, in the sum check with
// -1000. The value texts (30) and the tax status marks of the list (27) report nothing and leave
// the list as it was.
KVI_EXPORT int KaViKosListenFuellen(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      {0, AuswahlAufheben, kFailed},
      {1, CodeDesEintrags, kFailed},
      {2, CodesInListe, kFailed},
      {3, ListeInCodes, kFailed},
      {4, AnteileGleichVerteilen, kFailed},
      {5, BruchInFelder, kFailed},
      {6, DmBetragAnhaengen, kFailed},
      {7, ErstenEintragWaehlen, kFailed},
      {8, BruchSchreiben, kFailed},
      {9, AnteileVollstaendig, kFailed},
      {10, AnteilSummePruefen, kFailedNegative},
      {11, ProzentSchreiben, kFailed},
      {12, ProzentInFeld, kFailed},
      {13, RegionTeilen, kFailed},
      {14, JahrOderNaechsteNummer, kFailed},
      {15, SonderGebuehren, kFailed},
      {16, NummernAufbereiten, kFailed},
      {19, NotarTitel, kFailed},
      {20, VierZiffern, kFailed},
      {23, CodeSuchen, kFailed},
      {25, AufZwoelfAuffuellen, kFailed},
      {27, ParteienSteuerStatus, kDone},
      {28, ZahlenSumme, kFailed},
      {29, KopienReduziert, kFailed},
      {30, WertTexte, kDone},
      {31, TexteUmbrechen, kFailed},
      {32, MandantSteuerStatus, kFailed},
      {33, NummerSuchen, kFailed},
      {34, AuslandMitUStId, kFailed},
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}
