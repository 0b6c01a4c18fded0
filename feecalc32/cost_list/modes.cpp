// KaViKorKostenListeFuellen: the lists around the lawyer's cost sheet, the taking of fee codes
// into it and its printing. Item 0 is the mode, a 16-bit word.
#include "common/modes.h"

#include "feecalc32/cost_list/cost_list_functions.h"
#include "feecalc32/cost_list/fee_code_takeover.h"
#include "feecalc32/exports.h"

using namespace kvi;
using namespace kvi::liste;

KVI_EXPORT int KaViKorKostenListeFuellen(CKVI_Window* mask, int, const char* args) {
  // An error message ends a mode with -1000; modes 22, 23 and 28 end with 1000 when their
  // record and key buffers can not be had.
  static constexpr Mode<MaskHandler> kModes[] = {
      {0, WertDerInstanz, kFailedNegative},
      {1, Gerichtsgebuehr, kFailedNegative},
      {2, GebuehrenTexteUmschreiben, kFailedNegative},
      {3, RahmenGebuehrTexte, kFailedNegative},
      {4, NegativeBetraegeAbwaehlen, kFailedNegative},
      {5, TextAnhaengen, kFailedNegative},
      {6, ZeilenEndeLesen, kFailedNegative},
      {7, ZeileLoeschen, kFailedNegative},
      {8, GebuehrenUebernehmen, kFailedNegative},
      {9, BetraegeDerCodes, kFailedNegative},
      {10, KostenListeDrucken, kFailedNegative},
      {11, TabellenVersionen, kFailedNegative},
      {12, Regionen, kFailedNegative},
      {13, Mehrwertsteuersatz, kFailedNegative},
      {14, Bereiche, kFailedNegative},
      {15, TextAlsZahl, kFailedNegative},
      {16, ListenFragen, kFailedNegative},
      {17, Sozialgerichte, kFailedNegative},
      {18, ElternZeilenDaten, kFailedNegative},
      {19, ElternZeilenZeichen, kFailedNegative},
      {22, NaechsteLaufendeNummer, kFailed},
      {23, LaufendeNummerFrei, kFailed},
      {27, OhneWirkung, kFailedNegative},
      {28, CodeNamenAuffrischen, kFailed},
      {29, WerteSenken, kFailedNegative},
      {30, ZeilenNummer, kFailedNegative},
      {31, ZeilenDatenWeiter, kFailedNegative},
      {32, CodesEntfernen, kFailedNegative},
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}
