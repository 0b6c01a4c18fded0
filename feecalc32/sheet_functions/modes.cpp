// KaViKorKostenBlattFunktion: the functions of a finished lawyer's cost sheet. Item 0 is the
// mode, a 16-bit word; item 1 as a rule the field number of the sheet list.
#include "common/modes.h"

#include "feecalc32/exports.h"
#include "feecalc32/sheet_functions/sheet_functions.h"

using namespace kvi;
using namespace kvi::funktion;

KVI_EXPORT int KaViKorKostenBlattFunktion(CKVI_Window* mask, int, const char* args) {
  // The two questions report a failure as a missing text buffer (14207) and return 1000; every
  // other mode reports 14232 and returns -1000.
  static constexpr Mode<CallHandler<Aufruf>> kModes[] = {
      {0, PositionsKennung, kFailedNegative},
      {1, KennungVorhanden, kFailedNegative},
      {2, InstanzenZaehlen, kFailedNegative},
      {3, SummenNachArt, kFailedNegative},
      {4, BuchungsFrage, kFailed, kMsgNoLineBuffer},
      {5, PlatzhalterBeteiligteEntfernen, kFailedNegative},
      {6, OhneWirkung, kFailedNegative},   // travel records as lines
      {7, OhneWirkung, kFailedNegative},   // VAT and payments of deducted invoices
      {8, OhneWirkung, kFailedNegative},   // selected lines of a list appended
      {9, OhneWirkung, kFailedNegative},   // the list of advance and interim invoices
      {10, OhneWirkung, kFailedNegative},  // advance and interim invoices deducted
      {11, OhneWirkung, kFailedNegative},  // open invoices added
      {12, VorschussRechnungenFrage, kFailed, kMsgNoLineBuffer},
      {13, AnteilZeileEinfuegen, kFailedNegative},
      {14, OhneWirkung, kFailedNegative},  // record numbers of taken lines collected
      {15, OhneWirkung, kFailedNegative},  // taken postings marked and linked
      {16, OhneWirkung, kFailedNegative},  // lines of postings billed before removed
      {17, AnteilZeilenEntfernen, kFailedNegative},
      {18, PkhInRegelgebuehren, kFailedNegative},
      {19, OhneWirkung, kFailedNegative},  // one field of a record into an integer field
      {20, OhneWirkung, kFailedNegative},  // lines of a kind removed, or the VAT rate changed
      {21, OhneWirkung, kFailedNegative},  // where the selected line stands
      {22, OhneWirkung, kFailedNegative},  // the deduction line of the selected line
      {23, OhneWirkung, kFailedNegative},  // deducted invoices removed from a list
      {24, OhneWirkung, kFailedNegative},  // a list line unmarked, or the VAT increase summed
      {25, OhneWirkung, kFailedNegative},  // a deduction not taken from a posting
      {26, OhneWirkung, kFailedNegative},  // VAT increase of marked invoices added
      {27, OhneWirkung, kFailedNegative},  // a list of labelled amounts
      {28, OhneWirkung, kFailedNegative},  // an amount of the invoice records into the list
      {29, OhneWirkung, kFailedNegative},  // lines of marked advance invoices removed
      {30, OhneWirkung, kFailedNegative},  // taxable disbursements of earlier invoices
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}
