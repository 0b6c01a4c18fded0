// The text and date modes of KaViKorBerechnung: dates and numbers between texts and fields, the
// rubrum line of two parties and the reference text.
#pragma once

#include <string>

#include "common/mask_function.h"

namespace kvi::abrechnung {

// Modes of KaViKorBerechnung (billing_masks/modes.cpp); today's date and the caption of the
// cost-sheet window are those of sheetcore/mask_helpers/mask_calculations.h.
int DatumAlsText(CKVI_Window* mask, const Args& args);
int NamenVerbinden(CKVI_Window* mask, const Args& args);
int DatumTextInTag(CKVI_Window* mask, const Args& args);
int ZahlTextInZahl(CKVI_Window* mask, const Args& args);
int Geschaeftszeichen(CKVI_Window* mask, const Args& args);

}  // namespace kvi::abrechnung
