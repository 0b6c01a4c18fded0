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
      {0, InstanzWert, kDone},                         // gnotkg_entry/positions.cpp
      {1, KostenZeile, kFailed},                       // gnotkg_entry/entry_lines.cpp
      {2, GruppenPflegen, kDone},                      // gnotkg_entry/catalogue_upkeep.cpp
      {3, CodeFelderFuellen, kFailed},                 // gnotkg_entry/catalogue_upkeep.cpp
      {4, KatalogWaehlen, kDone},                      // gnotkg_entry/catalogue_upkeep.cpp
      {5, PositionLoeschen, kFailed},                  // gnotkg_entry/positions.cpp
      {6, MwstZeile, kFailedNegative},                 // gnotkg_entry/entry_lines.cpp
      {8, KatalogGebuehren, kFailedNegative},          // gnotkg_entry/catalogue_lines.cpp
      {9, GebuehrEingabe, kFailedNegative},            // gnotkg_entry/entry_lines.cpp
      {11, UrkundenZeile, kFailedNegative},            // gnotkg_entry/entry_lines.cpp
      {12, PauschalGebuehr, kDone},                    // gnotkg_entry/catalogue_lines.cpp
      {13, ProzentGebuehr, kDone},                     // gnotkg_entry/catalogue_lines.cpp
      {15, KontoBuchungen, kDone},                     // gnotkg_entry/account_items.cpp
      {16, GebuehrDesSatzes, kDone},                   // gnotkg_entry/positions.cpp
      {20, ProzentPauschale, kDone},                   // gnotkg_entry/entry_lines.cpp
      {21, SteuerfreiePosten, kDone},                  // gnotkg_entry/account_items.cpp
      {22, Zwischensumme, kFailedNegative},            // gnotkg_entry/entry_lines.cpp
      {23, WertUndVerwahrung, kFailedNegative},        // gnotkg_entry/value_escrow.cpp
      {25, VerwahrgebuehrDesBlocks, kFailedNegative},  // gnotkg_entry/value_escrow.cpp
      {29, VerwahrBlock, kDone},                       // gnotkg_entry/value_escrow.cpp
      {30, LayoutVorgabe, kDone},                      // gnotkg_entry/positions.cpp
      {31, CodesEntfernen, kDone},                     // gnotkg_entry/catalogue_upkeep.cpp
      {32, InZweiteFassung, kDone},                    // gnotkg_entry/catalogue_upkeep.cpp
  };
  return RunMode(mask, args, kModes);
}
