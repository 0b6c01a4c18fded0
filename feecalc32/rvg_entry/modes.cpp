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
      {0, VerteidigerAuswahlFuellen, kFailedNegative},
      {1, VerfahrenAbgeschaltet, kFailedNegative},
      {2, KuerzelListeBearbeiten, kFailedNegative},
      {3, KopienSummieren, kFailedNegative},
      {4, KopienMarken, kFailedNegative},
      {5, AnrechnungsMarkeSetzen, kFailedNegative},
      {6, KopienArtWaehlen, kFailedNegative},
      {7, KopienArtenUndSaetze, kFailedNegative},
      {8, RvgGebuehrenEintragen, kFailedNegative},
      {9, ErhoehungsTextSchreiben, kFailedNegative},
      {10, VierBetraegeErhoehen, kFailedNegative},
      {11, KopienZuordnen, kFailedNegative},
      {12, EinzelPositionEintragen, kFailedNegative},
      {13, KopierkostenEintragen, kFailedNegative},
      {14, PlatzhalterInBeschreibung, kFailedNegative},
      {15, KopienMarkenUebertragen, kFailedNegative},
      {16, GebuehrDesSatzes, kFailedNegative},
      {17, FreieKopienAbziehen, kFailedNegative},
      {18, PkhInRegelgebuehrenRvg, kFailedNegative},
      {19, KopierZeilenPruefen, kFailedNegative},
      {20, KopierCodeEntfernen, kFailedNegative},
      {21, ErhoehungsBehandlungFuellen, kFailedNegative},
      {22, DifferenzGebuehrSuchen, kFailedNegative},
      {23, GebuehrenRechtVersion, kFailedNegative},
      {24, AndereVersionImBlatt, kFailedNegative},
      {25, VorhandeneCodesEntfernen, kFailedNegative},
      {26, CodesInFassung2, kDone},
      {27, CodesInFassung3, kDone},
      {28, FreiePositionEintragen, kFailedNegative},
      {29, FreiePositionMitSatzEintragen, kFailedNegative},
      {30, InstanzVersion, kFailedNegative},
      {31, ReformDatum, kFailedNegative},
      {32, VierBetraegeDerZeile, kFailedNegative},
      {33, AnrechnungSuchen, kFailedNegative},
      {34, HoechstAnrechnungSetzen, kFailedNegative},
      {37, CodesInFassung4, kDone},
  };
  return RunMode(mask, args, kModes);
}
