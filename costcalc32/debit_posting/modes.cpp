// KaViKosSoll: the debit-posting mask of notary cost invoices. Item 0 is the sub-function; 4, 11
// and every number without an operation do nothing.
#include "common/modes.h"

#include "costcalc32/debit_posting/notary_debit_posting.h"
#include "costcalc32/exports.h"
#include "sheetcore/mask_helpers/debit_posting.h"

using namespace kvi;

KVI_EXPORT int KaViKosSoll(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      {1, soll::Summe, kUnerklaert, kFailed},                            // sheetcore/mask_helpers
      {2, notarsoll::Platzhalter, kUnerklaert, kFailed},                 // notary_debit_posting.cpp
      {3, soll::PlatzhalterEntfernen, kUnerklaert, kFailed},             // sheetcore/mask_helpers
      {5, soll::BuchSymbolZeigen, kUnerklaert, kFailed},                 // sheetcore/mask_helpers
      {6, notarsoll::ForderungDerZeile, kUnerklaert, kFailed},           // notary_debit_posting.cpp
      {7, notarsoll::VorwaehlenUndZaehlen, kUnerklaert, kFailed},        // notary_debit_posting.cpp
      {8, soll::ZeileWaehlen, kUnerklaert, kFailed},                     // sheetcore/mask_helpers
      {9, notarsoll::NeuestesJahrZuerst, kUnerklaert, kFailedNegative},  // notary_debit_posting.cpp
      {10, notarsoll::ListenAbgleichen, kUnerklaert, kDone},             // notary_debit_posting.cpp
      {12, notarsoll::BetraegeZeigen, kUnerklaert, kDone},               // notary_debit_posting.cpp
  };
  return RunMode(mask, args, kModes);
}
