// The modes of the event hook that carry the chosen line of a list into the mask: a family
// matter with its values, a line moved into a second list, buttons enabled by the selection,
// the frame-fee texts of a tax adviser's fee, address, salutation, insurer and amount data, and
// the jump to the next field (billing_hook/modes.cpp).
#pragma once

#include "common/hook_event.h"

namespace kvi::abrechnung {

int FamilienSacheGewaehlt(const Ereignis& e);  // 1 a family matter into the entry fields
int ZeileVerschieben(const Ereignis& e);       // 2 the chosen line into a second list
int KnoepfeNachAuswahl(const Ereignis& e);     // 4 fields enabled by the selection
int StbRahmenTexte(const Ereignis& e);         // 7 frame-fee texts of a tax adviser's fee
int KnopfUndSprung(const Ereignis& e);         // 9 the button enabled, then on to a field
int AnschriftUndAnrede(const Ereignis& e);     // 10 an address line and its salutation
int NummerUndText(const Ereignis& e);          // 11 a number and a text, then on
int NummerDerZeile(const Ereignis& e);         // 12 the line's number, then on
int KnoepfeBeiNull(const Ereignis& e);         // 13 as 4, when a flag reads '0'
int VersichererUndSchaden(const Ereignis& e);  // 14 insurer and claim of the line
int AnschriftTexte(const Ereignis& e);         // 15 the six address texts of the line
int VierBetraege(const Ereignis& e);           // 16 the four amounts of the line

}  // namespace kvi::abrechnung
