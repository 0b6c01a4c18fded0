// KaViKorRVG: the RVG fee entry of the billing masks. Item 0 is the mode; a mode the table does
// not hold (35, 36 and above 37) does nothing and returns 0. After a reported failure the
// function returns -1000; the copies into the next catalogue version return 0 after a lack of
// memory, which copies nothing.
#include "common/modes.h"

#include "feecalc32/exports.h"
#include "feecalc32/rvg_entry/copy_costs_entry.h"
#include "feecalc32/rvg_entry/copy_register.h"
#include "feecalc32/rvg_entry/crediting_legal_aid.h"
#include "feecalc32/rvg_entry/increase_and_rate.h"
#include "feecalc32/rvg_entry/individual_positions.h"
#include "feecalc32/rvg_entry/rvg_code_lists.h"
#include "feecalc32/rvg_entry/rvg_fee_entry.h"
#include "feecalc32/rvg_entry/rvg_lookups.h"

using namespace kvi;

KVI_EXPORT int KaViKorRVG(CKVI_Window* mask, int, const char* args) {
  static constexpr Mode<MaskHandler> kModes[] = {
      // rvg_entry/rvg_lookups.cpp
      {0, VerteidigerAuswahlFuellen, {Nahme::GeleerteListe, "L1"}, kFailedNegative},
      // rvg_entry/rvg_lookups.cpp
      {1, VerfahrenAbgeschaltet, {Nahme::Nichts, "F6"}, kFailedNegative},
      // rvg_entry/rvg_code_lists.cpp
      {2, KuerzelListeBearbeiten, {Nahme::Nichts, "L2"}, kFailedNegative},
      // rvg_entry/copy_register.cpp
      {3, KopienSummieren, {Nahme::GeleerteListe, "L2 F3-23"}, kFailedNegative},
      // rvg_entry/copy_register.cpp
      {4, KopienMarken, {Nahme::Nichts, "L1 F3-4 F7"}, kFailedNegative},
      // rvg_entry/rvg_fee_entry.cpp
      {5, AnrechnungsMarkeSetzen, {Nahme::Nichts, "L1"}, kFailedNegative},
      // rvg_entry/copy_register.cpp
      {6, KopienArtWaehlen, {Nahme::Nichts, "L3 F4"}, kFailedNegative},
      // rvg_entry/copy_register.cpp
      {7, KopienArtenUndSaetze, {Nahme::GeleerteListe, "L1"}, kFailedNegative},
      // A fee number the catalogue lacks or a missing value row keeps the rows before it: the
      // handler declares that exception where it stops (kBisFehlendemEintrag).
      // rvg_entry/rvg_fee_entry.cpp
      {8,
       RvgGebuehrenEintragen,
       {Nahme::Eingabe, "^L2 ^^L2 ^F6-7 ^^F6-7 G14 F16 F18 L18"},
       kFailedNegative},
      // rvg_entry/increase_and_rate.cpp
      {9, ErhoehungsTextSchreiben, {Nahme::Nichts, "F3-4"}, kFailedNegative},
      // rvg_entry/increase_and_rate.cpp
      {10, VierBetraegeErhoehen, {Nahme::NeueNummer, "F3-6"}, kFailedNegative},
      // rvg_entry/copy_register.cpp
      {11, KopienZuordnen, {Nahme::Einmal, "L2 F4-13", "Kopie -> Marke"}, kFailedNegative},
      // rvg_entry/individual_positions.cpp
      {12, EinzelPositionEintragen, {Nahme::Eingabe, "^L1 ^F6-7 G17"}, kFailedNegative},
      // rvg_entry/copy_costs_entry.cpp
      {13,
       KopierkostenEintragen,
       {Nahme::Einmal, "^L1 G46", "Seitenzahlen der Maske -> Kopierpositionen der Instanz"},
       kFailedNegative},
      // rvg_entry/individual_positions.cpp
      {14, PlatzhalterInBeschreibung, {Nahme::Nichts, "F4"}, kFailedNegative},
      // rvg_entry/copy_register.cpp
      {15, KopienMarkenUebertragen, {Nahme::Nichts, "L2"}, kFailedNegative},
      // rvg_entry/increase_and_rate.cpp
      {16, GebuehrDesSatzes, {Nahme::Nichts, "F5"}, kFailedNegative},
      // rvg_entry/copy_register.cpp
      {17, FreieKopienAbziehen, {Nahme::NeueNummer, "F1-3"}, kFailedNegative},
      // rvg_entry/crediting_legal_aid.cpp
      {18,
       PkhInRegelgebuehrenRvg,
       {Nahme::Einmal, "L1", "PKH-Vergütung -> Abzug im Kostenblatt"},
       kFailedNegative},
      // rvg_entry/copy_costs_entry.cpp
      {19, KopierZeilenPruefen, {Nahme::Nichts, "L1 ^L1 F4"}, kFailedNegative},
      // rvg_entry/copy_costs_entry.cpp
      {20, KopierCodeEntfernen, {Nahme::Nichts, "L1"}, kFailedNegative},
      // rvg_entry/increase_and_rate.cpp
      {21, ErhoehungsBehandlungFuellen, {Nahme::GeleerteListe, "L1"}, kFailedNegative},
      // rvg_entry/crediting_legal_aid.cpp
      {22, DifferenzGebuehrSuchen, {Nahme::Nichts, "F3-4"}, kFailedNegative},
      // rvg_entry/rvg_lookups.cpp
      {23, GebuehrenRechtVersion, {Nahme::Nichts, "F2"}, kFailedNegative},
      // rvg_entry/rvg_lookups.cpp
      {24, AndereVersionImBlatt, {Nahme::Nichts, "F3"}, kFailedNegative},
      // rvg_entry/rvg_code_lists.cpp
      {25, VorhandeneCodesEntfernen, {Nahme::Nichts, "L1 F3"}, kFailedNegative},
      // rvg_entry/rvg_code_lists.cpp
      {26, CodesInFassung2, {Nahme::Einmal, "", "Gebührensatz der Fassung 1 -> Fassung 2"}, kDone},
      // rvg_entry/rvg_code_lists.cpp
      {27, CodesInFassung3, {Nahme::Einmal, "", "Gebührensatz der Fassung 2 -> Fassung 3"}, kDone},
      // rvg_entry/individual_positions.cpp
      {28, FreiePositionEintragen, {Nahme::Eingabe, "^^L1 G14"}, kFailedNegative},
      // rvg_entry/individual_positions.cpp
      {29, FreiePositionMitSatzEintragen, {Nahme::Eingabe, "^L1 G16"}, kFailedNegative},
      // rvg_entry/rvg_lookups.cpp
      {30, InstanzVersion, {Nahme::Nichts, "F2"}, kFailedNegative},
      // rvg_entry/rvg_lookups.cpp
      {31, ReformDatum, {Nahme::Nichts, "F1"}, kFailedNegative},
      // rvg_entry/rvg_lookups.cpp
      {32, VierBetraegeDerZeile, {Nahme::Nichts, "F2-5"}, kFailedNegative},
      // rvg_entry/crediting_legal_aid.cpp
      {33, AnrechnungSuchen, {Nahme::Nichts, "F3-7"}, kFailedNegative},
      // rvg_entry/crediting_legal_aid.cpp
      {34, HoechstAnrechnungSetzen, {Nahme::Nichts, ""}, kFailedNegative},
      // rvg_entry/rvg_code_lists.cpp
      {37, CodesInFassung4, {Nahme::Einmal, "", "Gebührensatz der Fassung 3 -> Fassung 4"}, kDone},
  };
  return RunMode(mask, args, kModes);
}
