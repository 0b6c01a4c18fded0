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
// The same rate to the cent.
bool GleicherSatz(double a, double b);
// The first line of the base of a VAT line at `satz` that stands (or goes in) under line `oben`
// of the instance from line `von`: VAT lines at the same rate right above share the base since
// the VAT line before them, so that together they are its VAT rounded once; a VAT line at another
// rate (a rate change) took the lines above it, and the base begins below it. The rate stands at
// the head of the text (kSpalteMwstSatz).
int MwstBasisAnfang(const TListBox& liste, int von, int oben, double satz);

}  // namespace kvi
