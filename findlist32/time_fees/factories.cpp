// The factories of the time-billing lists: one page each.
#include "findlist32/factories/factory_steps.h"
#include "findlist32/time_fees/time_fee_pages.h"

using namespace kvi::findlist;

// Each factory hands its arguments on through KVI_FABRIK_AUFRUF and names a single page to build.
// The tests open the lists by the names given in the macros, such as HONLIST, and expect exactly
// one tab for each.
KVI_SEITENFABRIK(HONLIST) {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<CKVI_Honlist>()});
}
KVI_SEITENFABRIK(STULIST) {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<CKVI_StundListNr>()});
}
KVI_SEITENFABRIK(KUERZLIST) {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<CKVI_KuerzList>()});
}
KVI_SEITENFABRIK(NEBENLIST) {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<CKVI_NebenList>()});
}
KVI_SEITENFABRIK(STUNDLIST) {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<CKVI_StundList>()});
}
KVI_SEITENFABRIK(ZHONAZ) {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<CKVI_ZhonAzList>()});
}
