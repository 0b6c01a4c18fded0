// KaViZvMahnGerichtsOrteLesen: the dunning court, the dunning-court data of a court and the
// ordinary court of a postal code. Item 0 is the mode; a mode the table does not hold does nothing
// and returns 0. KaViPLZ_1920_FUNC has no modes.
#include "common/modes.h"

#include "enforce32/court_lookup/court_lookup.h"
#include "enforce32/exports.h"
#include "enforce32/guard.h"

using namespace kvi;
using namespace kvi::zv::gericht;

KVI_EXPORT int KaViZvMahnGerichtsOrteLesen(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      // court_lookup/court_lookup.cpp
      {1, Mahngericht, {Nahme::Nichts, "F1-3 F8-9"}, kFailed},
      // court_lookup/court_lookup.cpp
      {2, Mahngerichtsdaten, {Nahme::Nichts, "F1-3 F8-9"}, kFailed},
      // court_lookup/court_lookup.cpp
      {3, OrdentlichesGericht, {Nahme::Nichts, "F1-3 F8-9"}, kFailed},
  };
  return zv::ModusAusfuehren(mask, args, kModes);
}

KVI_EXPORT int KaViPLZ_1920_FUNC(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Nichts, "F2-4"};
  return zv::Geschuetzt(mask, args, kErklaerung, kFailed,
                        [&] { return ForderungsPostleitzahl(mask, Args(args)); });
}
