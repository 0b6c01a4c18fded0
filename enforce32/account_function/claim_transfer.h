// Mode 14 of the claims-account function: a claim of one claim account moved through the
// stages of a transfer (marked, booked, closed or split into net and VAT, taken back, its net
// shown).
#pragma once

#include "enforce32/claims_account/settings_call.h"

namespace kvi::zv {

int ForderungsUebergang(const EinstellAufruf& c);  // mode 14

}  // namespace kvi::zv
