// The rate a VAT line of a cost sheet states in its text, on the lawyer's and the notary's sheets:
// a VAT line states the rate its amount is computed at (§ 14 IV Nr. 8 UStG).
#pragma once

#include <optional>
#include <string>

#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi {

// A rate as a VAT line's text writes it: two decimals, in 4 characters below 10 percent, else 5.
std::string MwstSatzText(double satz);
// The rate a VAT line states in its text: the word in front of its first '%' ("16,00 %
// Umsatzsteuer", "zzgl. 16 % USt"); none when the text states no readable rate.
std::optional<double> MwstSatzDesTextes(const KostenBlattZeile& zeile);
// A VAT line computed at `satz` percent whose text states another rate is made to state `satz`:
// the rate in front of the first '%' becomes `satz` (MwstSatzText), the rest of the text stays; a
// text that states the rate, or none, stays as it is.
void MwstSatzAngleichen(KostenBlattZeile& zeile, double satz);

}  // namespace kvi
