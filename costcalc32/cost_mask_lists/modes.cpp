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
      {0, AuswahlAufheben, kUnerklaert, kFailed},              // sheetcore/mask_helpers/code_fields.cpp
      {1, CodeDesEintrags, kUnerklaert, kFailed},              // cost_mask_lists/code_lists.cpp
      {2, CodesInListe, kUnerklaert, kFailed},                 // cost_mask_lists/code_lists.cpp
      {3, ListeInCodes, kUnerklaert, kFailed},                 // cost_mask_lists/code_lists.cpp
      {4, AnteileGleichVerteilen, kUnerklaert, kFailed},       // cost_mask_lists/participant_shares.cpp
      {5, BruchInFelder, kUnerklaert, kFailed},                // cost_mask_lists/participant_shares.cpp
      {6, DmBetragAnhaengen, kUnerklaert, kFailed},            // sheetcore/mask_helpers/mask_field_texts.cpp
      {7, ErstenEintragWaehlen, kUnerklaert, kFailed},         // cost_mask_lists/code_lists.cpp
      {8, BruchSchreiben, kUnerklaert, kFailed},               // cost_mask_lists/participant_shares.cpp
      {9, AnteileVollstaendig, kUnerklaert, kFailed},          // cost_mask_lists/participant_shares.cpp
      {10, AnteilSummePruefen, kUnerklaert, kFailedNegative},  // cost_mask_lists/participant_shares.cpp
      {11, ProzentSchreiben, kUnerklaert, kFailed},            // cost_mask_lists/participant_shares.cpp
      {12, ProzentInFeld, kUnerklaert, kFailed},               // cost_mask_lists/participant_shares.cpp
      {13, RegionTeilen, kUnerklaert, kFailed},                // sheetcore/mask_helpers/mask_field_texts.cpp
      {14, JahrOderNaechsteNummer, kUnerklaert, kFailed},      // cost_mask_lists/field_texts.cpp
      {15, SonderGebuehren, kUnerklaert, kFailed},             // cost_mask_lists/code_lists.cpp
      {16, NummernAufbereiten, kUnerklaert, kFailed},          // cost_mask_lists/code_lists.cpp
      {19, NotarTitel, kUnerklaert, kFailed},                  // cost_mask_lists/field_texts.cpp
      {20, VierZiffern, kUnerklaert, kFailed},                 // cost_mask_lists/field_texts.cpp
      {23, CodeSuchen, kUnerklaert, kFailed},                  // cost_mask_lists/code_lists.cpp
      {25, AufZwoelfAuffuellen, kUnerklaert, kFailed},         // sheetcore/mask_helpers/mask_field_texts.cpp
      {27, ParteienSteuerStatus, kUnerklaert, kDone},          // sheetcore/client_tax/tax_status.cpp
      {28, ZahlenSumme, kUnerklaert, kFailed},                 // sheetcore/mask_helpers/mask_field_texts.cpp
      {29, KopienReduziert, kUnerklaert, kFailed},             // sheetcore/mask_helpers/mask_field_texts.cpp
      {30, WertTexte, kUnerklaert, kDone},                     // cost_mask_lists/code_lists.cpp
      {31, TexteUmbrechen, kUnerklaert, kFailed},              // cost_mask_lists/field_texts.cpp
      {32, MandantSteuerStatus, kUnerklaert, kFailed},         // sheetcore/client_tax/tax_status.cpp
      {33, NummerSuchen, kUnerklaert, kFailed},                // cost_mask_lists/code_lists.cpp
      {34, AuslandMitUStId, kUnerklaert, kFailed},             // sheetcore/client_tax/tax_status.cpp
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}
