// KaViZvSonderMBListe: the list files of a dunning run. Item 0 is the mode: 4 names a list, every
// other mode appends a case.
#include "common/modes.h"

#include "enforce32/dunning_list/dunning_list.h"
#include "enforce32/exports.h"
#include "enforce32/guard.h"

using namespace kvi;
using namespace kvi::zv::mahnliste;

KVI_EXPORT int KaViZvSonderMBListe(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      // dunning_list/dunning_list.cpp
      {4, NameBilden, {Nahme::Einmal, "F1-2", "Tag und Art der Liste -> Name der Liste"}, kFailed},
      // dunning_list/dunning_list.cpp
      {kAnyOtherMode,
       FallAnhaengen,
       {Nahme::Einmal, "", "Fall des Laufs -> Mahnliste oder Problemliste"},
       kFailed},
  };
  return zv::ModusAusfuehren(mask, args, kModes);
}
