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
      {0, LeereZeile, kUnerklaert, kFailedNegative},             // sheet_fill/cost_sheet_fill_positions.cpp
      {1, BetragsPosition, kUnerklaert, kFailedNegative},        // sheet_fill/cost_sheet_fill_positions.cpp
      {2, Zwischensumme, kUnerklaert, kFailedNegative},          // sheet_fill/cost_sheet_fill_sums.cpp
      {3, WertZeile, kUnerklaert, kFailedNegative},              // sheet_fill/cost_sheet_fill_positions.cpp
      {4, StbAuslagenPauschale, kUnerklaert, kFailedNegative},   // sheet_fill/cost_sheet_fill_sums.cpp
      {5, PositionLoeschen, kUnerklaert, kFailedNegative},       // sheet_fill/cost_sheet_fill_delete.cpp
      {6, MwstZeile, kUnerklaert, kFailedNegative},              // sheet_fill/cost_sheet_fill_sums.cpp
      {7, Summen, kUnerklaert, kFailedNegative},                 // sheet_fill/cost_sheet_fill_sums.cpp
      {8, NummerInSpalte21, kUnerklaert, kFailedNegative},       // sheet_fill/cost_sheet_fill_lists.cpp
      {9, GebuehrZeile, kUnerklaert, kFailedNegative},           // sheet_fill/cost_sheet_fill_positions.cpp
      {10, TextZeile, kUnerklaert, kFailedNegative},             // sheet_fill/cost_sheet_fill_positions.cpp
      {11, PostPauschale, kUnerklaert, kFailedNegative},         // sheet_fill/cost_sheet_fill_sums.cpp
      {12, KatalogPosition, kUnerklaert, kFailedNegative},       // sheet_fill/cost_sheet_fill_positions.cpp
      {13, GebuehrenSumme, kUnerklaert, kFailedNegative},        // sheet_fill/cost_sheet_fill_sums.cpp
      {14, KlassenSummen, kUnerklaert, kFailedNegative},         // sheet_fill/cost_sheet_fill_sums.cpp
      {15, Zahlungen, kUnerklaert, kFailedNegative},             // sheet_fill/cost_sheet_fill_payments.cpp
      {16, PositionsGebuehr, kUnerklaert, kFailedNegative},      // sheet_fill/cost_sheet_fill_lists.cpp
      {17, MandatsZaehlen, kUnerklaert, kFailedNegative},        // sheet_fill/cost_sheet_fill_lists.cpp
      {18, AuslagenVorhanden, kUnerklaert, kFailedNegative},     // sheet_fill/cost_sheet_fill_lists.cpp
      {19, MarkierteInFelder, kUnerklaert, kFailedNegative},     // sheet_fill/cost_sheet_fill_lists.cpp
      {20, PostPauschaleGegeben, kUnerklaert, kFailedNegative},  // sheet_fill/cost_sheet_fill_sums.cpp
      {21, SteuerZahlungen, kUnerklaert, kFailedNegative},       // sheet_fill/cost_sheet_fill_payments.cpp
      {22, OhneDebitorEntfernen, kUnerklaert, kFailedNegative},  // sheet_fill/cost_sheet_fill_lists.cpp
      {23, BetragsSpaltenFalten, kUnerklaert, kFailedNegative},  // sheet_fill/cost_sheet_fill_lists.cpp
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}
