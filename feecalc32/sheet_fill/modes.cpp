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
      // sheet_fill/cost_sheet_fill_positions.cpp
      {0, LeereZeile, {Nahme::Eingabe, "L1"}, kFailedNegative},
      // sheet_fill/cost_sheet_fill_positions.cpp
      {1, BetragsPosition, {Nahme::Eingabe, "^L1 F14"}, kFailedNegative},
      // sheet_fill/cost_sheet_fill_sums.cpp
      {2, Zwischensumme, {Nahme::NeueNummer, "L1 ^L1 F11"}, kFailedNegative},
      // sheet_fill/cost_sheet_fill_positions.cpp
      {3, WertZeile, {Nahme::Eingabe, "^L1 G13 F18"}, kFailedNegative},
      // sheet_fill/cost_sheet_fill_sums.cpp
      {4, StbAuslagenPauschale, {Nahme::Nichts, "L1 F9"}, kFailedNegative},
      // Each call deletes the position the clerk selected: a repeat deletes the next selected.
      // sheet_fill/cost_sheet_fill_delete.cpp
      {5, PositionLoeschen, {Nahme::Eingabe, "L1 F9-17 F20-22"}, kFailedNegative},
      // sheet_fill/cost_sheet_fill_sums.cpp
      {6, MwstZeile, {Nahme::NeueNummer, "L1 F10"}, kFailedNegative},
      // sheet_fill/cost_sheet_fill_sums.cpp
      {7,
       Summen,
       {Nahme::NeueNummer, "L1 F5-6", "", Ausnahme::MeldetUndGibtNull,
        "meldet eine Gesamtsumme, die nicht an der letzten Zeile steht, und antwortet 0"},
       kFailedNegative},
      // sheet_fill/cost_sheet_fill_lists.cpp
      {8, NummerInSpalte21, {Nahme::Nichts, "L1"}, kFailedNegative},
      // sheet_fill/cost_sheet_fill_positions.cpp
      {9, GebuehrZeile, {Nahme::Eingabe, "^L1 F16"}, kFailedNegative},
      // sheet_fill/cost_sheet_fill_positions.cpp
      {10, TextZeile, {Nahme::Eingabe, "^L1 ^F3-4 F13"}, kFailedNegative},
      // sheet_fill/cost_sheet_fill_sums.cpp
      {11, PostPauschale, {Nahme::NeueNummer, "L1 F7 F15"}, kFailedNegative},
      // sheet_fill/cost_sheet_fill_positions.cpp
      {12, KatalogPosition, {Nahme::Eingabe, "^L1 ^F6-7 F17"}, kFailedNegative},
      // sheet_fill/cost_sheet_fill_sums.cpp
      {13, GebuehrenSumme, {Nahme::Nichts, "^F2"}, kFailedNegative},
      // sheet_fill/cost_sheet_fill_sums.cpp
      {14,
       KlassenSummen,
       {Nahme::Nichts, "^F2-12 ^F14-15 ^F20-22 ^F24 ^F26 F13 F16-17 F19 F25"},
       kFailedNegative},
      // sheet_fill/cost_sheet_fill_payments.cpp
      {15,
       Zahlungen,
       {Nahme::Einmal, "^L1 F10 ^F13-14", "Buchung des Aktenkontos -> Kostenblatt"},
       kFailedNegative},
      // sheet_fill/cost_sheet_fill_lists.cpp
      {16, PositionsGebuehr, {Nahme::Nichts, "F5 F11"}, kFailedNegative},
      // sheet_fill/cost_sheet_fill_lists.cpp
      {17, MandatsZaehlen, {Nahme::Nichts, "F2"}, kFailedNegative},
      // sheet_fill/cost_sheet_fill_lists.cpp
      {18, AuslagenVorhanden, {Nahme::Nichts, "F2"}, kFailedNegative},
      // sheet_fill/cost_sheet_fill_lists.cpp
      {19, MarkierteInFelder, {Nahme::Nichts, "F2-14"}, kFailedNegative},
      // sheet_fill/cost_sheet_fill_sums.cpp
      {20, PostPauschaleGegeben, {Nahme::Eingabe, "L1 F11-13"}, kFailedNegative},
      // sheet_fill/cost_sheet_fill_payments.cpp
      {21,
       SteuerZahlungen,
       {Nahme::Einmal, "^L1 F10 ^F12-13", "Steuerzahlung -> Kostenblatt"},
       kFailedNegative},
      // sheet_fill/cost_sheet_fill_lists.cpp
      {22, OhneDebitorEntfernen, {Nahme::Nichts, "L1"}, kFailedNegative},
      // sheet_fill/cost_sheet_fill_lists.cpp
      {23, BetragsSpaltenFalten, {Nahme::Nichts, "L1"}, kFailedNegative},
  };
  return RunMode(mask, args, kModes, ModeItem::Word);
}
