// KaViKorTimeSheet: the time-billing masks. Item 0 is the mode, taken as a 16-bit word.
#include "common/modes.h"

#include "feecalc32/exports.h"
#include "feecalc32/time_bill_again/time_bill_again.h"
#include "feecalc32/time_sheet/billing_states.h"
#include "feecalc32/time_sheet/time_bill_lines.h"
#include "feecalc32/time_sheet/time_sheet_lists.h"

using namespace kvi;

// Entry point through which a mask runs one of twenty time-billing operations, chosen by the
// leading item of the comma-separated argument text. The function does no billing itself: it holds
// a table that ties each mode number to a handler and hands mask, arguments and table to RunMode.
// The handler then reads its own items from the same text, mostly field numbers of the mask. With
// "3,TBTBILL,TBTBILLSA,0,4,..." the 3 leads to AbrechnungsStatus, and the items after it are that
// handler's. The unnamed int is ignored, so no mode can depend on it.
KVI_EXPORT int KaViKorTimeSheet(CKVI_Window* mask, int, const char* args) {
  // The numbers are part of the argument texts that callers pass, so renumbering a row sends
  // existing calls to another handler. In rows 2 and 5, "L1" agrees with item 1, the cost-sheet
  // list whose rows those handlers change, and both pass the kFailedNegative of their row to
  // AblehnungMelden when they refuse a bill's text.
  static constexpr Mode<MaskHandler> kModes[] = {
      // time_sheet/time_sheet_lists.cpp
      {0, ListenZeilenUebernehmen, {Nahme::GeleerteListe, "L2"}, kDone},
      // time_sheet/time_sheet_lists.cpp
      {1, TextFormate, {Nahme::Nichts, "L1 F5"}, kDone},
      // time_sheet/time_bill_lines.cpp
      {2,
       ZeitRechnungEinstellen,
       {Nahme::Einmal, "L1", "Zeitrechnung -> Kostenblatt"},
       kFailedNegative},
      // time_sheet/billing_states.cpp
      {3, AbrechnungsStatus, {Nahme::Nichts, "F6-7"}, kFailedNegative},
      // time_sheet/billing_states.cpp
      {4, EintragsNummernSammeln, {Nahme::Nichts, "F2-3 F5 ^F2-3 ^F5"}, kFailedNegative},
      // time_sheet/time_bill_lines.cpp
      {5, ZeitRechnungAbgleichen, {Nahme::Nichts, "L1"}, kFailedNegative},
      // time_sheet/time_sheet_lists.cpp
      {6, UnterakteTesten, {Nahme::Nichts, "F2-3"}, kDone},
      // time_sheet/time_sheet_lists.cpp
      {7, AbrechnungsZeilenEntfernen, {Nahme::Nichts, "L1"}, kFailedNegative},
      // time_sheet/time_sheet_lists.cpp
      {8, ZeitListeAuffrischen, {Nahme::Nichts, ""}, kDone},
      // time_sheet/time_sheet_lists.cpp
      {9, ListenZeileLesen, {Nahme::Nichts, "F4-5"}, kDone},
      // time_sheet/time_sheet_lists.cpp
      {10, ListenZeileAnfuegen, {Nahme::Eingabe, "L1"}, kDone},
      // time_sheet/time_sheet_lists.cpp
      {11, VorschlagsRechnungenTitel, {Nahme::Nichts, "F2"}, kDone},
      // time_sheet/time_sheet_lists.cpp
      {12, EinsOderNull, {Nahme::Nichts, "F3"}, kDone},
      // time_bill_again/evaluate.cpp
      {13, ZeitRechnungBewerten, {Nahme::Nichts, ""}, kDone},
      // time_bill_again/evaluate.cpp
      {14, ZeitRechnungSuchen, {Nahme::Nichts, "F2-4"}, kDone},
      // time_bill_again/evaluate.cpp
      {15, ZeitEintraegeNeuBerechnen, {Nahme::Nichts, "F1-2"}, kDone},
      // time_sheet/time_sheet_lists.cpp
      {16, AuswahlNormalisieren, {Nahme::Nichts, "F1"}, kDone},
      // time_sheet/time_sheet_lists.cpp
      {17, ListeMarkieren, {Nahme::Nichts, "L1"}, kDone},
      // time_sheet/time_sheet_lists.cpp
      {18, NettoAnteilTexte, {Nahme::Nichts, "F1-3"}, kDone},
      // time_bill_again/split_again.cpp
      {19, ZeitRechnungNeuAufteilen, {Nahme::GeleerteListe, "L2"}, kDone},
  };
  // The result goes back to the caller unchanged; the benchmark, for one, counts a run as good
  // only when it is 0 and the journal is empty.
  return RunMode(mask, args, kModes, ModeItem::Word);
}
