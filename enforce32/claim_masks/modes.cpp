// KaViZvTListErstellen: list transfers, field calculations and the costs of dunning and
// enforcement steps for the claim, dunning and enforcement masks. Item 0 is the mode; a mode
// the table does not hold (28, 37, 39, above 62) does nothing and returns 0.
#include "common/modes.h"

#include "enforce32/claim_masks/cost_modes.h"
#include "enforce32/exports.h"
#include "enforce32/guard.h"

using namespace kvi;
using namespace kvi::zv::kosten;

KVI_EXPORT int KaViZvTListErstellen(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      {9, Vollstreckungsgebuehr, kDone},
      {14, Gerichtskosten, kDone},
      {21, Hebegebuehr, kDone},
      {22, PauschaleUndSteuer, kDone},
      {33, VollstreckungsgebuehrMitUst, kDone},
      {34, WerteMerken, kDone},
      {35, WerteZurueck, kDone},
      {36, Brutto, kDone},
      {40, FesteBetraege, kDone},
      {42, GebuehrZumAuftrag, kDone},
      {46, Einstellen, kDone},
  };
  return zv::ModusAusfuehren(mask, args, kModes);
}
