// KaViKorSoll: the debit-posting masks. Item 0 is the mode.
#include "common/modes.h"

#include "feecalc32/debit_posting/debit_posting.h"
#include "feecalc32/exports.h"

using namespace kvi;
using namespace kvi::soll;

KVI_EXPORT int KaViKorSoll(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      // sheetcore/mask_helpers/debit_posting.cpp
      {1, Summe, {Nahme::Nichts, "F3"}, kDone},
      // debit_posting/debit_records.cpp
      {2, Platzhalter, {Nahme::Nichts, "F4"}, kFailed},
      // sheetcore/mask_helpers/debit_posting.cpp
      {3, PlatzhalterEntfernen, {Nahme::Nichts, "L1"}, kFailedNegative},
      // debit_posting/debit_records.cpp
      {4,
       FelderDesSatzes,
       {Nahme::Nichts, "F7 F11-15", "", Ausnahme::MeldetUndGibtNull,
        "meldet einen fehlenden Satz und antwortet 0"},
       kFailed},
      // sheetcore/mask_helpers/debit_posting.cpp
      {5, BuchSymbolZeigen, {Nahme::Nichts, "F1"}, kDone},
      // debit_posting/debit_records.cpp
      {6, ForderungDerZeile, {Nahme::Nichts, "F5"}, kFailed},
      // debit_posting/invoice_lists.cpp
      {7, MitForderungEntfernen, {Nahme::Nichts, "L1"}, kFailed},
      // debit_posting/debit_records.cpp
      {8, ErloeseLoeschen, {Nahme::Nichts, ""}, kDone},
      // debit_posting/debit_records.cpp
      {9, BuchungInZeilen, {Nahme::Nichts, "L1"}, kFailed},
      // debit_posting/invoice_lists.cpp
      {10, AuswahlTeiltRechnung, {Nahme::Nichts, "F2"}, kFailedNegative},
      // debit_posting/debit_records.cpp
      {11, ErloesNetto, {Nahme::Nichts, "F6"}, kDone},
      // debit_posting/invoice_lists.cpp
      {12, StornoPruefen, {Nahme::Nichts, "L1"}, kFailedNegative},
      // sheetcore/mask_helpers/debit_posting.cpp
      {13, ZeileWaehlen, {Nahme::Nichts, "L1"}, kDone},
      // debit_posting/invoice_lists.cpp
      {14, NeuestesJahrZuerst, {Nahme::GeleerteListe, "L2"}, kFailedNegative},
      // debit_posting/debit_records.cpp
      {15, Steuerberatung, {Nahme::Nichts, "F4"}, kFailed},
      // debit_posting/invoice_lists.cpp
      {16, GleicheZeileWaehlen, {Nahme::Nichts, "L2"}, kFailedNegative},
      // Both lists are the call's input, filled afresh before the pairing: on the pruned lists a
      // second pairing would take the kept rows' partners for missing.
      // debit_posting/invoice_lists.cpp
      {17, ListenPaaren, {Nahme::Nichts, "H1 H2"}, kDone},
      // debit_posting/debit_records.cpp
      {18, ErloesNettoInZeilen, {Nahme::Nichts, "L1"}, kDone},
      // debit_posting/invoice_lists.cpp
      {19, ListenLesen, {Nahme::Nichts, ""}, kDone},
  };
  return RunMode(mask, args, kModes);
}
