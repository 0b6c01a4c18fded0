// The factories of the lawyer and department lists: one page each.
#include "findlist32/factories/factory_steps.h"
#include "findlist32/lawyers/lawyer_pages.h"

using namespace kvi::findlist;

KVI_SEITENFABRIK(RERALIST) {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<CKVI_ReraList>()});
}
KVI_SEITENFABRIK(REFLIST) {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<CKVI_RefList>()});
}
KVI_SEITENFABRIK(RAELIST) {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<CKVI_RaeList>()});
}
KVI_SEITENFABRIK(RKOLIST) {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<CKVI_RkoList>()});
}
