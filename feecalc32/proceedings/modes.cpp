// KaViKorStrafsache and KaViKorPrivatklage: the fee masks of criminal, fine, clemency and
// social-court proceedings and of private prosecutions. Item 0 is the mode, taken as a 16-bit
// number.
#include "common/modes.h"

#include "feecalc32/exports.h"
#include "feecalc32/proceedings/proceedings.h"

using namespace kvi;
using namespace kvi::verfahren;

KVI_EXPORT int KaViKorStrafsache(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<CallHandler<Aufruf>> kModes[] = {
      {0, GerichtsListe, kFailed},
      {1, TaetigkeitsListe, kFailed},
      {2, StrafRahmenZeilen, kFailed},
      {3, Mittelgebuehr, kFailed},
      {5, ZitatZweizeilig, kFailedNegative},
      {6, StrafZeilenSchreiben, kFailed},
      {7, StrafAngabenLesen, kFailed},
      {8, StrafBetraegeLesen, kFailed},
      {9, ErhoehungAnhaengen, kFailedNegative},
      {10, GnadenZeilenSchreiben, kFailed},
      {11, GnadenRahmenZeigen, kFailed},
      {12, ZitatEinzeilig, kFailedNegative},
      {13, SozialRahmenZeilen, kFailed},
      {14, SozialZitatSchreiben, kFailed},
      {15, SozialZeilenSchreiben, kFailed},
      {16, SozialZeilenLesen, kFailed},
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}

KVI_EXPORT int KaViKorPrivatklage(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<CallHandler<Aufruf>> kModes[] = {
      {0, PrivatklageRahmenZeilen, kFailed},
      {1, PrivatklageZitatZweizeilig, kFailed},
      {2, PrivatklageZeilenSchreiben, kFailed},
      {3, PrivatklageZeilenLesen, kFailed},
      {4, WertGebuehr, kFailed},
      {6, WertGebuehrenListe, kFailed},
      {7, WertGebuehrenInMaske, kFailed},
      {8, PrivatklageZitatTitel, kFailed},
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}
