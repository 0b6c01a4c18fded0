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
      {0, VerteidigerAuswahlFuellen, kFailedNegative},       // rvg_entry/rvg_lookups.cpp
      {1, VerfahrenAbgeschaltet, kFailedNegative},           // rvg_entry/rvg_lookups.cpp
      {2, KuerzelListeBearbeiten, kFailedNegative},          // rvg_entry/rvg_code_lists.cpp
      {3, KopienSummieren, kFailedNegative},                 // rvg_entry/copy_register.cpp
      {4, KopienMarken, kFailedNegative},                    // rvg_entry/copy_register.cpp
      {5, AnrechnungsMarkeSetzen, kFailedNegative},          // rvg_entry/rvg_fee_entry.cpp
      {6, KopienArtWaehlen, kFailedNegative},                // rvg_entry/copy_register.cpp
      {7, KopienArtenUndSaetze, kFailedNegative},            // rvg_entry/copy_register.cpp
      {8, RvgGebuehrenEintragen, kFailedNegative},           // rvg_entry/rvg_fee_entry.cpp
      {9, ErhoehungsTextSchreiben, kFailedNegative},         // rvg_entry/increase_and_rate.cpp
      {10, VierBetraegeErhoehen, kFailedNegative},           // rvg_entry/increase_and_rate.cpp
      {11, KopienZuordnen, kFailedNegative},                 // rvg_entry/copy_register.cpp
      {12, EinzelPositionEintragen, kFailedNegative},        // rvg_entry/individual_positions.cpp
      {13, KopierkostenEintragen, kFailedNegative},          // rvg_entry/copy_costs_entry.cpp
      {14, PlatzhalterInBeschreibung, kFailedNegative},      // rvg_entry/individual_positions.cpp
      {15, KopienMarkenUebertragen, kFailedNegative},        // rvg_entry/copy_register.cpp
      {16, GebuehrDesSatzes, kFailedNegative},               // rvg_entry/increase_and_rate.cpp
      {17, FreieKopienAbziehen, kFailedNegative},            // rvg_entry/copy_register.cpp
      {18, PkhInRegelgebuehrenRvg, kFailedNegative},         // rvg_entry/crediting_legal_aid.cpp
      {19, KopierZeilenPruefen, kFailedNegative},            // rvg_entry/copy_costs_entry.cpp
      {20, KopierCodeEntfernen, kFailedNegative},            // rvg_entry/copy_costs_entry.cpp
      {21, ErhoehungsBehandlungFuellen, kFailedNegative},    // rvg_entry/increase_and_rate.cpp
      {22, DifferenzGebuehrSuchen, kFailedNegative},         // rvg_entry/crediting_legal_aid.cpp
      {23, GebuehrenRechtVersion, kFailedNegative},          // rvg_entry/rvg_lookups.cpp
      {24, AndereVersionImBlatt, kFailedNegative},           // rvg_entry/rvg_lookups.cpp
      {25, VorhandeneCodesEntfernen, kFailedNegative},       // rvg_entry/rvg_code_lists.cpp
      {26, CodesInFassung2, kDone},                          // rvg_entry/rvg_code_lists.cpp
      {27, CodesInFassung3, kDone},                          // rvg_entry/rvg_code_lists.cpp
      {28, FreiePositionEintragen, kFailedNegative},         // rvg_entry/individual_positions.cpp
      {29, FreiePositionMitSatzEintragen, kFailedNegative},  // rvg_entry/individual_positions.cpp
      {30, InstanzVersion, kFailedNegative},                 // rvg_entry/rvg_lookups.cpp
      {31, ReformDatum, kFailedNegative},                    // rvg_entry/rvg_lookups.cpp
      {32, VierBetraegeDerZeile, kFailedNegative},           // rvg_entry/rvg_lookups.cpp
      {33, AnrechnungSuchen, kFailedNegative},               // rvg_entry/crediting_legal_aid.cpp
      {34, HoechstAnrechnungSetzen, kFailedNegative},        // rvg_entry/crediting_legal_aid.cpp
      {37, CodesInFassung4, kDone},                          // rvg_entry/rvg_code_lists.cpp
  };
  return RunMode(mask, args, kModes);
}
