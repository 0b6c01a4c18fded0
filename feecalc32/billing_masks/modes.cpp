// KaViKorListenFuellen: the lists, field texts, warnings and tax status of the billing masks.
// KaViKorBerechnung: the calculations of the billing masks: disbursements, amounts, shares,
// dates and the caption of the cost-sheet window. Item 0 is the mode.
#include "common/modes.h"

#include "feecalc32/billing_masks/amount_split.h"
#include "feecalc32/billing_masks/amounts.h"
#include "feecalc32/billing_masks/code_lists.h"
#include "feecalc32/billing_masks/disbursements.h"
#include "feecalc32/billing_masks/field_texts.h"
#include "feecalc32/billing_masks/legal_forms.h"
#include "feecalc32/billing_masks/mask_texts.h"
#include "feecalc32/billing_masks/participant_shares.h"
#include "feecalc32/billing_masks/warnings.h"
#include "feecalc32/exports.h"
#include "sheetcore/client_tax/tax_status.h"
#include "sheetcore/mask_helpers/code_fields.h"
#include "sheetcore/mask_helpers/mask_calculations.h"
#include "sheetcore/mask_helpers/mask_field_texts.h"

using namespace kvi;
using namespace kvi::abrechnung;

// Modes 4 and 12 and every number not listed do nothing.
KVI_EXPORT int KaViKorListenFuellen(CKVI_Window* mask, int, const char* args) {
  // A row ties a mode number to its handler and to what the mode changes. Numbers in the patterns
  // are positions in the argument string, not field numbers: L marks an item naming a list, F one
  // naming a field, ^ the parent mask. In "6,5,2,3" item 0 picks AnteilInFelder, item 1 names the
  // parent's list 5, and items 2 and 3 name the target fields, hence "F2-3". The list is left out
  // because mode 6 only reads it; mode 9 rewrites a line of it and declares "^L1". When a handler
  // writes to another item, its pattern has to follow.
  static constexpr Mode<MaskHandler> kModes[] = {
      // sheetcore/mask_helpers/code_fields.cpp
      {0, AuswahlAufheben, {Nahme::Nichts, "L1"}, kFailedNegative},
      // billing_masks/code_lists.cpp
      {1, CodesInListe, {Nahme::Eingabe, "L11"}, kFailedNegative},
      // billing_masks/code_lists.cpp
      {2, ListeInCodes, {Nahme::Nichts, "F1-10 ^F1-10"}, kFailedNegative},
      // sheetcore/mask_helpers/mask_field_texts.cpp
      {3, DmBetragAnhaengen, {Nahme::Nichts, "F1-3"}, kFailedNegative},
      // billing_masks/participant_shares.cpp
      {5, AnteileGleichVerteilen, {Nahme::Nichts, "L1"}, kFailedNegative},
      // billing_masks/participant_shares.cpp
      {6, AnteilInFelder, {Nahme::Nichts, "F2-3"}, kFailedNegative},
      // sheetcore/mask_helpers/mask_field_texts.cpp
      {7, RegionTeilen, {Nahme::Nichts, "F2-3"}, kFailedNegative},
      // billing_masks/participant_shares.cpp
      {8, AnteilSummePruefen, {Nahme::Nichts, ""}, kFailedNegative},
      // billing_masks/participant_shares.cpp
      {9, AnteilSchreiben, {Nahme::Eingabe, "^L1"}, kFailedNegative},
      // billing_masks/participant_shares.cpp
      {10,
       AnteileVollstaendig,
       {Nahme::Nichts, "^L1 F2 ^F2", "", Ausnahme::SetztBeiFehler,
        "wählt den Beteiligten ohne Anteil aus und sperrt das Feld"},
       kFailedNegative},
      // billing_masks/field_texts.cpp
      {11, KomboTexte, {Nahme::Nichts, "F3+"}, kFailedNegative},
      // billing_masks/code_lists.cpp
      {13, BloeckeFreigeben, {Nahme::Nichts, "F3+ ^F3+"}, kFailedNegative},
      // billing_masks/field_texts.cpp
      {14, WahrheitsTexte, {Nahme::Nichts, "F4-5"}, kFailedNegative},
      // billing_masks/field_texts.cpp
      {15, SatzAnhaengen, {Nahme::Nichts, "F1"}, kFailedNegative},
      // sheetcore/mask_helpers/mask_field_texts.cpp
      {16, AufZwoelfAuffuellen, {Nahme::Nichts, "F1"}, kFailedNegative},
      // billing_masks/code_lists.cpp
      {17, CodeAuswaehlen, {Nahme::Nichts, "L1"}, kFailedNegative},
      // sheetcore/mask_helpers/mask_field_texts.cpp
      {18, ZahlenSumme, {Nahme::Nichts, "F3"}, kFailedNegative},
      // sheetcore/mask_helpers/mask_field_texts.cpp
      {19, KopienReduziert, {Nahme::Nichts, "F1"}, kFailedNegative},
      // billing_masks/warnings.cpp
      {20, PrivatklageQuoten, {Nahme::Nichts, ""}, kFailedNegative},
      // billing_masks/warnings.cpp
      {21, AndereVertretung, {Nahme::Nichts, ""}, kFailedNegative},
      // billing_masks/field_texts.cpp
      {22, KomboText, {Nahme::Nichts, "F2"}, kFailedNegative},
      // billing_masks/code_lists.cpp
      {23, CodeInSpalteAuswaehlen, {Nahme::Nichts, "L1"}, kFailedNegative},
      // billing_masks/field_texts.cpp
      {24, StricheSchreiben, {Nahme::Nichts, "F1"}, kFailedNegative},
      // billing_masks/legal_forms.cpp
      {25, RechtsformenFuellen, {Nahme::GeleerteListe, "L1"}, kFailedNegative},
      // billing_masks/field_texts.cpp
      {26, AufZwanzigAuffuellen, {Nahme::Nichts, "F1"}, kFailedNegative},
      // Reports nothing, list unchanged.
      // sheetcore/client_tax/tax_status.cpp
      {27, ParteienSteuerStatus, {Nahme::Nichts, "L1"}, kDone},
      // sheetcore/client_tax/tax_status.cpp
      {28, MandantSteuerStatus, {Nahme::Nichts, "F3"}, kFailedNegative},
      // billing_masks/code_lists.cpp
      {29, JahresListe, {Nahme::GeleerteListe, "L1"}, kFailedNegative},
      // billing_masks/code_lists.cpp
      {30, ZeilenAbgleichen, {Nahme::Nichts, "L1"}, kFailedNegative},
      // billing_masks/code_lists.cpp
      {31, NaechsteZeileZerlegen, {Nahme::NeueNummer, "F2-4"}, kFailedNegative},
      // Its box text fails with 14207.
      // billing_masks/warnings.cpp
      {32, GutschriftenAnzahl, {Nahme::Nichts, "F1"}, kFailed, kMsgNoLineBuffer},
      // billing_masks/code_lists.cpp
      {33, CodeZeilenBehalten, {Nahme::Nichts, "L1"}, kFailedNegative},
      // sheetcore/client_tax/tax_status.cpp
      {34, AuslandMitUStId, {Nahme::Nichts, "F3 ^F3"}, kFailedNegative},
  };
  // Mode 10 has one row for two ways of working, so the row covers both. With "10,5,4,0" the
  // handler writes "OKAY" or "NOT" into field 4 of the calling mask, which is F2. With "10,5,4,1"
  // and a share missing it leaves that text alone, selects the line and disables field 4 of the
  // parent, which is ^F2; for this way the handler replaces the declaration through
  // UnterModusErklaeren. SetztBeiFehler belongs to the row because this call changes the mask
  // although it returns a failure.
  return RunMode(mask, args, kModes);
}

// Takes the same kind of call as KaViKorListenFuellen but numbers its modes separately: 5 is
// LaufendeSumme here and AnteileGleichVerteilen there, 20 is NamenVerbinden here and
// PrivatklageQuoten there. A mode number therefore means nothing without the name of the export it
// is passed to. The second parameter is unnamed and not handed on, so its value has no influence
// on the result; what the mode needs comes from the mask and the argument string.
KVI_EXPORT int KaViKorBerechnung(CKVI_Window* mask, int, const char* args) {
  // The numbers 0 to 29 stand here once each, in ascending order. Patterns count items, so a
  // leading option shifts them: in "20,0,1,2,3" item 1 is the option, items 2 and 3 name the
  // sources and item 4 names target field 3, which makes the pattern "F4". In "13,2,3" the target
  // is item 2, also field 3, so the pattern is "F2". M stands for the caption of a mask; mode 21
  // lists "M ^M" because, depending on index and target, it titles the calling mask or its parent.
  // The table is constant and holds no state between calls.
  static constexpr Mode<MaskHandler> kModes[] = {
      // billing_masks/disbursements.cpp
      {0, AuslagenBerechnen, {Nahme::Nichts, "F6-8 F11 F14"}, kFailedNegative},
      // billing_masks/amounts.cpp
      {1, BetragSkalieren, {Nahme::Nichts, "F3+"}, kFailedNegative},
      // billing_masks/amounts.cpp
      {2, CentUmrechnen, {Nahme::Nichts, "F3"}, kFailedNegative},
      // sheetcore/mask_helpers/mask_calculations.cpp
      {3, VorlagenOhneWaehrung, {Nahme::Nichts, "F1-3"}, kFailedNegative},
      // sheetcore/mask_helpers/mask_calculations.cpp
      {4, Heute, {Nahme::Nichts, "F1"}, kFailedNegative},
      // billing_masks/amounts.cpp
      {5, LaufendeSumme, {Nahme::NeueNummer, "F1 F3 ^F1 ^^F1"}, kFailedNegative},
      // sheetcore/mask_helpers/mask_calculations.cpp
      {6, ZaehlerErhoehen, {Nahme::NeueNummer, "F1"}, kFailedNegative},
      // sheetcore/mask_helpers/mask_calculations.cpp
      {7, ZaehlerSenken, {Nahme::NeueNummer, "F1"}, kFailedNegative},
      // sheetcore/mask_helpers/mask_calculations.cpp
      {8, ZaehlerWeiter, {Nahme::NeueNummer, "F1"}, kFailedNegative},
      // billing_masks/amounts.cpp
      {9, BetraegeVergleichen, {Nahme::Nichts, "F4"}, kFailedNegative},
      // billing_masks/disbursements.cpp
      {10, StundenOderVerhandlungstage, {Nahme::Nichts, "F4-5"}, kFailedNegative},
      // billing_masks/disbursements.cpp
      {11, RahmenTexte, {Nahme::Nichts, "F11-12"}, kFailedNegative},
      // billing_masks/amounts.cpp
      {12, BeideNullWarnen, {Nahme::Nichts, ""}, kFailedNegative},
      // billing_masks/mask_texts.cpp
      {13, DatumAlsText, {Nahme::Nichts, "F2"}, kFailedNegative},
      // sheetcore/mask_helpers/mask_calculations.cpp
      {14, BetragNegieren, {Nahme::NeueNummer, "F1"}, kFailedNegative},
      // billing_masks/amounts.cpp
      {15, BetragAlsText, {Nahme::Nichts, "F3"}, kFailedNegative},
      // billing_masks/amounts.cpp
      {16, KleinstBetragNullen, {Nahme::Nichts, "F1"}, kFailedNegative},
      // billing_masks/amounts.cpp
      {17, BetraegeVerrechnen, {Nahme::NeueNummer, "F2"}, kFailedNegative},
      // billing_masks/amounts.cpp
      {18, NettoUndMwst, {Nahme::Nichts, "F3-4"}, kFailedNegative},
      // billing_masks/amounts.cpp
      {19, DmInEuro, {Nahme::NeueNummer, "F1"}, kFailedNegative},
      // billing_masks/mask_texts.cpp
      {20, NamenVerbinden, {Nahme::Nichts, "F4"}, kFailedNegative},
      // sheetcore/mask_helpers/mask_calculations.cpp
      {21, KostenblattTitelSetzen, {Nahme::Nichts, "M ^M"}, kFailedNegative},
      // billing_masks/mask_texts.cpp
      {22, DatumTextInTag, {Nahme::Nichts, "F2"}, kFailedNegative},
      // billing_masks/mask_texts.cpp
      {23, ZahlTextInZahl, {Nahme::Nichts, "F2"}, kFailedNegative},
      // billing_masks/amount_split.cpp
      {24, BetragAufteilen, {Nahme::Nichts, "F3-5 F8 ^F3-5 ^F8"}, kFailedNegative},
      // billing_masks/amount_split.cpp
      {25, TeilDesBeteiligten, {Nahme::Nichts, "F3-6 F9 ^F3-6 ^F9"}, kFailedNegative},
      // billing_masks/mask_texts.cpp
      {26, Geschaeftszeichen, {Nahme::Nichts, "F2"}, kFailedNegative},
      // sheetcore/mask_helpers/mask_calculations.cpp
      {27, Aufrunden, {Nahme::Nichts, "F1-2"}, kFailedNegative},
      // sheetcore/mask_helpers/mask_calculations.cpp
      {28, MindestAnheben, {Nahme::Nichts, "F3-4"}, kFailedNegative},
      // billing_masks/amounts.cpp
      {29, GanzRunden, {Nahme::Nichts, "F1"}, kFailedNegative},
  };
  // The caller gets 0 for a finished mode and 1000 for a refused one. With "31.02.2024" in field
  // 1, "22,1,2" returns 1000, shows a box saying that nothing was changed, and field 2 keeps its
  // date. That wording binds the handler: it has to check its input completely before it writes
  // the first target. Blank input is not a refusal in modes 22 and 23; it returns 0 and stores
  // KVI_NO_DATE or 0.
  return RunMode(mask, args, kModes);
}
