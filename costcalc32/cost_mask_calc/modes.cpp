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
      // cost_mask_calc/disbursement_amounts.cpp
      {0, AuslagenKostO, {Nahme::Nichts, "F5-7 F10 F13"}, kDone},
      // cost_mask_calc/amounts.cpp
      {1, kostenmaske::BetragSkalieren, {Nahme::Nichts, "F3+"}, kFailed},
      // cost_mask_calc/amounts.cpp
      {2, kostenmaske::CentUmrechnen, {Nahme::Nichts, "F3"}, kFailed},
      // sheetcore/mask_helpers/mask_calculations.cpp
      {3, VorlagenOhneWaehrung, {Nahme::Nichts, "F1-3"}, kFailed},
      // sheetcore/mask_helpers/mask_calculations.cpp
      {4, Heute, {Nahme::Nichts, "F1"}, kFailed},
      // cost_mask_calc/amounts.cpp
      {5, kostenmaske::LaufendeSumme, {Nahme::NeueNummer, "F1 ^F1 ^^F1 F3"}, kFailed},
      // sheetcore/mask_helpers/mask_calculations.cpp
      {6, ZaehlerErhoehen, {Nahme::NeueNummer, "F1"}, kFailed},
      // sheetcore/mask_helpers/mask_calculations.cpp
      {7, ZaehlerWeiter, {Nahme::NeueNummer, "F1"}, kFailed},
      // cost_mask_calc/amounts.cpp
      {8, kostenmaske::BetragAlsText, {Nahme::Nichts, "F2"}, kFailed},
      // cost_mask_calc/lists.cpp
      {9, ArrayElement, {Nahme::Nichts, "F3"}, kFailed},
      // cost_mask_calc/lists.cpp
      {10, NaechsteInstanz, {Nahme::NeueNummer, "F2-3"}, kFailed},
      // cost_mask_calc/lists.cpp
      {11, ZahlDerListenZeile, {Nahme::Nichts, "F5"}, kFailed},
      // sheetcore/mask_helpers/mask_calculations.cpp
      {12, ZaehlerSenken, {Nahme::NeueNummer, "F1"}, kFailed},
      // cost_mask_calc/lists.cpp
      {14, KomboTextSetzen, {Nahme::Nichts, "F2"}, kFailed},
      // cost_mask_calc/texts.cpp
      {15, Anrede, {Nahme::Nichts, "^F3-4"}, kFailed},
      // sheetcore/mask_helpers/mask_calculations.cpp
      {16, BetragNegieren, {Nahme::NeueNummer, "F1"}, kFailed},
      // cost_mask_calc/lists.cpp
      {17, ListenZahlenInArray, {Nahme::Nichts, "F5-8 ^F5-6"}, kFailed},
      // cost_mask_calc/distribution.cpp
      {18, BetragVerteilen, {Nahme::Nichts, "F3-5 ^F3-5"}, kFailedNegative},
      // cost_mask_calc/amounts.cpp
      {19, Differenz, {Nahme::Nichts, "F3"}, kFailed},
      // cost_mask_calc/amounts.cpp
      {20, ProzentVon, {Nahme::Nichts, "F3"}, kFailed},
      // cost_mask_calc/texts.cpp
      {21, PlatzhalterPruefen, {Nahme::Nichts, "F5+"}, kFailed},
      // sheetcore/mask_helpers/mask_calculations.cpp
      {22, MindestAnheben, {Nahme::Nichts, "F3-4"}, kFailed},
      // cost_mask_calc/amounts.cpp
      {25, kostenmaske::NettoUndMwst, {Nahme::Nichts, "F3-4"}, kFailed},
      // sheetcore/mask_helpers/mask_calculations.cpp
      {26, KostenblattTitelSetzen, {Nahme::Nichts, "M ^M"}, kFailed},
      // cost_mask_calc/amounts.cpp
      {28, NettoNachAbzug, {Nahme::Nichts, "F4-5"}, kFailed},
      // sheetcore/mask_helpers/mask_calculations.cpp
      {29, Aufrunden, {Nahme::Nichts, "F1-2"}, kFailed},
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}

KVI_EXPORT int KaViKosBerechnungGNOTKG(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      // cost_mask_calc/disbursement_amounts.cpp
      {0, AuslagenGNotKG, {Nahme::Nichts, "F5-7 F11"}, kDone},
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}
