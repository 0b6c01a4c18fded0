// The sub-functions of the cost masks' event hook (KaViKosMessage, cost_mask_hook/modes.cpp):
// a chosen entry carried into a second list, fields that follow the selection of a list, the
// default button, a jump to a field at a negative amount, and negative amounts and credit notes
// refused with a warning.
#pragma once

#include "common/hook_event.h"

namespace kvi::kostenmaske {

int EintragUebernehmen(const Ereignis& e);       // 0 the chosen entry into a second list
int FeldBeiAuswahl(const Ereignis& e);           // 3 a field enabled by a selection
int FelderNachAuswahl(const Ereignis& e);        // 4 fields that follow the selection
int KnopfUndNegativSprung(const Ereignis& e);    // 5 the default button, a jump at a negative
int NegativenBetragAblehnen(const Ereignis& e);  // 6 a negative amount refused
int GutschriftAblehnen(const Ereignis& e);       // 8 a credit note refused

}  // namespace kvi::kostenmaske
