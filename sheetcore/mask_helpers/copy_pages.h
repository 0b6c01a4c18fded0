// The price of copied pages: the first pages of a count up to a limit (50 unless a mask gives
// sets of 50) at one price, every further page at another (§ 27 BRAGO: 1,00 DM and 0,30 DM;
// Nr. 7000 VV: 0,50 EUR and 0,15 EUR; § 136 KostO: 1,00 DM and 0,30 DM, 0,50 EUR and 0,15 EUR);
// and the copy costs of every line of a copy list, which the copy-cost masks of the lawyer
// (KaViKorKopierkosten) and of the notary (KaViKosKopierkosten) compute alike.
#pragma once

#include "common/mask_function.h"

namespace kvi {

// The cost of `seiten` pages of a count of which `vorher` pages were already counted before
// them, the first `grenze` of the whole count at `erste`, every further one at `weitere`. Not
// rounded.
double SeitenKosten(long vorher, long seiten, double erste, double weitere, long grenze = 50);

// The cost of every line of a copy list (the page count at 21-25), written from column 27 (12
// characters, two decimals) and the line replaced: in DM (the text of item 2 is "DM") 1,00 and
// 0,30 a page, in EUR (the text of item 3 is "EUR") 0,50 and 0,15, in neither the DM prices in
// euro, 0,51 and 0,15. A missing list field changes nothing.
// Items: 1 copy list, 2 and 3 text fields (3 characters).
int KopierkostenDerListe(CKVI_Window* mask, const Args& args);

}  // namespace kvi
