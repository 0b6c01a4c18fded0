// The factory of the category tree (opened through AltF1Tree): its one page.
#include "findlist32/category/category_page.h"
#include "findlist32/factories/factory_steps.h"

using namespace kvi::findlist;

KVI_SEITENFABRIK(CATEGORY) {
  return SeitenErzeugen(KVI_FABRIK_AUFRUF, {Bau<CKVI_CategoryList>()});
}
