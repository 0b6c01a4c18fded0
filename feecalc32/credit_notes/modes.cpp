// KaViKorUSTG: credit notes for old fee receivables and the billing counter. Item 0 is the mode,
// a 16-bit word; a mode that the table does not hold does nothing and returns 0.
#include "common/modes.h"

#include "feecalc32/credit_notes/credit_notes.h"
#include "feecalc32/exports.h"

using namespace kvi;
using namespace kvi::gutschrift;

KVI_EXPORT int KaViKorUSTG(CKVI_Window* mask, int, const char* args) {
  // A buffer that can not be had is reported as 14232 and gives -1000 (the receivable look-up
  // 1000); the refusal of mode 8 reports a missing text buffer (14207) and returns 1000. The
  // modes on simple values return 0 after it.
  static constexpr Mode<CallHandler<Aufruf>> kModes[] = {
      // credit_notes/credit_note_sheet.cpp
      {0, AbrechnungsZaehler, {Nahme::Nichts, "F2"}, kDone},
      // credit_notes/credit_note_sheet.cpp
      {1, GutschriftBlatt, {Nahme::Nichts, "L1 F12"}, kFailedNegative},
      // credit_notes/old_receivables.cpp
      {2, BekannteRechnungen, {Nahme::GeleerteListe, "L3"}, kFailedNegative},
      // credit_notes/old_receivables.cpp
      {3, ListenAbgleichen, {Nahme::Nichts, "L2 L3"}, kDone},
      // credit_notes/old_receivables.cpp
      {4, ForderungSuchen, {Nahme::Nichts, "F5-6 F9"}, kFailed},
      // credit_notes/old_receivables.cpp
      {5, ZweiteNummer, {Nahme::Nichts, "F3"}, kDone},
      // credit_notes/old_receivables.cpp
      {6, GutschriftMwst, {Nahme::Nichts, "F1 F4"}, kDone},
      // credit_notes/old_receivables.cpp
      {7, AuswahlPruefen, {Nahme::Nichts, "F3-10"}, kFailedNegative},
      // credit_notes/credit_note_sheet.cpp
      {8, SelbstErfasst, {Nahme::Nichts, "F1"}, kFailed, kMsgNoLineBuffer},
      // credit_notes/old_receivables.cpp
      {9, AuswahlSummen, {Nahme::Nichts, "F2-4"}, kFailedNegative},
      // credit_notes/credit_note_sheet.cpp
      {10, MwstZeileVorhanden, {Nahme::Nichts, "F2"}, kDone},
      // credit_notes/old_receivables.cpp
      {11, ForderungVorhanden, {Nahme::Nichts, "F5"}, kDone},
      // credit_notes/credit_note_sheet.cpp
      {12, AndereSaetzeEntfernen, {Nahme::Nichts, "L1"}, kDone},
      // credit_notes/credit_note_sheet.cpp
      {13, BetragMitWaehrung, {Nahme::Nichts, "F3"}, kDone},
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}
