// KaViZvBerechnFunc: a gross amount entered as a lawyer's fee with VAT split into the fee, the
// flat-rate expenses it contains (15 % of the fee under the BRAGO, 20 % under the RVG, at most
// 40.00 DM or 20.00 EUR) and the VAT: the reverse of the cost modes of KaViZvTListErstellen.
#pragma once

#include "common/mask_function.h"

namespace kvi::zv::aufteilung {

int AbzugAufteilen(CKVI_Window* mask, const Args& args);  // mode 1
int NachArt(CKVI_Window* mask, const Args& args);         // mode 2

}  // namespace kvi::zv::aufteilung
