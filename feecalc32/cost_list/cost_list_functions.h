// The list functions of the lawyer cost-sheet mask and its entry masks (KaViKorKostenListeFuellen):
// the selection lists of the entry masks (fee-table versions, regions, areas and fee laws,
// social courts), the court fee of a value, the texts of a frame fee, the rewriting of fee
// citations in the sheet, questions about list lines and selections, running numbers of a
// table, the names of a code list, the taking of fee codes into the sheet (mode 8) and the
// printed cost list (mode 10). Item 0 of the argument string is the mode.
#pragma once

#include "common/frame.h"
#include "feecalc32/exports.h"

// KaViKorKostenListeFuellen (exports.h): returns 0 when the mode has done its work or found nothing
// to do, -1000 after an error message (1000 when the record or key buffers of modes 22, 23 and 28
// can not be had).
