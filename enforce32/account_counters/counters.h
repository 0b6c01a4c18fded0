// The counters of a claims account handed out and its entries taken out again: the posting
// masks of an enforcement file call these before they write an entry and when they remove one.
#pragma once

#include "enforce32/claims_account/settings_call.h"

namespace kvi::zv {

int ZaehlerVergeben(const EinstellAufruf& c);        // sub-mode 0
int ForderungskontoLeeren(const EinstellAufruf& c);  // sub-mode 1
int ZinsbuchungEntfernen(const EinstellAufruf& c);   // sub-mode 2

}  // namespace kvi::zv
