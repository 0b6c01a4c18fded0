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
      {0, AuswahlAufheben, kUnerklaert, kFailedNegative},          // sheetcore/mask_helpers/code_fields.cpp
      {1, CodesInListe, kUnerklaert, kFailedNegative},             // billing_masks/code_lists.cpp
      {2, ListeInCodes, kUnerklaert, kFailedNegative},             // billing_masks/code_lists.cpp
      {3, DmBetragAnhaengen, kUnerklaert, kFailedNegative},        // sheetcore/mask_helpers/mask_field_texts.cpp
      {5, AnteileGleichVerteilen, kUnerklaert, kFailedNegative},   // billing_masks/participant_shares.cpp
      {6, AnteilInFelder, kUnerklaert, kFailedNegative},           // billing_masks/participant_shares.cpp
      {7, RegionTeilen, kUnerklaert, kFailedNegative},             // sheetcore/mask_helpers/mask_field_texts.cpp
      {8, AnteilSummePruefen, kUnerklaert, kFailedNegative},       // billing_masks/participant_shares.cpp
      {9, AnteilSchreiben, kUnerklaert, kFailedNegative},          // billing_masks/participant_shares.cpp
      {10, AnteileVollstaendig, kUnerklaert, kFailedNegative},     // billing_masks/participant_shares.cpp
      {11, KomboTexte, kUnerklaert, kFailedNegative},              // billing_masks/field_texts.cpp
      {13, BloeckeFreigeben, kUnerklaert, kFailedNegative},        // billing_masks/code_lists.cpp
      {14, WahrheitsTexte, kUnerklaert, kFailedNegative},          // billing_masks/field_texts.cpp
      {15, SatzAnhaengen, kUnerklaert, kFailedNegative},           // billing_masks/field_texts.cpp
      {16, AufZwoelfAuffuellen, kUnerklaert, kFailedNegative},     // sheetcore/mask_helpers/mask_field_texts.cpp
      {17, CodeAuswaehlen, kUnerklaert, kFailedNegative},          // billing_masks/code_lists.cpp
      {18, ZahlenSumme, kUnerklaert, kFailedNegative},             // sheetcore/mask_helpers/mask_field_texts.cpp
      {19, KopienReduziert, kUnerklaert, kFailedNegative},         // sheetcore/mask_helpers/mask_field_texts.cpp
      {20, PrivatklageQuoten, kUnerklaert, kFailedNegative},       // billing_masks/warnings.cpp
      {21, AndereVertretung, kUnerklaert, kFailedNegative},        // billing_masks/warnings.cpp
      {22, KomboText, kUnerklaert, kFailedNegative},               // billing_masks/field_texts.cpp
      {23, CodeInSpalteAuswaehlen, kUnerklaert, kFailedNegative},  // billing_masks/code_lists.cpp
      {24, StricheSchreiben, kUnerklaert, kFailedNegative},        // billing_masks/field_texts.cpp
      {25, RechtsformenFuellen, kUnerklaert, kFailedNegative},     // billing_masks/legal_forms.cpp
      {26, AufZwanzigAuffuellen, kUnerklaert, kFailedNegative},    // billing_masks/field_texts.cpp
      // Reports nothing, list unchanged.
      {27, ParteienSteuerStatus, kUnerklaert, kDone},             // sheetcore/client_tax/tax_status.cpp
      {28, MandantSteuerStatus, kUnerklaert, kFailedNegative},    // sheetcore/client_tax/tax_status.cpp
      {29, JahresListe, kUnerklaert, kFailedNegative},            // billing_masks/code_lists.cpp
      {30, ZeilenAbgleichen, kUnerklaert, kFailedNegative},       // billing_masks/code_lists.cpp
      {31, NaechsteZeileZerlegen, kUnerklaert, kFailedNegative},  // billing_masks/code_lists.cpp
      // Its box text fails with 14207.
      {32, GutschriftenAnzahl, kUnerklaert, kFailed, kMsgNoLineBuffer},  // billing_masks/warnings.cpp
      {33, CodeZeilenBehalten, kUnerklaert, kFailedNegative},            // billing_masks/code_lists.cpp
      {34, AuslandMitUStId, kUnerklaert, kFailedNegative},               // sheetcore/client_tax/tax_status.cpp
  };
  return RunMode(mask, args, kModes);
}

KVI_EXPORT int KaViKorBerechnung(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      {0, AuslagenBerechnen, kUnerklaert, kFailedNegative},     // billing_masks/disbursements.cpp
      {1, BetragSkalieren, kUnerklaert, kFailedNegative},       // billing_masks/amounts.cpp
      {2, CentUmrechnen, kUnerklaert, kFailedNegative},         // billing_masks/amounts.cpp
      {3, VorlagenOhneWaehrung, kUnerklaert, kFailedNegative},  // sheetcore/mask_helpers/mask_calculations.cpp
      {4, Heute, kUnerklaert, kFailedNegative},                 // sheetcore/mask_helpers/mask_calculations.cpp
      {5, LaufendeSumme, kUnerklaert, kFailedNegative},         // billing_masks/amounts.cpp
      {6, ZaehlerErhoehen, kUnerklaert, kFailedNegative},       // sheetcore/mask_helpers/mask_calculations.cpp
      {7, ZaehlerSenken, kUnerklaert, kFailedNegative},         // sheetcore/mask_helpers/mask_calculations.cpp
      {8, ZaehlerWeiter, kUnerklaert, kFailedNegative},         // sheetcore/mask_helpers/mask_calculations.cpp
      {9, BetraegeVergleichen, kUnerklaert, kFailedNegative},   // billing_masks/amounts.cpp
      {10, StundenOderVerhandlungstage, kUnerklaert, kFailedNegative},  // billing_masks/disbursements.cpp
      {11, RahmenTexte, kUnerklaert, kFailedNegative},                  // billing_masks/disbursements.cpp
      {12, BeideNullWarnen, kUnerklaert, kFailedNegative},              // billing_masks/amounts.cpp
      {13, DatumAlsText, kUnerklaert, kFailedNegative},                 // billing_masks/mask_texts.cpp
      {14, BetragNegieren, kUnerklaert, kFailedNegative},       // sheetcore/mask_helpers/mask_calculations.cpp
      {15, BetragAlsText, kUnerklaert, kFailedNegative},        // billing_masks/amounts.cpp
      {16, KleinstBetragNullen, kUnerklaert, kFailedNegative},  // billing_masks/amounts.cpp
      {17, BetraegeVerrechnen, kUnerklaert, kFailedNegative},   // billing_masks/amounts.cpp
      {18, NettoUndMwst, kUnerklaert, kFailedNegative},         // billing_masks/amounts.cpp
      {19, DmInEuro, kUnerklaert, kFailedNegative},             // billing_masks/amounts.cpp
      {20, NamenVerbinden, kUnerklaert, kFailedNegative},       // billing_masks/mask_texts.cpp
      {21, KostenblattTitelSetzen, kUnerklaert,
       kFailedNegative},                          // sheetcore/mask_helpers/mask_calculations.cpp
      {22, DatumTextInTag, kUnerklaert, kFailedNegative},      // billing_masks/mask_texts.cpp
      {23, ZahlTextInZahl, kUnerklaert, kFailedNegative},      // billing_masks/mask_texts.cpp
      {24, BetragAufteilen, kUnerklaert, kFailedNegative},     // billing_masks/amount_split.cpp
      {25, TeilDesBeteiligten, kUnerklaert, kFailedNegative},  // billing_masks/amount_split.cpp
      {26, Geschaeftszeichen, kUnerklaert, kFailedNegative},   // billing_masks/mask_texts.cpp
      {27, Aufrunden, kUnerklaert, kFailedNegative},           // sheetcore/mask_helpers/mask_calculations.cpp
      {28, MindestAnheben, kUnerklaert, kFailedNegative},      // sheetcore/mask_helpers/mask_calculations.cpp
      {29, GanzRunden, kUnerklaert, kFailedNegative},          // billing_masks/amounts.cpp
  };
  return RunMode(mask, args, kModes);
}
