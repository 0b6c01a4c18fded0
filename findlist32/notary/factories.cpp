// The factories of the notary's register lists: one page each, the escrow masses two (both
// parse the start text as the host passed it).
#include "findlist32/factories/factory_steps.h"
#include "findlist32/notary/deed_register_pages.h"
#include "findlist32/notary/escrow_mass_pages.h"

using namespace kvi::findlist;

KVI_SEITENFABRIK(VBOGLIST) {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<CKVI_VBogListNr>()});
}
// CKVI_UrkListNr serves three list names, told apart only by the number given to Bau: 0 here, 1 in
// URKLIST1 and 2 in KORLIST. URKLIST2 and URKLIST3 have page classes of their own and take no
// number.
KVI_SEITENFABRIK(URKLIST) {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<CKVI_UrkListNr>(0)});
}
KVI_SEITENFABRIK(URKLIST1) {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<CKVI_UrkListNr>(1)});
}
KVI_SEITENFABRIK(URKLIST2) {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<CKVI_UrkList2Nr>()});
}
KVI_SEITENFABRIK(BETLIST) {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<CKVI_BetListNr>()});
}
KVI_SEITENFABRIK(KORLIST) {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<CKVI_UrkListNr>(2)});
}
KVI_SEITENFABRIK(URKLIST3) {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<CKVI_UrkList3Nr>()});
}
KVI_SEITENFABRIK(JALIST) {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<CKVI_JahrListNr>()});
}
// Both pages get the same number, 0 here and 1 in MASLIST1, so that the two pages of one list stay
// in the same variant; change the two arguments together.
KVI_SEITENFABRIK(MASLIST) {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<CKVI_MasListNr>(0), Bau<CKVI_MasListAnderKto>(0)},
                        true);
}
KVI_SEITENFABRIK(MASLIST1) {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<CKVI_MasListNr>(1), Bau<CKVI_MasListAnderKto>(1)},
                        true);
}
