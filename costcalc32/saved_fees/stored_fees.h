// Stored notary fees (KaViKosGespeicherteGebuehren): the notary keeps sets of fees for reuse and
// picks some of them in a selection mask of the cost mask; the host then enters the picked fees
// into the KostO sheet. Around that choice the stored fees are shown as a compact display list,
// and a choice is refused that repeats a fee, within itself or against the fees already in the
// instance of the sheet where the new fees go.
//
// A stored-fee entry (a string of the host's list, at most 149 characters) holds at 41 the value
// text (15 characters), at 87 the fee code (5), at 92 a number whose being zero or not decides
// the marks of the display line (8), at 108 a number copied when not zero (7) and at 115 two
// characters copied as they stand.
#pragma once

#include "common/call.h"

namespace kvi::kosto_gespeichert {

int AnzeigeZeilenFuellen(const Aufruf& a);        // 0
int AuswahlGegenInstanzPruefen(const Aufruf& a);  // 2
int AuswahlInSichPruefen(const Aufruf& a);        // 3
int KennzeichenZeilenFuellen(const Aufruf& a);    // 4

}  // namespace kvi::kosto_gespeichert
