// KaViKosSoll: the debit-posting mask of notary cost invoices. Item 0 is the sub-function; 4, 11
// and every number without an operation do nothing.
#include "common/modes.h"

#include "costcalc32/debit_posting/notary_debit_posting.h"
#include "costcalc32/exports.h"
#include "sheetcore/mask_helpers/debit_posting.h"

using namespace kvi;

KVI_EXPORT int KaViKosSoll(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      // sheetcore/mask_helpers
      {1, soll::Summe, {Nahme::Nichts, "F3"}, kFailed},
      // notary_debit_posting.cpp
      {2,
       notarsoll::Platzhalter,
       {Nahme::Einmal, "F4", "Platzhalter-Beteiligter -> Beteiligtentabelle"},
       kFailed},
      // sheetcore/mask_helpers
      {3, soll::PlatzhalterEntfernen, {Nahme::Nichts, "L1"}, kFailed},
      // sheetcore/mask_helpers
      {5, soll::BuchSymbolZeigen, {Nahme::Nichts, "F1-2"}, kFailed},
      // notary_debit_posting.cpp
      {6, notarsoll::ForderungDerZeile, {Nahme::Nichts, "F5"}, kFailed},
      // notary_debit_posting.cpp
      {7, notarsoll::VorwaehlenUndZaehlen, {Nahme::Nichts, "L2 F3"}, kFailed},
      // sheetcore/mask_helpers
      {8, soll::ZeileWaehlen, {Nahme::Nichts, "L1"}, kFailed},
      // notary_debit_posting.cpp
      {9, notarsoll::NeuestesJahrZuerst, {Nahme::GeleerteListe, "L2"}, kFailedNegative},
      // Both lists are the call's input, filled afresh before the pairing: on the pruned lists a
      // second pairing would take the kept rows' partners for missing.
      // notary_debit_posting.cpp
      {10, notarsoll::ListenAbgleichen, {Nahme::Nichts, "H1 H2"}, kDone},
      // notary_debit_posting.cpp
      {12, notarsoll::BetraegeZeigen, {Nahme::Nichts, "L1"}, kDone},
  };
  return RunMode(mask, args, kModes);
}
