// Values out of lists and list fields for the notary's cost masks (KaViKosBerechnung): an
// element of an integer array that a field carries, the next instance header of the cost sheet,
// a number from the list line that a control's text finds, the text of a combo box, and the
// integers of a column of every list line gathered into an array.
//
// The array of sub-functions 17 and 9 is a sized handle in an integer field (an array of 32-bit
// integers): the call that stores a new one releases the one it replaces; every element read is
// checked against its size.
#pragma once

#include "common/mask_function.h"

namespace kvi::kostenmaske {

// Sub-functions of KaViKosBerechnung (cost_mask_calc/modes.cpp).
int ArrayElement(CKVI_Window* mask, const Args& args);         // 9
int NaechsteInstanz(CKVI_Window* mask, const Args& args);      // 10
int ZahlDerListenZeile(CKVI_Window* mask, const Args& args);   // 11
int KomboTextSetzen(CKVI_Window* mask, const Args& args);      // 14
int ListenZahlenInArray(CKVI_Window* mask, const Args& args);  // 17

}  // namespace kvi::kostenmaske
