// The factories of the claim and enforcement code lists: one page each.
#include "findlist32/claim_codes/claim_code_pages.h"
#include "findlist32/factories/factory_steps.h"

using namespace kvi::findlist;

// The name in the macro is the one a caller opens the list by, as "ZWECKLISTE" in the tests, so it
// must not change with the class name.
KVI_SEITENFABRIK(ZWECKLISTE) {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<CKVI_ZweckList>()});
}
KVI_SEITENFABRIK(ZVKZLI) {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<CKVI_ZvKzList>()});
}
KVI_SEITENFABRIK(ANSPRLI) {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<CKVI_AnspList>()});
}
KVI_SEITENFABRIK(FKTOLI) {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<CKVI_FktoList>()});
}
// Lists INDMASS; the similar name ZVKZLI belongs to the booking symbols of ZVSYM.
KVI_SEITENFABRIK(INDZVKZ) {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<CKVI_IndmassList>()});
}
KVI_SEITENFABRIK(UVERLIST) {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<CKVI_UnfVerfList>()});
}
KVI_SEITENFABRIK(SCHALIST) {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<CKVI_UnfSchadList>()});
}
// Not to be confused with UVERLIST, whose measures come from UNFMASS, not VEMASSN.
KVI_SEITENFABRIK(ZVERFLI) {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<CKVI_ZVerfLi>()});
}
