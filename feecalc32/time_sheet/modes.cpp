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
      {0, ListenZeilenUebernehmen, kUnerklaert, kDone},               // time_sheet/time_sheet_lists.cpp
      {1, TextFormate, kUnerklaert, kDone},                           // time_sheet/time_sheet_lists.cpp
      {2, ZeitRechnungEinstellen, kUnerklaert, kFailedNegative},      // time_sheet/time_bill_lines.cpp
      {3, AbrechnungsStatus, kUnerklaert, kFailedNegative},           // time_sheet/billing_states.cpp
      {4, EintragsNummernSammeln, kUnerklaert, kFailedNegative},      // time_sheet/billing_states.cpp
      {5, ZeitRechnungAbgleichen, kUnerklaert, kFailedNegative},      // time_sheet/time_bill_lines.cpp
      {6, UnterakteTesten, kUnerklaert, kDone},                       // time_sheet/time_sheet_lists.cpp
      {7, AbrechnungsZeilenEntfernen, kUnerklaert, kFailedNegative},  // time_sheet/time_sheet_lists.cpp
      {8, ZeitListeAuffrischen, kUnerklaert, kDone},                  // time_sheet/time_sheet_lists.cpp
      {9, ListenZeileLesen, kUnerklaert, kDone},                      // time_sheet/time_sheet_lists.cpp
      {10, ListenZeileAnfuegen, kUnerklaert, kDone},                  // time_sheet/time_sheet_lists.cpp
      {11, VorschlagsRechnungenTitel, kUnerklaert, kDone},            // time_sheet/time_sheet_lists.cpp
      {12, EinsOderNull, kUnerklaert, kDone},                         // time_sheet/time_sheet_lists.cpp
      {13, ZeitRechnungBewerten, kUnerklaert, kDone},                 // time_bill_again/evaluate.cpp
      {14, ZeitRechnungSuchen, kUnerklaert, kDone},                   // time_bill_again/evaluate.cpp
      {15, ZeitEintraegeNeuBerechnen, kUnerklaert, kDone},            // time_bill_again/evaluate.cpp
      {16, AuswahlNormalisieren, kUnerklaert, kDone},                 // time_sheet/time_sheet_lists.cpp
      {17, ListeMarkieren, kUnerklaert, kDone},                       // time_sheet/time_sheet_lists.cpp
      {18, NettoAnteilTexte, kUnerklaert, kDone},                     // time_sheet/time_sheet_lists.cpp
      {19, ZeitRechnungNeuAufteilen, kUnerklaert, kDone},             // time_bill_again/split_again.cpp
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}
