// KaViKorTelefon: the telephone and fax costs of the billing masks and the billing marks of the
// records an invoice took. Item 0 of the argument string is the mode (modes.cpp).
#pragma once

#include "common/call.h"

namespace kvi::telefon {

constexpr int kE = 0;   // the calling mask
constexpr int kP = -1;  // the mask that opened it: the cost-sheet mask

// Mode 0: the line of telephone and fax costs put into the lawyer's cost sheet.
int TelefonKosten(const Aufruf& a);
// Mode 1: single costs and fees marked billed.
int EinzelkostenAbrechnen(const Aufruf& a);
// Mode 2: journal entries or taxable disbursements marked billed.
int JournalOderSteuerAbrechnen(const Aufruf& a);
// Mode 3: the lines of a telephone list labelled "TEL" or "FAX".
int TelefonArtBeschriften(const Aufruf& a);
// Mode 4: whether a journal entry is billed on an invoice that a list does not hold.
int AufAndererRechnung(const Aufruf& a);

}  // namespace kvi::telefon
