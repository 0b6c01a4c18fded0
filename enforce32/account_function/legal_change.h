// The runs of the claims account for a new enforcement step and for changes of the law: the
// entries of the enforcement notice and the open interest halves moved to the step's date, the
// court costs of the dunning application re-valued to 19 % VAT (mode 21), and whether the
// dunning application's flat rate was computed under the old fee law (mode 22).
#pragma once

#include "enforce32/claims_account/settings_call.h"

namespace kvi::zv {

int UmdatierenUndNeubewerten(const EinstellAufruf& c);  // mode 21
int MahnPauschale(const EinstellAufruf& c);             // mode 22

}  // namespace kvi::zv
