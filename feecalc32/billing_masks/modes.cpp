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
      {0, AuswahlAufheben, kFailedNegative},
      {1, CodesInListe, kFailedNegative},
      {2, ListeInCodes, kFailedNegative},
      {3, DmBetragAnhaengen, kFailedNegative},
      {5, AnteileGleichVerteilen, kFailedNegative},
      {6, AnteilInFelder, kFailedNegative},
      {7, RegionTeilen, kFailedNegative},
      {8, AnteilSummePruefen, kFailedNegative},
      {9, AnteilSchreiben, kFailedNegative},
      {10, AnteileVollstaendig, kFailedNegative},
      {11, KomboTexte, kFailedNegative},
      {13, BloeckeFreigeben, kFailedNegative},
      {14, WahrheitsTexte, kFailedNegative},
      {15, SatzAnhaengen, kFailedNegative},
      {16, AufZwoelfAuffuellen, kFailedNegative},
      {17, CodeAuswaehlen, kFailedNegative},
      {18, ZahlenSumme, kFailedNegative},
      {19, KopienReduziert, kFailedNegative},
      {20, PrivatklageQuoten, kFailedNegative},
      {21, AndereVertretung, kFailedNegative},
      {22, KomboText, kFailedNegative},
      {23, CodeInSpalteAuswaehlen, kFailedNegative},
      {24, StricheSchreiben, kFailedNegative},
      {25, RechtsformenFuellen, kFailedNegative},
      {26, AufZwanzigAuffuellen, kFailedNegative},
      {27, ParteienSteuerStatus, kDone},  // reports nothing, list unchanged
      {28, MandantSteuerStatus, kFailedNegative},
      {29, JahresListe, kFailedNegative},
      {30, ZeilenAbgleichen, kFailedNegative},
      {31, NaechsteZeileZerlegen, kFailedNegative},
      {32, GutschriftenAnzahl, kFailed, kMsgNoLineBuffer},  // its box text fails with 14207
      {33, CodeZeilenBehalten, kFailedNegative},
      {34, AuslandMitUStId, kFailedNegative},
  };
  return RunMode(mask, args, kModes);
}

KVI_EXPORT int KaViKorBerechnung(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      {0, AuslagenBerechnen, kFailedNegative},
      {1, BetragSkalieren, kFailedNegative},
      {2, CentUmrechnen, kFailedNegative},
      {3, VorlagenOhneWaehrung, kFailedNegative},
      {4, Heute, kFailedNegative},
      {5, LaufendeSumme, kFailedNegative},
      {6, ZaehlerErhoehen, kFailedNegative},
      {7, ZaehlerSenken, kFailedNegative},
      {8, ZaehlerWeiter, kFailedNegative},
      {9, BetraegeVergleichen, kFailedNegative},
      {10, StundenOderVerhandlungstage, kFailedNegative},
      {11, RahmenTexte, kFailedNegative},
      {12, BeideNullWarnen, kFailedNegative},
      {13, DatumAlsText, kFailedNegative},
      {14, BetragNegieren, kFailedNegative},
      {15, BetragAlsText, kFailedNegative},
      {16, KleinstBetragNullen, kFailedNegative},
      {17, BetraegeVerrechnen, kFailedNegative},
      {18, NettoUndMwst, kFailedNegative},
      {19, DmInEuro, kFailedNegative},
      {20, NamenVerbinden, kFailedNegative},
      {21, KostenblattTitelSetzen, kFailedNegative},
      {22, DatumTextInTag, kFailedNegative},
      {23, ZahlTextInZahl, kFailedNegative},
      {24, BetragAufteilen, kFailedNegative},
      {25, TeilDesBeteiligten, kFailedNegative},
      {26, Geschaeftszeichen, kFailedNegative},
      {27, Aufrunden, kFailedNegative},
      {28, MindestAnheben, kFailedNegative},
      {29, GanzRunden, kFailedNegative},
  };
  return RunMode(mask, args, kModes);
}
