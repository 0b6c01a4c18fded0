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
  static constexpr Mode<MaskHandler> kModes[] = {
      {0, AuswahlAufheben, kFailedNegative},          // sheetcore/mask_helpers/code_fields.cpp
      {1, CodesInListe, kFailedNegative},             // billing_masks/code_lists.cpp
      {2, ListeInCodes, kFailedNegative},             // billing_masks/code_lists.cpp
      {3, DmBetragAnhaengen, kFailedNegative},        // sheetcore/mask_helpers/mask_field_texts.cpp
      {5, AnteileGleichVerteilen, kFailedNegative},   // billing_masks/participant_shares.cpp
      {6, AnteilInFelder, kFailedNegative},           // billing_masks/participant_shares.cpp
      {7, RegionTeilen, kFailedNegative},             // sheetcore/mask_helpers/mask_field_texts.cpp
      {8, AnteilSummePruefen, kFailedNegative},       // billing_masks/participant_shares.cpp
      {9, AnteilSchreiben, kFailedNegative},          // billing_masks/participant_shares.cpp
      {10, AnteileVollstaendig, kFailedNegative},     // billing_masks/participant_shares.cpp
      {11, KomboTexte, kFailedNegative},              // billing_masks/field_texts.cpp
      {13, BloeckeFreigeben, kFailedNegative},        // billing_masks/code_lists.cpp
      {14, WahrheitsTexte, kFailedNegative},          // billing_masks/field_texts.cpp
      {15, SatzAnhaengen, kFailedNegative},           // billing_masks/field_texts.cpp
      {16, AufZwoelfAuffuellen, kFailedNegative},     // sheetcore/mask_helpers/mask_field_texts.cpp
      {17, CodeAuswaehlen, kFailedNegative},          // billing_masks/code_lists.cpp
      {18, ZahlenSumme, kFailedNegative},             // sheetcore/mask_helpers/mask_field_texts.cpp
      {19, KopienReduziert, kFailedNegative},         // sheetcore/mask_helpers/mask_field_texts.cpp
      {20, PrivatklageQuoten, kFailedNegative},       // billing_masks/warnings.cpp
      {21, AndereVertretung, kFailedNegative},        // billing_masks/warnings.cpp
      {22, KomboText, kFailedNegative},               // billing_masks/field_texts.cpp
      {23, CodeInSpalteAuswaehlen, kFailedNegative},  // billing_masks/code_lists.cpp
      {24, StricheSchreiben, kFailedNegative},        // billing_masks/field_texts.cpp
      {25, RechtsformenFuellen, kFailedNegative},     // billing_masks/legal_forms.cpp
      {26, AufZwanzigAuffuellen, kFailedNegative},    // billing_masks/field_texts.cpp
      // Reports nothing, list unchanged.
      {27, ParteienSteuerStatus, kDone},             // sheetcore/client_tax/tax_status.cpp
      {28, MandantSteuerStatus, kFailedNegative},    // sheetcore/client_tax/tax_status.cpp
      {29, JahresListe, kFailedNegative},            // billing_masks/code_lists.cpp
      {30, ZeilenAbgleichen, kFailedNegative},       // billing_masks/code_lists.cpp
      {31, NaechsteZeileZerlegen, kFailedNegative},  // billing_masks/code_lists.cpp
      // Its box text fails with 14207.
      {32, GutschriftenAnzahl, kFailed, kMsgNoLineBuffer},  // billing_masks/warnings.cpp
      {33, CodeZeilenBehalten, kFailedNegative},            // billing_masks/code_lists.cpp
      {34, AuslandMitUStId, kFailedNegative},               // sheetcore/client_tax/tax_status.cpp
  };
  return RunMode(mask, args, kModes);
}

KVI_EXPORT int KaViKorBerechnung(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      {0, AuslagenBerechnen, kFailedNegative},     // billing_masks/disbursements.cpp
      {1, BetragSkalieren, kFailedNegative},       // billing_masks/amounts.cpp
      {2, CentUmrechnen, kFailedNegative},         // billing_masks/amounts.cpp
      {3, VorlagenOhneWaehrung, kFailedNegative},  // sheetcore/mask_helpers/mask_calculations.cpp
      {4, Heute, kFailedNegative},                 // sheetcore/mask_helpers/mask_calculations.cpp
      {5, LaufendeSumme, kFailedNegative},         // billing_masks/amounts.cpp
      {6, ZaehlerErhoehen, kFailedNegative},       // sheetcore/mask_helpers/mask_calculations.cpp
      {7, ZaehlerSenken, kFailedNegative},         // sheetcore/mask_helpers/mask_calculations.cpp
      {8, ZaehlerWeiter, kFailedNegative},         // sheetcore/mask_helpers/mask_calculations.cpp
      {9, BetraegeVergleichen, kFailedNegative},   // billing_masks/amounts.cpp
      {10, StundenOderVerhandlungstage, kFailedNegative},  // billing_masks/disbursements.cpp
      {11, RahmenTexte, kFailedNegative},                  // billing_masks/disbursements.cpp
      {12, BeideNullWarnen, kFailedNegative},              // billing_masks/amounts.cpp
      {13, DatumAlsText, kFailedNegative},                 // billing_masks/mask_texts.cpp
      {14, BetragNegieren, kFailedNegative},       // sheetcore/mask_helpers/mask_calculations.cpp
      {15, BetragAlsText, kFailedNegative},        // billing_masks/amounts.cpp
      {16, KleinstBetragNullen, kFailedNegative},  // billing_masks/amounts.cpp
      {17, BetraegeVerrechnen, kFailedNegative},   // billing_masks/amounts.cpp
      {18, NettoUndMwst, kFailedNegative},         // billing_masks/amounts.cpp
      {19, DmInEuro, kFailedNegative},             // billing_masks/amounts.cpp
      {20, NamenVerbinden, kFailedNegative},       // billing_masks/mask_texts.cpp
      {21, KostenblattTitelSetzen,
       kFailedNegative},                          // sheetcore/mask_helpers/mask_calculations.cpp
      {22, DatumTextInTag, kFailedNegative},      // billing_masks/mask_texts.cpp
      {23, ZahlTextInZahl, kFailedNegative},      // billing_masks/mask_texts.cpp
      {24, BetragAufteilen, kFailedNegative},     // billing_masks/amount_split.cpp
      {25, TeilDesBeteiligten, kFailedNegative},  // billing_masks/amount_split.cpp
      {26, Geschaeftszeichen, kFailedNegative},   // billing_masks/mask_texts.cpp
      {27, Aufrunden, kFailedNegative},           // sheetcore/mask_helpers/mask_calculations.cpp
      {28, MindestAnheben, kFailedNegative},      // sheetcore/mask_helpers/mask_calculations.cpp
      {29, GanzRunden, kFailedNegative},          // billing_masks/amounts.cpp
  };
  return RunMode(mask, args, kModes);
}
