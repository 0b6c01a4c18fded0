// The claim for legal-advice aid fees (KaViKorBRH): the flat fees of the cost sheet totalled by
// fee number (Nr. 2501 to 2508 VV RVG) with postage, disbursements and copies, and the texts of
// the claim form composed from several mask fields.
#pragma once

#include "common/mask_function.h"

namespace kvi {

// The totals of a cost sheet in the order of the claim form: Nr. 2501; 2502; 2503 to 2507
// together; 2508; postage; disbursements; copies; the sum of the seven.
struct BeratungshilfeSummen {
  double betrag[8] = {};
};
// Walks the lines from the first up to the VAT line; share lines are passed over.
BeratungshilfeSummen BeratungshilfeSummieren(const TListBox& blatt);

int BeratungshilfeSummenSchreiben(CKVI_Window* mask, const Args& args);  // mode 0
int AnschriftInEinerZeile(CKVI_Window* mask, const Args& args);          // mode 1
int TextInViererGruppen(CKVI_Window* mask, const Args& args);            // mode 2
int TextMitDatum(CKVI_Window* mask, const Args& args);                   // mode 3

}  // namespace kvi
