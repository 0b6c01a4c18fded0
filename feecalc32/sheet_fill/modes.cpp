// KaViKorKostenBlattFuellen: lines put into a lawyer's cost sheet and figures read out of it.
// Item 0 is the mode, a 16-bit word; item 1 as a rule the field number of the sheet list.
#include "common/modes.h"

#include "feecalc32/exports.h"
#include "feecalc32/sheet_fill/cost_sheet_fill.h"

using namespace kvi;
using namespace kvi::fuellen;

KVI_EXPORT int KaViKorKostenBlattFuellen(CKVI_Window* mask, int, const char* args) {
  // A refused deletion (mode 5) and a refused VAT rate (mode 6) report and return 1000 themselves.
  static constexpr Mode<CallHandler<Aufruf>> kModes[] = {
      {0, LeereZeile, kFailedNegative},
      {1, BetragsPosition, kFailedNegative},
      {2, Zwischensumme, kFailedNegative},
      {3, WertZeile, kFailedNegative},
      {4, StbAuslagenPauschale, kFailedNegative},
      {5, PositionLoeschen, kFailedNegative},
      {6, MwstZeile, kFailedNegative},
      {7, Summen, kFailedNegative},
      {8, NummerInSpalte21, kFailedNegative},
      {9, GebuehrZeile, kFailedNegative},
      {10, TextZeile, kFailedNegative},
      {11, PostPauschale, kFailedNegative},
      {12, KatalogPosition, kFailedNegative},
      {13, GebuehrenSumme, kFailedNegative},
      {14, KlassenSummen, kFailedNegative},
      {15, Zahlungen, kFailedNegative},
      {16, PositionsGebuehr, kFailedNegative},
      {17, MandatsZaehlen, kFailedNegative},
      {18, AuslagenVorhanden, kFailedNegative},
      {19, MarkierteInFelder, kFailedNegative},
      {20, PostPauschaleGegeben, kFailedNegative},
      {21, SteuerZahlungen, kFailedNegative},
      {22, OhneDebitorEntfernen, kFailedNegative},
      {23, BetragsSpaltenFalten, kFailedNegative},
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}
