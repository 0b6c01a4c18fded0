// KaViZvZVA2013Func and KaViZVAFormular: the texts of the bailiff order form. Item 0 is the
// mode; a mode the tables do not hold does nothing and returns 0.
#include "common/modes.h"

#include "enforce32/bailiff_form/bailiff_form.h"
#include "enforce32/exports.h"
#include "enforce32/guard.h"

using namespace kvi;
using namespace kvi::zv::gvauftrag;

KVI_EXPORT int KaViZvZVA2013Func(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      // bailiff_form/bailiff_form.cpp
      {0, Vorlage, {Nahme::Nichts, "F1"}, kDone},
      // bailiff_form/bailiff_form.cpp
      {1, Warnfrage, {Nahme::Nichts, "F1"}, kFailed},
  };
  return zv::ModusAusfuehren(mask, args, kModes);
}

KVI_EXPORT int KaViZVAFormular(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      // bailiff_form/bailiff_form.cpp
      {0, ZeileVerbinden, {Nahme::Nichts, "F1"}, kDone},
      // bailiff_form/bailiff_form.cpp
      {1, DatumText, {Nahme::Nichts, "F2"}, kDone},
      // bailiff_form/bailiff_form.cpp
      {2, TitelZeile, {Nahme::Nichts, "F4"}, kDone},
  };
  return zv::ModusAusfuehren(mask, args, kModes);
}
