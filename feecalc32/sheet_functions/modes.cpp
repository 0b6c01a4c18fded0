// KaViKorKostenBlattFunktion: the functions of a finished lawyer's cost sheet. Item 0 is the
// mode, a 16-bit word; item 1 as a rule the field number of the sheet list.
#include "common/modes.h"

#include "feecalc32/exports.h"
#include "feecalc32/sheet_functions/sheet_functions.h"

using namespace kvi;
using namespace kvi::funktion;

KVI_EXPORT int KaViKorKostenBlattFunktion(CKVI_Window* mask, int, const char* args) {
  // The two questions report a failure as a missing text buffer (14207) and return 1000. Marking
  // the postings of a sheet returns 0 after any failure it reports (the host goes on), reading a
  // field of a record 1000; every other mode reports 14232 and returns -1000.
  static constexpr Mode<CallHandler<Aufruf>> kModes[] = {
      {0, PositionsKennung, kFailedNegative},
      {1, KennungVorhanden, kFailedNegative},
      {2, InstanzenZaehlen, kFailedNegative},
      {3, SummenNachArt, kFailedNegative},
      {4, BuchungsFrage, kFailed, kMsgNoLineBuffer},
      {5, PlatzhalterBeteiligteEntfernen, kFailedNegative},
      {6, ReisenUebernehmen, kFailedNegative},
      {7, AbgezogeneMwstUndZahlungen, kFailedNegative},
      {8, ZeilenAnhaengen, kFailedNegative},
      {9, VorschussListeVervollstaendigen, kFailedNegative},
      {10, VorschussRechnungenAbziehen, kFailedNegative},
      {11, OffeneRechnungenHinzu, kFailedNegative},
      {12, VorschussRechnungenFrage, kFailed, kMsgNoLineBuffer},
      {13, AnteilZeileEinfuegen, kFailedNegative},
      {14, SchluesselSammeln, kFailedNegative},
      {15, BuchungenAbrechnen, kDone},
      {16, AbgerechneteEntfernen, kFailedNegative},
      {17, AnteilZeilenEntfernen, kFailedNegative},
      {18, PkhInRegelgebuehren, kFailedNegative},
      {19, SatzFeldLesen, kFailed},
      {20, ZeilenEinerArtEntfernen, kFailedNegative},
      {21, PositionDerAuswahl, kFailedNegative},
      {22, AbzugDerAuswahl, kFailedNegative},
      {23, AbgezogeneAusListeEntfernen, kFailedNegative},
      {24, MarkeZuruecknehmen, kFailedNegative},
      {25, AbzugOhneBuchung, kFailedNegative},
      {26, MwstErhoehung, kFailedNegative},
      {27, BetraegeMitBezeichnung, kFailedNegative},
      {28, BetragAusRechnungen, kFailedNegative},
      {29, VorschussZeilenEntfernen, kFailedNegative},
      {30, FruehereAuslagen, kFailedNegative},
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}
