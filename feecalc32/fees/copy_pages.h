// The price of copied pages: the first 50 pages of a count at one price, every further page at
// another (§ 27 BRAGO: 1,00 DM and 0,30 DM; Nr. 7000 VV: 0,50 EUR and 0,15 EUR).
#pragma once

namespace kvi {

// The cost of `seiten` pages of a count of which `vorher` pages were already counted before
// them, the first 50 of the whole count at `erste`, every further one at `weitere`. Not rounded.
double SeitenKosten(long vorher, long seiten, double erste, double weitere);

}  // namespace kvi
