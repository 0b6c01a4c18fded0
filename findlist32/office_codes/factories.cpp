// The factories of the office code lists: one page each.
#include "findlist32/factories/factory_steps.h"
#include "findlist32/office_codes/office_code_pages.h"

using namespace kvi::findlist;

// No page gets a number here: the eight list names have a page class each, so what sets one list
// apart from another is found in its class.
KVI_SEITENFABRIK(VERFLIST) {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<CKVI_VerfList>()});
}
KVI_SEITENFABRIK(VERBLIST) {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<CKVI_VerbList>()});
}
KVI_SEITENFABRIK(UGEGLIST) {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<CKVI_UgegList>()});
}
// WV differs in its result: CKVI_WkzList joins two columns of the row, where CKVI_AltF1TabCtrl
// takes the first alone.
KVI_SEITENFABRIK(WV) {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<CKVI_WkzList>()});
}
KVI_SEITENFABRIK(NKZLIST) {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<CKVI_NkzList>()});
}
KVI_SEITENFABRIK(GM) {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<CKVI_GmList>()});
}
KVI_SEITENFABRIK(LSOKR) {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<CKVI_Lsokr>()});
}
KVI_SEITENFABRIK(AZSTLIST) {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<CKVI_AzList>()});
}
