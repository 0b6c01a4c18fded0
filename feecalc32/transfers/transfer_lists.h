// The list modes of the clearing-house masks (KaViKorAnwVs): the display lines of the chosen
// participants, selection by prefix, filters and marks of the invoice lists, the take-over of a
// marked invoice, the deduction of list amounts, the two flags of a list, and the removal of
// entries that another list holds.
#pragma once

#include "common/mask_function.h"

namespace kvi::anwvs {

// Modes of KaViKorAnwVs (transfers/modes.cpp).
int AnzeigeZeilen(CKVI_Window* mask, const Args& args);
int NachAnfangWaehlen(CKVI_Window* mask, const Args& args);
int NachMarkeFiltern(CKVI_Window* mask, const Args& args);
int EintraegeMarkieren(CKVI_Window* mask, const Args& args);
int MarkiertenUebernehmen(CKVI_Window* mask, const Args& args);
int ListenBetraegeAbziehen(CKVI_Window* mask, const Args& args);
int ZweiMarkenSetzen(CKVI_Window* mask, const Args& args);
int SchluesselEntfernen(CKVI_Window* mask, const Args& args);
int PaareEntfernen(CKVI_Window* mask, const Args& args);

}  // namespace kvi::anwvs
