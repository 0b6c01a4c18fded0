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
      {9, Vollstreckungsgebuehr, kDone},         // claim_masks/enforcement_fee.cpp
      {14, Gerichtskosten, kDone},               // claim_masks/cost_modes.cpp
      {21, Hebegebuehr, kDone},                  // claim_masks/cost_modes.cpp
      {22, PauschaleUndSteuer, kDone},           // claim_masks/cost_modes.cpp
      {33, VollstreckungsgebuehrMitUst, kDone},  // claim_masks/enforcement_fee.cpp
      {34, WerteMerken, kDone},                  // claim_masks/cost_modes.cpp
      {35, WerteZurueck, kDone},                 // claim_masks/cost_modes.cpp
      {36, Brutto, kDone},                       // claim_masks/cost_modes.cpp
      {40, FesteBetraege, kDone},                // claim_masks/cost_modes.cpp
      {42, GebuehrZumAuftrag, kDone},            // claim_masks/enforcement_fee.cpp
      {46, Einstellen, kDone},                   // claim_masks/cost_modes.cpp
  };
  return zv::ModusAusfuehren(mask, args, kModes);
}
