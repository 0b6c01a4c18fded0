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
      {0, InstanzWert, kUnerklaert, kDone},                         // gnotkg_entry/positions.cpp
      {1, KostenZeile, kUnerklaert, kFailed},                       // gnotkg_entry/entry_lines.cpp
      {2, GruppenPflegen, kUnerklaert, kDone},                      // gnotkg_entry/catalogue_upkeep.cpp
      {3, CodeFelderFuellen, kUnerklaert, kFailed},                 // gnotkg_entry/catalogue_upkeep.cpp
      {4, KatalogWaehlen, kUnerklaert, kDone},                      // gnotkg_entry/catalogue_upkeep.cpp
      {5, PositionLoeschen, kUnerklaert, kFailed},                  // gnotkg_entry/positions.cpp
      {6, MwstZeile, kUnerklaert, kFailedNegative},                 // gnotkg_entry/entry_lines.cpp
      {8, KatalogGebuehren, kUnerklaert, kFailedNegative},          // gnotkg_entry/catalogue_lines.cpp
      {9, GebuehrEingabe, kUnerklaert, kFailedNegative},            // gnotkg_entry/entry_lines.cpp
      {11, UrkundenZeile, kUnerklaert, kFailedNegative},            // gnotkg_entry/entry_lines.cpp
      {12, PauschalGebuehr, kUnerklaert, kDone},                    // gnotkg_entry/catalogue_lines.cpp
      {13, ProzentGebuehr, kUnerklaert, kDone},                     // gnotkg_entry/catalogue_lines.cpp
      {15, KontoBuchungen, kUnerklaert, kDone},                     // gnotkg_entry/account_items.cpp
      {16, GebuehrDesSatzes, kUnerklaert, kDone},                   // gnotkg_entry/positions.cpp
      {20, ProzentPauschale, kUnerklaert, kDone},                   // gnotkg_entry/entry_lines.cpp
      {21, SteuerfreiePosten, kUnerklaert, kDone},                  // gnotkg_entry/account_items.cpp
      {22, Zwischensumme, kUnerklaert, kFailedNegative},            // gnotkg_entry/entry_lines.cpp
      {23, WertUndVerwahrung, kUnerklaert, kFailedNegative},        // gnotkg_entry/value_escrow.cpp
      {25, VerwahrgebuehrDesBlocks, kUnerklaert, kFailedNegative},  // gnotkg_entry/value_escrow.cpp
      {29, VerwahrBlock, kUnerklaert, kDone},                       // gnotkg_entry/value_escrow.cpp
      {30, LayoutVorgabe, kUnerklaert, kDone},                      // gnotkg_entry/positions.cpp
      {31, CodesEntfernen, kUnerklaert, kDone},                     // gnotkg_entry/catalogue_upkeep.cpp
      {32, InZweiteFassung, kUnerklaert, kDone},                    // gnotkg_entry/catalogue_upkeep.cpp
  };
  return RunMode(mask, args, kModes);
}
