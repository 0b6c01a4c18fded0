// The modes of the event hook that watch the multiple-selection lists of the cancellation,
// credit and payment masks (billing_hook/modes.cpp). A line is an invoice or a posting with its
// amount; a negative amount marks a credit note, which may not be cancelled or credited again,
// and a negative amount may not be taken over. A refused line is removed from the selection
// with a warning and the mode returns 1000; the user may go on selecting.
#pragma once

#include "common/hook_event.h"

namespace kvi::abrechnung {

int StornoOhneGutschrift(const Ereignis& e);        // 3 cancelling postings
int BetraegeUebernehmen(const Ereignis& e);         // 5 taking over amounts
int StornoEinzelOderMehrere(const Ereignis& e);     // 6 cancelling, single or several lines
int GutschreibenOhneGutschrift(const Ereignis& e);  // 8 crediting

}  // namespace kvi::abrechnung
