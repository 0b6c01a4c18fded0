// KaViKorStrafsache and KaViKorPrivatklage: the fee masks of criminal, fine, clemency and
// social-court proceedings and of private prosecutions. Item 0 is the mode, taken as a 16-bit
// number.
#include "common/modes.h"

#include "feecalc32/exports.h"
#include "feecalc32/proceedings/proceedings.h"

using namespace kvi;
using namespace kvi::verfahren;

// Connects the mode numbers of the two exported calls with the handlers that carry them out. Each
// call holds a constant table whose entries name the mode, its handler, what is taken and which
// items the handler writes, and the result for a failure. RunMode receives the mask, the arguments
// and the table, and the choice of the handler is left to it. The handlers share the signature
// that takes an Aufruf, so a new mode needs a handler of that form and an entry here.
KVI_EXPORT int KaViKorStrafsache(CKVI_Window* mask, int, const char* args) {
  // The numbers are part of the interface to the callers and have a gap at 4, so entries must not
  // be renumbered. The citation modes 5, 9 and 12 fail with kFailedNegative, the others with
  // kFailed.
  static constexpr Mode<CallHandler<Aufruf>> kModes[] = {
      // proceedings/criminal_frames.cpp
      {0, GerichtsListe, {Nahme::Nichts, "L3"}, kFailed},
      // proceedings/criminal_frames.cpp
      {1, TaetigkeitsListe, {Nahme::GeleerteListe, "L1"}, kFailed},
      // proceedings/criminal_frames.cpp
      {2, StrafRahmenZeilen, {Nahme::Nichts, "F10+"}, kFailed},
      // proceedings/criminal_frames.cpp
      {3, Mittelgebuehr, {Nahme::Nichts, "F3"}, kFailed},
      // proceedings/criminal_citations.cpp
      {5, ZitatZweizeilig, {Nahme::Nichts, "F6-7"}, kFailedNegative},
      // proceedings/criminal_lines.cpp
      {6, StrafZeilenSchreiben, {Nahme::Eingabe, "^L1 ^^L1 ^F43-44 ^^F43-44 G51"}, kFailed},
      // proceedings/criminal_lines.cpp
      {7, StrafAngabenLesen, {Nahme::Nichts, "F3-7"}, kFailed},
      // proceedings/criminal_lines.cpp
      {8, StrafBetraegeLesen, {Nahme::Nichts, "F2-8"}, kFailed},
      // proceedings/criminal_citations.cpp
      {9, ErhoehungAnhaengen, {Nahme::Nichts, "F2"}, kFailedNegative},
      // proceedings/criminal_lines.cpp
      {10, GnadenZeilenSchreiben, {Nahme::Eingabe, "^L1 ^^L1 ^F7-8 ^^F7-8 G15"}, kFailed},
      // proceedings/criminal_frames.cpp
      {11, GnadenRahmenZeigen, {Nahme::Nichts, "F5-7"}, kFailed},
      // proceedings/criminal_citations.cpp
      {12, ZitatEinzeilig, {Nahme::Nichts, "F5 M"}, kFailedNegative},
      // proceedings/social_court.cpp
      {13, SozialRahmenZeilen, {Nahme::Nichts, "F7+"}, kFailed},
      // proceedings/social_court.cpp
      {14, SozialZitatSchreiben, {Nahme::Nichts, "F4"}, kFailed},
      // proceedings/social_court.cpp
      {15, SozialZeilenSchreiben, {Nahme::Eingabe, "^L1 ^^L1 ^F18-19 ^^F18-19 G26"}, kFailed},
      // proceedings/social_court.cpp
      {16, SozialZeilenLesen, {Nahme::Nichts, "F3-5"}, kFailed},
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}

KVI_EXPORT int KaViKorPrivatklage(CKVI_Window* mask, int, const char* args) {
  // The text of an entry has to match what its handler writes. For mode 2, "^L1 ^^L1" is the list
  // of item 1 in the mask above or the one above that, "^F4-5 ^^F4-5" the flat-rate percentage and
  // maximum there, and "G13" the changed flag in the fee mask itself. "F8+" in mode 0 is
  // open-ended because the rows run on from item 8 in steps of four.
  static constexpr Mode<CallHandler<Aufruf>> kModes[] = {
      // proceedings/private_prosecution.cpp
      {0, PrivatklageRahmenZeilen, {Nahme::Nichts, "F8+"}, kFailed},
      // proceedings/private_prosecution.cpp
      {1, PrivatklageZitatZweizeilig, {Nahme::Nichts, "F6-7"}, kFailed},
      // proceedings/private_prosecution.cpp
      {2, PrivatklageZeilenSchreiben, {Nahme::Eingabe, "^L1 ^^L1 ^F4-5 ^^F4-5 G13"}, kFailed},
      // proceedings/private_prosecution.cpp
      {3, PrivatklageZeilenLesen, {Nahme::GeleerteListe, "L2 F3-12"}, kFailed},
      // proceedings/value_fees.cpp
      {4, WertGebuehr, {Nahme::Nichts, "F4"}, kFailed},
      // proceedings/value_fees.cpp
      {6, WertGebuehrenListe, {Nahme::GeleerteListe, "L4+"}, kFailed},
      // proceedings/value_fees.cpp
      {7, WertGebuehrenInMaske, {Nahme::Nichts, "F2+"}, kFailed},
      // proceedings/private_prosecution.cpp
      {8, PrivatklageZitatTitel, {Nahme::Nichts, "M"}, kFailed},
  };
  // Number 5 has no entry in this table; all failures here give kFailed.
  return RunMode(mask, args, kModes, ModeItem::Word);
}
