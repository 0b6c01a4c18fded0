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
      {0, GerichtsListe, kUnerklaert, kFailed},               // proceedings/criminal_frames.cpp
      {1, TaetigkeitsListe, kUnerklaert, kFailed},            // proceedings/criminal_frames.cpp
      {2, StrafRahmenZeilen, kUnerklaert, kFailed},           // proceedings/criminal_frames.cpp
      {3, Mittelgebuehr, kUnerklaert, kFailed},               // proceedings/criminal_frames.cpp
      {5, ZitatZweizeilig, kUnerklaert, kFailedNegative},     // proceedings/criminal_citations.cpp
      {6, StrafZeilenSchreiben, kUnerklaert, kFailed},        // proceedings/criminal_lines.cpp
      {7, StrafAngabenLesen, kUnerklaert, kFailed},           // proceedings/criminal_lines.cpp
      {8, StrafBetraegeLesen, kUnerklaert, kFailed},          // proceedings/criminal_lines.cpp
      {9, ErhoehungAnhaengen, kUnerklaert, kFailedNegative},  // proceedings/criminal_citations.cpp
      {10, GnadenZeilenSchreiben, kUnerklaert, kFailed},      // proceedings/criminal_lines.cpp
      {11, GnadenRahmenZeigen, kUnerklaert, kFailed},         // proceedings/criminal_frames.cpp
      {12, ZitatEinzeilig, kUnerklaert, kFailedNegative},     // proceedings/criminal_citations.cpp
      {13, SozialRahmenZeilen, kUnerklaert, kFailed},         // proceedings/social_court.cpp
      {14, SozialZitatSchreiben, kUnerklaert, kFailed},       // proceedings/social_court.cpp
      {15, SozialZeilenSchreiben, kUnerklaert, kFailed},      // proceedings/social_court.cpp
      {16, SozialZeilenLesen, kUnerklaert, kFailed},          // proceedings/social_court.cpp
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}

KVI_EXPORT int KaViKorPrivatklage(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<CallHandler<Aufruf>> kModes[] = {
      {0, PrivatklageRahmenZeilen, kUnerklaert, kFailed},     // proceedings/private_prosecution.cpp
      {1, PrivatklageZitatZweizeilig, kUnerklaert, kFailed},  // proceedings/private_prosecution.cpp
      {2, PrivatklageZeilenSchreiben, kUnerklaert, kFailed},  // proceedings/private_prosecution.cpp
      {3, PrivatklageZeilenLesen, kUnerklaert, kFailed},      // proceedings/private_prosecution.cpp
      {4, WertGebuehr, kUnerklaert, kFailed},                 // proceedings/value_fees.cpp
      {6, WertGebuehrenListe, kUnerklaert, kFailed},          // proceedings/value_fees.cpp
      {7, WertGebuehrenInMaske, kUnerklaert, kFailed},        // proceedings/value_fees.cpp
      {8, PrivatklageZitatTitel, kUnerklaert, kFailed},       // proceedings/private_prosecution.cpp
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}
