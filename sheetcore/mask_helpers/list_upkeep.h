// The upkeep of two lists of the billing masks beside the cost sheet, which the lawyer's and the
// notary's masks keep alike: amounts entered in a second pair of columns folded into the first,
// and the placeholder participant removed from a participant list; and the selection of a list
// carried over to a list of the mask that opened it.
#pragma once

class TListBox;

namespace kvi {

// Every line of an amount list: the amount of columns 70-79 added into 11-20 and that of 80-89
// into 21-30 (10 characters each, two decimals), the added columns left at 0,00. A line is
// replaced in its place.
void BetragsSpaltenFalten(TListBox& liste);

// Removes from a participant list every line whose name (from column 40) begins with the
// placeholder participant's "DUMMY-BETEILIGTER" (lines read as 199 characters at most). The line
// that moves up into the place of a removed one is looked at next, so consecutive placeholders
// all go.
void PlatzhalterBeteiligteEntfernen(TListBox& liste);

// Selects in `nach` (a multiple-selection list) the lines selected in `von`, besides those already
// selected there; lines that `nach` does not have are passed over.
void AuswahlUebertragen(const TListBox& von, TListBox& nach);

}  // namespace kvi
