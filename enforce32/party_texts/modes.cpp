// KaViZvAMBFunc: the parties of a dunning application as running text. Item 0 is the mode:
// 1 all parties of one side, 2 the co-parties after the first, every other mode the address
// block of one party. KaViZvAufMaFunc has no modes. Both always return 0.
#include "common/modes.h"

#include "enforce32/exports.h"
#include "enforce32/guard.h"
#include "enforce32/party_texts/party_texts.h"

using namespace kvi;
using namespace kvi::zv::parteien;

KVI_EXPORT int KaViZvAMBFunc(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      // party_texts/joined_parties.cpp
      {1,
       AlleParteien,
       {Nahme::Einmal, "F1-2 F18 F20-21", "Partei mit Vertretern -> verbundener Text der Seite"},
       kDone},
      // party_texts/joined_parties.cpp
      {2,
       Mitparteien,
       {Nahme::Einmal, "F1-2 F7", "Mitpartei -> verbundener Text der Seite"},
       kDone},
      // party_texts/address_block.cpp
      {kAnyOtherMode, Anschrift, {Nahme::Nichts, "F1"}, kDone},
  };
  return zv::ModusAusfuehren(mask, args, kModes);
}

KVI_EXPORT int KaViZvAufMaFunc(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Einmal, "F8",
                                               "Partei mit Vertretern -> Text"};
  return zv::Geschuetzt(mask, args, kErklaerung, kDone,
                        [&] { return Vertretung(mask, Args(args)); });
}
