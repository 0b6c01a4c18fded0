// KaViKorSoll: the debit-posting masks. Item 0 is the mode.
#include "common/modes.h"

#include "feecalc32/debit_posting/debit_posting.h"
#include "feecalc32/exports.h"

using namespace kvi;
using namespace kvi::soll;

KVI_EXPORT int KaViKorSoll(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      {1, Summe, kUnerklaert, kDone},                            // sheetcore/mask_helpers/debit_posting.cpp
      {2, Platzhalter, kUnerklaert, kFailed},                    // debit_posting/debit_records.cpp
      {3, PlatzhalterEntfernen, kUnerklaert, kFailedNegative},   // sheetcore/mask_helpers/debit_posting.cpp
      {4, FelderDesSatzes, kUnerklaert, kFailed},                // debit_posting/debit_records.cpp
      {5, BuchSymbolZeigen, kUnerklaert, kDone},                 // sheetcore/mask_helpers/debit_posting.cpp
      {6, ForderungDerZeile, kUnerklaert, kFailed},              // debit_posting/debit_records.cpp
      {7, MitForderungEntfernen, kUnerklaert, kFailed},          // debit_posting/invoice_lists.cpp
      {8, ErloeseLoeschen, kUnerklaert, kDone},                  // debit_posting/debit_records.cpp
      {9, BuchungInZeilen, kUnerklaert, kFailed},                // debit_posting/debit_records.cpp
      {10, AuswahlTeiltRechnung, kUnerklaert, kFailedNegative},  // debit_posting/invoice_lists.cpp
      {11, ErloesNetto, kUnerklaert, kDone},                     // debit_posting/debit_records.cpp
      {12, StornoPruefen, kUnerklaert, kFailedNegative},         // debit_posting/invoice_lists.cpp
      {13, ZeileWaehlen, kUnerklaert, kDone},                    // sheetcore/mask_helpers/debit_posting.cpp
      {14, NeuestesJahrZuerst, kUnerklaert, kFailedNegative},    // debit_posting/invoice_lists.cpp
      {15, Steuerberatung, kUnerklaert, kFailed},                // debit_posting/debit_records.cpp
      {16, GleicheZeileWaehlen, kUnerklaert, kFailedNegative},   // debit_posting/invoice_lists.cpp
      {17, ListenPaaren, kUnerklaert, kDone},                    // debit_posting/invoice_lists.cpp
      {18, ErloesNettoInZeilen, kUnerklaert, kDone},             // debit_posting/debit_records.cpp
      {19, ListenLesen, kUnerklaert, kDone},                     // debit_posting/invoice_lists.cpp
  };
  return RunMode(mask, args, kModes);
}
