// The factory of the dunning list: one page.
#include "findlist32/dunning/dunning_page.h"
#include "findlist32/factories/factory_steps.h"

using namespace kvi::findlist;

KVI_SEITENFABRIK(MAHNLIST) {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<CKVI_Mahnlist>()});
}
