// KaViKorSoll: the debit-posting masks. Item 0 is the mode.
#include "common/modes.h"

#include "feecalc32/debit_posting/debit_posting.h"
#include "feecalc32/exports.h"

using namespace kvi;
using namespace kvi::soll;

KVI_EXPORT int KaViKorSoll(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      {1, Summe, kDone},                            // sheetcore/mask_helpers/debit_posting.cpp
      {2, Platzhalter, kFailed},                    // debit_posting/debit_records.cpp
      {3, PlatzhalterEntfernen, kFailedNegative},   // sheetcore/mask_helpers/debit_posting.cpp
      {4, FelderDesSatzes, kFailed},                // debit_posting/debit_records.cpp
      {5, BuchSymbolZeigen, kDone},                 // sheetcore/mask_helpers/debit_posting.cpp
      {6, ForderungDerZeile, kFailed},              // debit_posting/debit_records.cpp
      {7, MitForderungEntfernen, kFailed},          // debit_posting/invoice_lists.cpp
      {8, ErloeseLoeschen, kDone},                  // debit_posting/debit_records.cpp
      {9, BuchungInZeilen, kFailed},                // debit_posting/debit_records.cpp
      {10, AuswahlTeiltRechnung, kFailedNegative},  // debit_posting/invoice_lists.cpp
      {11, ErloesNetto, kDone},                     // debit_posting/debit_records.cpp
      {12, StornoPruefen, kFailedNegative},         // debit_posting/invoice_lists.cpp
      {13, ZeileWaehlen, kDone},                    // sheetcore/mask_helpers/debit_posting.cpp
      {14, NeuestesJahrZuerst, kFailedNegative},    // debit_posting/invoice_lists.cpp
      {15, Steuerberatung, kFailed},                // debit_posting/debit_records.cpp
      {16, GleicheZeileWaehlen, kFailedNegative},   // debit_posting/invoice_lists.cpp
      {17, ListenPaaren, kDone},                    // debit_posting/invoice_lists.cpp
      {18, ErloesNettoInZeilen, kDone},             // debit_posting/debit_records.cpp
      {19, ListenLesen, kDone},                     // debit_posting/invoice_lists.cpp
  };
  return RunMode(mask, args, kModes);
}
