// The factories of the vehicle lists: one page each, the newer types two (both parse the start
// text as the host passed it).
#include "findlist32/factories/factory_steps.h"
#include "findlist32/vehicles/vehicle_pages.h"

using namespace kvi::findlist;

KVI_SEITENFABRIK(PKWTLIST) {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<CKVI_PkwTList>()});
}
KVI_SEITENFABRIK(PKWKLIST) {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<CKVI_PkwKList>()});
}
KVI_SEITENFABRIK(PKWTLNEU) {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<CKVI_PkwTLNeuTyp>(), Bau<CKVI_PkwTLNeuNr>()}, true);
}
KVI_SEITENFABRIK(PKWKLNEU) {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<CKVI_PkwKLNeu>()});
}
