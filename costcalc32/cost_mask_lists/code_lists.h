// The lists and combo boxes of the notary's cost masks: 5-character fee codes between ten code
// fields and a list, the code of the selected entry, the two special fee entries (the collection
// fee and an individual fee), the combo box of numbers with their two-digit suffix, the list of
// value texts with its default text, and the look-up of an entry by code or by number. Every
// list is a field of the calling mask; entries are texts, columns counted from 0.
#pragma once

#include "common/mask_function.h"

namespace kvi::kosten_masken {

// The default value text when no entry of the value-text list is marked as the default.
constexpr const char* kVorgabeWertText = "Geschäftswert gem. § 18 I KostO";

// Sub-functions of KaViKosListenFuellen (cost_mask_lists/modes.cpp).
int CodeDesEintrags(CKVI_Window* mask, const Args& args);
int CodesInListe(CKVI_Window* mask, const Args& args);
int ListeInCodes(CKVI_Window* mask, const Args& args);
int ErstenEintragWaehlen(CKVI_Window* mask, const Args& args);
int SonderGebuehren(CKVI_Window* mask, const Args& args);
int NummernAufbereiten(CKVI_Window* mask, const Args& args);
int CodeSuchen(CKVI_Window* mask, const Args& args);
int WertTexte(CKVI_Window* mask, const Args& args);
int NummerSuchen(CKVI_Window* mask, const Args& args);

}  // namespace kvi::kosten_masken
