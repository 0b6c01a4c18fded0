// KaViKosBerechnung: the calculator of the notary's cost masks and their entry masks:
// disbursement amounts and texts under the KostO (0), and the small calculations and field
// services (1 to 29). KaViKosBerechnungGNOTKG: disbursement amounts and texts under the GNotKG
// (0). Item 0 is the sub-function, a 16-bit word; a number without an operation does nothing
// and returns 0.
#include "common/modes.h"

#include "costcalc32/cost_mask_calc/amounts.h"
#include "costcalc32/cost_mask_calc/disbursement_amounts.h"
#include "costcalc32/cost_mask_calc/distribution.h"
#include "costcalc32/cost_mask_calc/lists.h"
#include "costcalc32/cost_mask_calc/texts.h"
#include "costcalc32/exports.h"
#include "sheetcore/mask_helpers/mask_calculations.h"

using namespace kvi;
using namespace kvi::kostenmaske;

// The text builder of sub-function 0 reports a lack of memory itself and the amount stays
// written: the call returns 0. Sub-function 18 returns -1000 after such a failure, the others
// 1000.
KVI_EXPORT int KaViKosBerechnung(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      {0, AuslagenKostO, kDone},
      {1, kostenmaske::BetragSkalieren, kFailed},
      {2, kostenmaske::CentUmrechnen, kFailed},
      {3, VorlagenOhneWaehrung, kFailed},  // sheetcore/mask_helpers/mask_calculations.h
      {4, Heute, kFailed},                 // sheetcore/mask_helpers/mask_calculations.h
      {5, kostenmaske::LaufendeSumme, kFailed},
      {6, ZaehlerErhoehen, kFailed},  // sheetcore/mask_helpers/mask_calculations.h
      {7, ZaehlerWeiter, kFailed},    // sheetcore/mask_helpers/mask_calculations.h
      {8, kostenmaske::BetragAlsText, kFailed},
      {9, ArrayElement, kFailed},
      {10, NaechsteInstanz, kFailed},
      {11, ZahlDerListenZeile, kFailed},
      {12, ZaehlerSenken, kFailed},  // sheetcore/mask_helpers/mask_calculations.h
      {14, KomboTextSetzen, kFailed},
      {15, Anrede, kFailed},
      {16, BetragNegieren, kFailed},  // sheetcore/mask_helpers/mask_calculations.h
      {17, ListenZahlenInArray, kFailed},
      {18, BetragVerteilen, kFailedNegative},
      {19, Differenz, kFailed},
      {20, ProzentVon, kFailed},
      {21, PlatzhalterPruefen, kFailed},
      {22, MindestAnheben, kFailed},  // sheetcore/mask_helpers/mask_calculations.h
      {25, kostenmaske::NettoUndMwst, kFailed},
      {26, KostenblattTitelSetzen, kFailed},  // sheetcore/mask_helpers/mask_calculations.h
      {28, NettoNachAbzug, kFailed},
      {29, Aufrunden, kFailed},  // sheetcore/mask_helpers/mask_calculations.h
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}

KVI_EXPORT int KaViKosBerechnungGNOTKG(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      {0, AuslagenGNotKG, kDone},
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}
