// The list and text modes of the time-billing masks: copying and filtering entry lists, the text
// formats of a time bill and their example, the small texts and decisions the masks show, the
// sub-file test and the refresh of the information window.
#pragma once

#include "common/mask_function.h"

namespace kvi {

int ListenZeilenUebernehmen(CKVI_Window* mask, const Args& args);
int TextFormate(CKVI_Window* mask, const Args& args);
int UnterakteTesten(CKVI_Window* mask, const Args& args);
int AbrechnungsZeilenEntfernen(CKVI_Window* mask, const Args& args);
int ZeitListeAuffrischen(CKVI_Window* mask, const Args& args);
int ListenZeileLesen(CKVI_Window* mask, const Args& args);
int ListenZeileAnfuegen(CKVI_Window* mask, const Args& args);
int VorschlagsRechnungenTitel(CKVI_Window* mask, const Args& args);
int EinsOderNull(CKVI_Window* mask, const Args& args);
int AuswahlNormalisieren(CKVI_Window* mask, const Args& args);
int ListeMarkieren(CKVI_Window* mask, const Args& args);
int NettoAnteilTexte(CKVI_Window* mask, const Args& args);

}  // namespace kvi
