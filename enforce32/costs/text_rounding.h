// The rounding rules of the costs of dunning and enforcement steps. The amount is brought to
// ten pfennig or to cents through its text (DoubleToStringOhnePunkt and StringToDouble), as the
// cost functions always did; a negative amount is rounded as its absolute value and keeps its
// sign, so that a negative amount rounds like a positive one.
#pragma once

namespace kvi::zv {

// The two-decimal text of the amount read back (cents as the text rounds them).
double ZweiStellen(double amount);
// Rule 1, ten pfennig half up (DM fees): the second decimal of the two-decimal text 5 to 9
// becomes 0 and 0.10 is added, 0 to 4 becomes 0.
double ZehnPfennigHalb(double amount);
// Rule 2, ten pfennig up (DM flat rates and court fees): a second decimal other than 0 becomes 0
// and 0.10 is added.
double ZehnPfennigAuf(double amount);
// Mode 42's DM rounding: only a second decimal of 5 becomes 0 and 0.10 is added; any other
// amount stays as it is.
double ZehnPfennigNurFuenf(double amount);
// Rule 3, cents half up: 0.005 is added when the third decimal of the three-decimal text is 5
// or more, and the two-decimal text of the sum is read back.
double CentHalb(double amount);
// Rule 4, VAT: the same over the four-decimal text (its third decimal decides).
double UstRunden(double amount);

}  // namespace kvi::zv
