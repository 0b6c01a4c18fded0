// The counter check and repairs of the claims accounts: one account checked and corrected with
// a message (mode 18), every account of the table corrected silently (mode 25), and interest
// postings whose two halves ended up under different dates put together again (mode 17).
#pragma once

#include "enforce32/claims_account/settings_call.h"

namespace kvi::zv {

int ZinshaelftenReparieren(const EinstellAufruf& c);  // mode 17
int ZaehlerPruefen(const EinstellAufruf& c);          // mode 18
int AlleZaehlerReparieren(const EinstellAufruf& c);   // mode 25

}  // namespace kvi::zv
