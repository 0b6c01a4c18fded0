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
      {0, VerteidigerAuswahlFuellen, kUnerklaert, kFailedNegative},       // rvg_entry/rvg_lookups.cpp
      {1, VerfahrenAbgeschaltet, kUnerklaert, kFailedNegative},           // rvg_entry/rvg_lookups.cpp
      {2, KuerzelListeBearbeiten, kUnerklaert, kFailedNegative},          // rvg_entry/rvg_code_lists.cpp
      {3, KopienSummieren, kUnerklaert, kFailedNegative},                 // rvg_entry/copy_register.cpp
      {4, KopienMarken, kUnerklaert, kFailedNegative},                    // rvg_entry/copy_register.cpp
      {5, AnrechnungsMarkeSetzen, kUnerklaert, kFailedNegative},          // rvg_entry/rvg_fee_entry.cpp
      {6, KopienArtWaehlen, kUnerklaert, kFailedNegative},                // rvg_entry/copy_register.cpp
      {7, KopienArtenUndSaetze, kUnerklaert, kFailedNegative},            // rvg_entry/copy_register.cpp
      {8, RvgGebuehrenEintragen, kUnerklaert, kFailedNegative},           // rvg_entry/rvg_fee_entry.cpp
      {9, ErhoehungsTextSchreiben, kUnerklaert, kFailedNegative},         // rvg_entry/increase_and_rate.cpp
      {10, VierBetraegeErhoehen, kUnerklaert, kFailedNegative},           // rvg_entry/increase_and_rate.cpp
      {11, KopienZuordnen, kUnerklaert, kFailedNegative},                 // rvg_entry/copy_register.cpp
      {12, EinzelPositionEintragen, kUnerklaert, kFailedNegative},        // rvg_entry/individual_positions.cpp
      {13, KopierkostenEintragen, kUnerklaert, kFailedNegative},          // rvg_entry/copy_costs_entry.cpp
      {14, PlatzhalterInBeschreibung, kUnerklaert, kFailedNegative},      // rvg_entry/individual_positions.cpp
      {15, KopienMarkenUebertragen, kUnerklaert, kFailedNegative},        // rvg_entry/copy_register.cpp
      {16, GebuehrDesSatzes, kUnerklaert, kFailedNegative},               // rvg_entry/increase_and_rate.cpp
      {17, FreieKopienAbziehen, kUnerklaert, kFailedNegative},            // rvg_entry/copy_register.cpp
      {18, PkhInRegelgebuehrenRvg, kUnerklaert, kFailedNegative},         // rvg_entry/crediting_legal_aid.cpp
      {19, KopierZeilenPruefen, kUnerklaert, kFailedNegative},            // rvg_entry/copy_costs_entry.cpp
      {20, KopierCodeEntfernen, kUnerklaert, kFailedNegative},            // rvg_entry/copy_costs_entry.cpp
      {21, ErhoehungsBehandlungFuellen, kUnerklaert, kFailedNegative},    // rvg_entry/increase_and_rate.cpp
      {22, DifferenzGebuehrSuchen, kUnerklaert, kFailedNegative},         // rvg_entry/crediting_legal_aid.cpp
      {23, GebuehrenRechtVersion, kUnerklaert, kFailedNegative},          // rvg_entry/rvg_lookups.cpp
      {24, AndereVersionImBlatt, kUnerklaert, kFailedNegative},           // rvg_entry/rvg_lookups.cpp
      {25, VorhandeneCodesEntfernen, kUnerklaert, kFailedNegative},       // rvg_entry/rvg_code_lists.cpp
      {26, CodesInFassung2, kUnerklaert, kDone},                          // rvg_entry/rvg_code_lists.cpp
      {27, CodesInFassung3, kUnerklaert, kDone},                          // rvg_entry/rvg_code_lists.cpp
      {28, FreiePositionEintragen, kUnerklaert, kFailedNegative},         // rvg_entry/individual_positions.cpp
      {29, FreiePositionMitSatzEintragen, kUnerklaert, kFailedNegative},  // rvg_entry/individual_positions.cpp
      {30, InstanzVersion, kUnerklaert, kFailedNegative},                 // rvg_entry/rvg_lookups.cpp
      {31, ReformDatum, kUnerklaert, kFailedNegative},                    // rvg_entry/rvg_lookups.cpp
      {32, VierBetraegeDerZeile, kUnerklaert, kFailedNegative},           // rvg_entry/rvg_lookups.cpp
      {33, AnrechnungSuchen, kUnerklaert, kFailedNegative},               // rvg_entry/crediting_legal_aid.cpp
      {34, HoechstAnrechnungSetzen, kUnerklaert, kFailedNegative},        // rvg_entry/crediting_legal_aid.cpp
      {37, CodesInFassung4, kUnerklaert, kDone},                          // rvg_entry/rvg_code_lists.cpp
  };
  return RunMode(mask, args, kModes);
}
