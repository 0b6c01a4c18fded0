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
      {0, AbrechnungsZaehler, kUnerklaert, kDone},                 // credit_notes/credit_note_sheet.cpp
      {1, GutschriftBlatt, kUnerklaert, kFailedNegative},          // credit_notes/credit_note_sheet.cpp
      {2, BekannteRechnungen, kUnerklaert, kFailedNegative},       // credit_notes/old_receivables.cpp
      {3, ListenAbgleichen, kUnerklaert, kDone},                   // credit_notes/old_receivables.cpp
      {4, ForderungSuchen, kUnerklaert, kFailed},                  // credit_notes/old_receivables.cpp
      {5, ZweiteNummer, kUnerklaert, kDone},                       // credit_notes/old_receivables.cpp
      {6, GutschriftMwst, kUnerklaert, kDone},                     // credit_notes/old_receivables.cpp
      {7, AuswahlPruefen, kUnerklaert, kFailedNegative},           // credit_notes/old_receivables.cpp
      {8, SelbstErfasst, kUnerklaert, kFailed, kMsgNoLineBuffer},  // credit_notes/credit_note_sheet.cpp
      {9, AuswahlSummen, kUnerklaert, kFailedNegative},            // credit_notes/old_receivables.cpp
      {10, MwstZeileVorhanden, kUnerklaert, kDone},                // credit_notes/credit_note_sheet.cpp
      {11, ForderungVorhanden, kUnerklaert, kDone},                // credit_notes/old_receivables.cpp
      {12, AndereSaetzeEntfernen, kUnerklaert, kDone},             // credit_notes/credit_note_sheet.cpp
      {13, BetragMitWaehrung, kUnerklaert, kDone},                 // credit_notes/credit_note_sheet.cpp
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}
