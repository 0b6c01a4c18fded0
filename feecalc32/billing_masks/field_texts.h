// The field-text modes of KaViKorListenFuellen: "TRUE"/"FALSE" flags, a fee rate in tenths, a
// text blank-filled to 20 characters, and texts moved between combo boxes and text fields. The
// modes that the notary's cost masks share (an amount in DM behind a position text, a region text
// taken apart, 12 characters, a sum) are in sheetcore/mask_helpers/mask_field_texts.h.
#pragma once

#include "common/mask_function.h"

namespace kvi::abrechnung {

// Modes of KaViKorListenFuellen (billing_masks/modes.cpp).
int KomboTexte(CKVI_Window* mask, const Args& args);
int WahrheitsTexte(CKVI_Window* mask, const Args& args);
int SatzAnhaengen(CKVI_Window* mask, const Args& args);
int KomboText(CKVI_Window* mask, const Args& args);
int StricheSchreiben(CKVI_Window* mask, const Args& args);
int AufZwanzigAuffuellen(CKVI_Window* mask, const Args& args);

}  // namespace kvi::abrechnung
