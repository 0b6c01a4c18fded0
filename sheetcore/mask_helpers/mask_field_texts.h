// Single fields of the lawyer's billing masks and of the notary's cost masks that both list
// functions shape in the same way and with the same items: an amount in DM behind a three-line
// position text, a region text taken apart into its code and percentage, a text blank-filled to
// 12 characters, the sum of two counts, and the warning that the number of billed copies has
// dropped. Both mode tables name the handlers of this file. All fields are fields of the calling
// mask.
#pragma once

#include <string>

#include "common/mask_function.h"

namespace kvi {

// An amount as DoubleToString writes it in `breite` characters, without its leading blanks.
std::string BetragOhneBlanks(double betrag, int breite, int dezimalen);

// The text of a field of the calling mask (at most `breite` characters) blank-filled to `breite`.
void FeldAuffuellen(CKVI_Window* mask, int feld, int breite);

// Modes of KaViKorListenFuellen (feecalc32/billing_masks/modes.cpp) and sub-functions of
// KaViKosListenFuellen (costcalc32/cost_mask_lists/modes.cpp).
int DmBetragAnhaengen(CKVI_Window* mask, const Args& args);
int RegionTeilen(CKVI_Window* mask, const Args& args);
int AufZwoelfAuffuellen(CKVI_Window* mask, const Args& args);
int ZahlenSumme(CKVI_Window* mask, const Args& args);
int KopienReduziert(CKVI_Window* mask, const Args& args);

}  // namespace kvi
