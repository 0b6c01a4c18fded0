// KaViKosKostenBlattFuellen: lines put into the notary's KostO cost sheet and figures read out of
// it. Item 0 is the sub-function, a 16-bit word; item 1 the field number of the sheet list. A
// number without an operation does nothing and returns 0.
#include "common/modes.h"

#include "costcalc32/exports.h"
#include "costcalc32/sheet_fill/sheet_fill.h"

using namespace kvi;
using namespace kvi::kosto_fuellen;

KVI_EXPORT int KaViKosKostenBlattFuellen(CKVI_Window* mask, int, const char* args) {
  // The question for a marked fee answers "0" when it can not look (no message).
  static constexpr Mode<CallHandler<Aufruf>> kModes[] = {
      {0, LeereZeile, kFailedNegative},
      {4, MarkierteGebuehrOben, kDone},
      {10, TextZeile, kFailedNegative},
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}
