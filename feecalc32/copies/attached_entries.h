// Entries attached to the instances of a lawyer's cost sheet
// (sheetcore/office_records/attached_entries.h): the modes of KaViKorKopierkosten that keep the
// attachment, with the columns of the lawyer's lists.
#pragma once

#include "common/mask_function.h"
#include "sheetcore/office_records/attached_entries.h"

namespace kvi {

// The modes of KaViKorKopierkosten (copies/modes.cpp) that keep the attachment; taking, removal
// and the forgetting of an instance on the columns of the lawyer's lists. Each returns 0 when
// done (also when a list field does not exist or the arrays disagree with their counts).
int EintraegeZuordnen(CKVI_Window* mask, const Args& args);     // 1: attach entries
int ZugeordneteEntfernen(CKVI_Window* mask, const Args& args);  // 6: remove the attached lines
int GruppeEntfernen(CKVI_Window* mask, const Args& args);       // 7: drop the instance's entries
int EintragEntfernen(CKVI_Window* mask, const Args& args);      // 8: drop one entry

}  // namespace kvi
