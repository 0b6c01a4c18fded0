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
      {0, ListenZeilenUebernehmen, kDone},               // time_sheet/time_sheet_lists.cpp
      {1, TextFormate, kDone},                           // time_sheet/time_sheet_lists.cpp
      {2, ZeitRechnungEinstellen, kFailedNegative},      // time_sheet/time_bill_lines.cpp
      {3, AbrechnungsStatus, kFailedNegative},           // time_sheet/billing_states.cpp
      {4, EintragsNummernSammeln, kFailedNegative},      // time_sheet/billing_states.cpp
      {5, ZeitRechnungAbgleichen, kFailedNegative},      // time_sheet/time_bill_lines.cpp
      {6, UnterakteTesten, kDone},                       // time_sheet/time_sheet_lists.cpp
      {7, AbrechnungsZeilenEntfernen, kFailedNegative},  // time_sheet/time_sheet_lists.cpp
      {8, ZeitListeAuffrischen, kDone},                  // time_sheet/time_sheet_lists.cpp
      {9, ListenZeileLesen, kDone},                      // time_sheet/time_sheet_lists.cpp
      {10, ListenZeileAnfuegen, kDone},                  // time_sheet/time_sheet_lists.cpp
      {11, VorschlagsRechnungenTitel, kDone},            // time_sheet/time_sheet_lists.cpp
      {12, EinsOderNull, kDone},                         // time_sheet/time_sheet_lists.cpp
      {13, ZeitRechnungBewerten, kDone},                 // time_bill_again/evaluate.cpp
      {14, ZeitRechnungSuchen, kDone},                   // time_bill_again/evaluate.cpp
      {15, ZeitEintraegeNeuBerechnen, kDone},            // time_bill_again/evaluate.cpp
      {16, AuswahlNormalisieren, kDone},                 // time_sheet/time_sheet_lists.cpp
      {17, ListeMarkieren, kDone},                       // time_sheet/time_sheet_lists.cpp
      {18, NettoAnteilTexte, kDone},                     // time_sheet/time_sheet_lists.cpp
      {19, ZeitRechnungNeuAufteilen, kDone},             // time_bill_again/split_again.cpp
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}
