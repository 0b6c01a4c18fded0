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
      // sheetcore/mask_helpers/code_fields.cpp
      {0, AuswahlAufheben, {Nahme::Nichts, "L1"}, kFailed},
      // cost_mask_lists/code_lists.cpp
      {1, CodeDesEintrags, {Nahme::Nichts, "F2"}, kFailed},
      // cost_mask_lists/code_lists.cpp
      {2, CodesInListe, {Nahme::GeleerteListe, "L12"}, kFailed},
      // cost_mask_lists/code_lists.cpp
      {3, ListeInCodes, {Nahme::Nichts, "F2-11 ^F2-11"}, kFailed},
      // cost_mask_lists/participant_shares.cpp
      {4, AnteileGleichVerteilen, {Nahme::Nichts, "L1"}, kFailed},
      // cost_mask_lists/participant_shares.cpp
      {5, BruchInFelder, {Nahme::Nichts, "F2-3"}, kFailed},
      // sheetcore/mask_helpers/mask_field_texts.cpp
      {6, DmBetragAnhaengen, {Nahme::Nichts, "F1-3"}, kFailed},
      // cost_mask_lists/code_lists.cpp
      {7, ErstenEintragWaehlen, {Nahme::Nichts, "L1"}, kFailed},
      // cost_mask_lists/participant_shares.cpp
      {8, BruchSchreiben, {Nahme::Eingabe, "^L1"}, kFailed},
      // cost_mask_lists/participant_shares.cpp
      {9,
       AnteileVollstaendig,
       {Nahme::Nichts, "^L1 F2 ^F2", "", Ausnahme::SetztBeiFehler,
        "wählt den Beteiligten ohne Anteil aus und sperrt das Feld"},
       kFailed},
      // cost_mask_lists/participant_shares.cpp
      {10, AnteilSummePruefen, {Nahme::Nichts, ""}, kFailedNegative},
      // cost_mask_lists/participant_shares.cpp
      {11, ProzentSchreiben, {Nahme::Eingabe, "^L1"}, kFailed},
      // cost_mask_lists/participant_shares.cpp
      {12, ProzentInFeld, {Nahme::Nichts, "F2"}, kFailed},
      // sheetcore/mask_helpers/mask_field_texts.cpp
      {13, RegionTeilen, {Nahme::Nichts, "F2-3"}, kFailed},
      // cost_mask_lists/field_texts.cpp
      {14, JahrOderNaechsteNummer, {Nahme::Nichts, "F3"}, kFailed},
      // cost_mask_lists/code_lists.cpp
      {15,
       SonderGebuehren,
       {Nahme::Einmal, "L1", "Sondergebühren HEBE und INDI -> Liste"},
       kFailed},
      // cost_mask_lists/code_lists.cpp
      {16, NummernAufbereiten, {Nahme::Nichts, "L1 F1-2"}, kFailed},
      // cost_mask_lists/field_texts.cpp
      {19, NotarTitel, {Nahme::Nichts, "F1"}, kFailed},
      // cost_mask_lists/field_texts.cpp
      {20, VierZiffern, {Nahme::Nichts, "F2"}, kFailed},
      // cost_mask_lists/code_lists.cpp
      {23, CodeSuchen, {Nahme::Nichts, "L1"}, kFailed},
      // sheetcore/mask_helpers/mask_field_texts.cpp
      {25, AufZwoelfAuffuellen, {Nahme::Nichts, "F1"}, kFailed},
      // sheetcore/client_tax/tax_status.cpp
      {27, ParteienSteuerStatus, {Nahme::Nichts, "L1"}, kDone},
      // sheetcore/mask_helpers/mask_field_texts.cpp
      {28, ZahlenSumme, {Nahme::Nichts, "F3"}, kFailed},
      // sheetcore/mask_helpers/mask_field_texts.cpp
      {29, KopienReduziert, {Nahme::Nichts, "F1"}, kFailed},
      // cost_mask_lists/code_lists.cpp
      {30, WertTexte, {Nahme::Nichts, "L2 F3"}, kDone},
      // cost_mask_lists/field_texts.cpp
      {31, TexteUmbrechen, {Nahme::Nichts, "F4-6"}, kFailed},
      // sheetcore/client_tax/tax_status.cpp
      {32, MandantSteuerStatus, {Nahme::Nichts, "F3"}, kFailed},
      // cost_mask_lists/code_lists.cpp
      {33, NummerSuchen, {Nahme::Nichts, "F3"}, kFailed},
      // sheetcore/client_tax/tax_status.cpp
      {34, AuslandMitUStId, {Nahme::Nichts, "F3 ^F3"}, kFailed},
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}
