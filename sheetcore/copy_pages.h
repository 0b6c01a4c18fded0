// The price of copied pages: the first pages of a count up to a limit (50 unless a mask gives
// sets of 50) at one price, every further page at another (§ 27 BRAGO: 1,00 DM and 0,30 DM;
// Nr. 7000 VV: 0,50 EUR and 0,15 EUR; § 136 KostO: 1,00 DM and 0,30 DM, 0,50 EUR and 0,15 EUR).
#pragma once

namespace kvi {

// The cost of `seiten` pages of a count of which `vorher` pages were already counted before
// them, the first `grenze` of the whole count at `erste`, every further one at `weitere`. Not
// rounded.
double SeitenKosten(long vorher, long seiten, double erste, double weitere, long grenze = 50);

}  // namespace kvi
