// The factories of the file and archive lists; AB has two tabs that both read the host's start
// text as it was passed.
#include "findlist32/factories/factory_steps.h"
#include "findlist32/files/file_pages.h"

using namespace kvi::findlist;

KVI_SEITENFABRIK(ABNRLIST) {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<CKVI_AbNrList>()});
}
KVI_SEITENFABRIK(AB) {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<CKVI_MandDruNr>(), Bau<CKVI_MandDruAz>()}, true);
}
KVI_SEITENFABRIK(RMLIST) {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<CKVI_RubList>(0)});
}
KVI_SEITENFABRIK(RMALIST) {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<CKVI_RubList>(1)});
}
KVI_SEITENFABRIK(RGLIST) {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<CKVI_RubList>(2)});
}
KVI_SEITENFABRIK(RBLIST) {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<CKVI_RubList>(3)});
}
