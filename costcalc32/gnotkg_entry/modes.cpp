// KaViKosGNOTKG: the GNotKG cost masks and their entry masks. Item 0 is the sub-function; a number
// the table does not hold does nothing and returns 0.
#include "common/modes.h"

#include "costcalc32/exports.h"
#include "costcalc32/gnotkg_entry/gnotkg_entry.h"

using namespace kvi;
using namespace kvi::gnotkg_eingabe;

KVI_EXPORT int KaViKosGNOTKG(CKVI_Window* mask, int, const char* args) {
  // The group upkeep, the flat rate, the layout default and the copy into the second catalogue
  // report nothing and do nothing when their buffers can not be had; the flat and percentage fees
  // (12, 13) and the VAT-exempt items (21) return 0 after a lack of memory; the account and escrow
  // sub-functions (15, 29) return -1000 themselves when their record-number array can not be
  // stored.
  static constexpr Mode<CallHandler<Aufruf>> kModes[] = {
      {0, InstanzWert, kDone},
      {1, KostenZeile, kFailed},
      {2, GruppenPflegen, kDone},
      {3, CodeFelderFuellen, kFailed},
      {4, KatalogWaehlen, kDone},
      {5, PositionLoeschen, kFailed},
      {6, MwstZeile, kFailedNegative},
      {8, KatalogGebuehren, kFailedNegative},
      {9, GebuehrEingabe, kFailedNegative},
      {11, UrkundenZeile, kFailedNegative},
      {12, PauschalGebuehr, kDone},
      {13, ProzentGebuehr, kDone},
      {15, KontoBuchungen, kDone},
      {16, GebuehrDesSatzes, kDone},
      {20, ProzentPauschale, kDone},
      {21, SteuerfreiePosten, kDone},
      {22, Zwischensumme, kFailedNegative},
      {23, WertUndVerwahrung, kFailedNegative},
      {25, VerwahrgebuehrDesBlocks, kFailedNegative},
      {29, VerwahrBlock, kDone},
      {30, LayoutVorgabe, kDone},
      {31, CodesEntfernen, kDone},
      {32, InZweiteFassung, kDone},
  };
  return RunMode(mask, args, kModes);
}
