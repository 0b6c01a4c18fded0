// What the clearing-house masks (KaViKorAnwVs) write into the office database and ask of the
// office core: the records of the chosen groups, the clearing-house mark of an account's
// history, the office's clearing-house information, and the start of the transfer with the
// office's clearing-house password.
#pragma once

#include "common/mask_function.h"

namespace kvi::anwvs {

// Modes of KaViKorAnwVs (transfers/modes.cpp).
int GruppenSchreiben(CKVI_Window* mask, const Args& args);
int KontoMarkeZuruecksetzen(CKVI_Window* mask, const Args& args);
int AbrechnungsstelleLesen(CKVI_Window* mask, const Args& args);
int UebertragungStarten(CKVI_Window* mask, const Args& args);

}  // namespace kvi::anwvs
