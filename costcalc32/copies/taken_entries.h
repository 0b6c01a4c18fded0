// Copy costs and the entries taken into the instances of a notary's KostO cost sheet
// (KaViKosKopierkosten, copies/modes.cpp): the sub-functions that keep the record-number block
// and the instance table (sheetcore/office_records/attached_entries.h) with the columns of the
// notary's lists. An instance header of the notary's sheet is the "_INST" line with the row number
// '0'.
#pragma once

#include "common/mask_function.h"

namespace kvi::kostenmaske {

// Sub-function 1: the entries of a source list taken into the instance of the selected line.
int EintraegeUebernehmen(CKVI_Window* mask, const Args& args);
// Sub-function 6: the taken entries leave a selection list.
int UebernommeneEntfernen(CKVI_Window* mask, const Args& args);
// Sub-function 7: the entries of the selected instance are forgotten.
int InstanzVergessen(CKVI_Window* mask, const Args& args);
// Sub-function 8: the entries of the selected instance whose record carries a code are
// forgotten.
int EintragVergessen(CKVI_Window* mask, const Args& args);

}  // namespace kvi::kostenmaske
