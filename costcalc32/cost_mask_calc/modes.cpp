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
      {0, AuslagenKostO, kUnerklaert, kDone},                   // cost_mask_calc/disbursement_amounts.cpp
      {1, kostenmaske::BetragSkalieren, kUnerklaert, kFailed},  // cost_mask_calc/amounts.cpp
      {2, kostenmaske::CentUmrechnen, kUnerklaert, kFailed},    // cost_mask_calc/amounts.cpp
      {3, VorlagenOhneWaehrung, kUnerklaert, kFailed},          // sheetcore/mask_helpers/mask_calculations.cpp
      {4, Heute, kUnerklaert, kFailed},                         // sheetcore/mask_helpers/mask_calculations.cpp
      {5, kostenmaske::LaufendeSumme, kUnerklaert, kFailed},    // cost_mask_calc/amounts.cpp
      {6, ZaehlerErhoehen, kUnerklaert, kFailed},               // sheetcore/mask_helpers/mask_calculations.cpp
      {7, ZaehlerWeiter, kUnerklaert, kFailed},                 // sheetcore/mask_helpers/mask_calculations.cpp
      {8, kostenmaske::BetragAlsText, kUnerklaert, kFailed},    // cost_mask_calc/amounts.cpp
      {9, ArrayElement, kUnerklaert, kFailed},                  // cost_mask_calc/lists.cpp
      {10, NaechsteInstanz, kUnerklaert, kFailed},              // cost_mask_calc/lists.cpp
      {11, ZahlDerListenZeile, kUnerklaert, kFailed},           // cost_mask_calc/lists.cpp
      {12, ZaehlerSenken, kUnerklaert, kFailed},                // sheetcore/mask_helpers/mask_calculations.cpp
      {14, KomboTextSetzen, kUnerklaert, kFailed},              // cost_mask_calc/lists.cpp
      {15, Anrede, kUnerklaert, kFailed},                       // cost_mask_calc/texts.cpp
      {16, BetragNegieren, kUnerklaert, kFailed},               // sheetcore/mask_helpers/mask_calculations.cpp
      {17, ListenZahlenInArray, kUnerklaert, kFailed},          // cost_mask_calc/lists.cpp
      {18, BetragVerteilen, kUnerklaert, kFailedNegative},      // cost_mask_calc/distribution.cpp
      {19, Differenz, kUnerklaert, kFailed},                    // cost_mask_calc/amounts.cpp
      {20, ProzentVon, kUnerklaert, kFailed},                   // cost_mask_calc/amounts.cpp
      {21, PlatzhalterPruefen, kUnerklaert, kFailed},           // cost_mask_calc/texts.cpp
      {22, MindestAnheben, kUnerklaert, kFailed},               // sheetcore/mask_helpers/mask_calculations.cpp
      {25, kostenmaske::NettoUndMwst, kUnerklaert, kFailed},    // cost_mask_calc/amounts.cpp
      {26, KostenblattTitelSetzen, kUnerklaert, kFailed},       // sheetcore/mask_helpers/mask_calculations.cpp
      {28, NettoNachAbzug, kUnerklaert, kFailed},               // cost_mask_calc/amounts.cpp
      {29, Aufrunden, kUnerklaert, kFailed},                    // sheetcore/mask_helpers/mask_calculations.cpp
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}

KVI_EXPORT int KaViKosBerechnungGNOTKG(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      {0, AuslagenGNotKG, kUnerklaert, kDone},  // cost_mask_calc/disbursement_amounts.cpp
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}
