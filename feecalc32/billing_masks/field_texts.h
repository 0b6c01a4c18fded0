// The field-text modes of KaViKorListenFuellen: an amount in DM behind a position text, a region
// text taken apart, "TRUE"/"FALSE" flags, a fee rate in tenths, texts blank-filled to a fixed
// width, and texts moved between combo boxes and text fields.
#pragma once

#include "common/frame.h"

namespace kvi::abrechnung {

// Modes of KaViKorListenFuellen (billing_masks/modes.cpp).
int DmBetragAnhaengen(CKVI_Window* mask, const Args& args);
int RegionTeilen(CKVI_Window* mask, const Args& args);
int KomboTexte(CKVI_Window* mask, const Args& args);
int WahrheitsTexte(CKVI_Window* mask, const Args& args);
int SatzAnhaengen(CKVI_Window* mask, const Args& args);
int AufZwoelfAuffuellen(CKVI_Window* mask, const Args& args);
int ZahlenSumme(CKVI_Window* mask, const Args& args);
int KomboText(CKVI_Window* mask, const Args& args);
int StricheSchreiben(CKVI_Window* mask, const Args& args);
int AufZwanzigAuffuellen(CKVI_Window* mask, const Args& args);

}  // namespace kvi::abrechnung
