// KaViZvBerechnFunc: the split of a gross fee. Item 0 is the mode; always 0.
#include "common/modes.h"

#include "enforce32/exports.h"
#include "enforce32/fee_split/fee_split.h"
#include "enforce32/guard.h"

using namespace kvi;
using namespace kvi::zv::aufteilung;

KVI_EXPORT int KaViZvBerechnFunc(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      // fee_split/fee_split.cpp
      {1, AbzugAufteilen, {Nahme::Nichts, "F3-6"}, kDone},
      // fee_split/fee_split.cpp
      {2, NachArt, {Nahme::Nichts, "F3-6"}, kDone},
  };
  return zv::ModusAusfuehren(mask, args, kModes);
}
