// KaViKosGNOTKG: the GNotKG cost masks and their entry masks. Item 0 is the sub-function; a number
// the table does not hold does nothing and returns 0.
#include "common/modes.h"

#include "costcalc32/exports.h"
#include "costcalc32/gnotkg_entry/gnotkg_entry.h"

using namespace kvi;
using namespace kvi::gnotkg_eingabe;

KVI_EXPORT int KaViKosGNOTKG(CKVI_Window* mask, int, const char* args) {
  // The group upkeep and the copy into the second catalogue report nothing and do nothing when
  // their record buffers can not be had.
  static constexpr Mode<CallHandler<Aufruf>> kModes[] = {
      {2, GruppenPflegen, kDone},       // gnotkg_entry/catalogue_upkeep.cpp
      {3, CodeFelderFuellen, kFailed},  // gnotkg_entry/catalogue_upkeep.cpp
      {4, KatalogWaehlen, kDone},       // gnotkg_entry/catalogue_upkeep.cpp
      {31, CodesEntfernen, kDone},      // gnotkg_entry/catalogue_upkeep.cpp
      {32, InZweiteFassung, kDone},     // gnotkg_entry/catalogue_upkeep.cpp
  };
  return RunMode(mask, args, kModes);
}
