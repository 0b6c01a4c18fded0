// KaViKorTimeSheet: the time-billing masks. Item 0 is the mode, taken as a 16-bit word.
#include "common/modes.h"

#include "feecalc32/exports.h"
#include "feecalc32/time_bill_again/time_bill_again.h"
#include "feecalc32/time_sheet/billing_states.h"
#include "feecalc32/time_sheet/time_bill_lines.h"
#include "feecalc32/time_sheet/time_sheet_lists.h"

using namespace kvi;

KVI_EXPORT int KaViKorTimeSheet(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      {0, ListenZeilenUebernehmen, kDone},
      {1, TextFormate, kDone},
      {2, ZeitRechnungEinstellen, kFailedNegative},
      {3, AbrechnungsStatus, kFailedNegative},
      {4, EintragsNummernSammeln, kFailedNegative},
      {5, ZeitRechnungAbgleichen, kFailedNegative},
      {6, UnterakteTesten, kDone},
      {7, AbrechnungsZeilenEntfernen, kFailedNegative},
      {8, ZeitListeAuffrischen, kDone},
      {9, ListenZeileLesen, kDone},
      {10, ListenZeileAnfuegen, kDone},
      {11, VorschlagsRechnungenTitel, kDone},
      {12, EinsOderNull, kDone},
      {13, ZeitRechnungBewerten, kDone},
      {14, ZeitRechnungSuchen, kDone},
      {15, ZeitEintraegeNeuBerechnen, kDone},
      {16, AuswahlNormalisieren, kDone},
      {17, ListeMarkieren, kDone},
      {18, NettoAnteilTexte, kDone},
      {19, ZeitRechnungNeuAufteilen, kDone},
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}
