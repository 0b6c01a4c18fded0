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
      {0, GerichtsListe, kFailed},               // proceedings/criminal_frames.cpp
      {1, TaetigkeitsListe, kFailed},            // proceedings/criminal_frames.cpp
      {2, StrafRahmenZeilen, kFailed},           // proceedings/criminal_frames.cpp
      {3, Mittelgebuehr, kFailed},               // proceedings/criminal_frames.cpp
      {5, ZitatZweizeilig, kFailedNegative},     // proceedings/criminal_citations.cpp
      {6, StrafZeilenSchreiben, kFailed},        // proceedings/criminal_lines.cpp
      {7, StrafAngabenLesen, kFailed},           // proceedings/criminal_lines.cpp
      {8, StrafBetraegeLesen, kFailed},          // proceedings/criminal_lines.cpp
      {9, ErhoehungAnhaengen, kFailedNegative},  // proceedings/criminal_citations.cpp
      {10, GnadenZeilenSchreiben, kFailed},      // proceedings/criminal_lines.cpp
      {11, GnadenRahmenZeigen, kFailed},         // proceedings/criminal_frames.cpp
      {12, ZitatEinzeilig, kFailedNegative},     // proceedings/criminal_citations.cpp
      {13, SozialRahmenZeilen, kFailed},         // proceedings/social_court.cpp
      {14, SozialZitatSchreiben, kFailed},       // proceedings/social_court.cpp
      {15, SozialZeilenSchreiben, kFailed},      // proceedings/social_court.cpp
      {16, SozialZeilenLesen, kFailed},          // proceedings/social_court.cpp
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}

KVI_EXPORT int KaViKorPrivatklage(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<CallHandler<Aufruf>> kModes[] = {
      {0, PrivatklageRahmenZeilen, kFailed},     // proceedings/private_prosecution.cpp
      {1, PrivatklageZitatZweizeilig, kFailed},  // proceedings/private_prosecution.cpp
      {2, PrivatklageZeilenSchreiben, kFailed},  // proceedings/private_prosecution.cpp
      {3, PrivatklageZeilenLesen, kFailed},      // proceedings/private_prosecution.cpp
      {4, WertGebuehr, kFailed},                 // proceedings/value_fees.cpp
      {6, WertGebuehrenListe, kFailed},          // proceedings/value_fees.cpp
      {7, WertGebuehrenInMaske, kFailed},        // proceedings/value_fees.cpp
      {8, PrivatklageZitatTitel, kFailed},       // proceedings/private_prosecution.cpp
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}
