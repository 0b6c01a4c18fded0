// The rounding rules of the costs of dunning and enforcement steps. An amount is brought to cents
// once, half away from zero, on its decimal value (RoundCents, the figure its text shows); the
// ten-pfennig rules decide on the two-decimal text of that figure (DoubleToStringOhnePunkt and
// StringToDouble), as the cost functions always did. A negative amount is rounded as its
// absolute value and keeps its sign, so that a negative amount rounds like a positive one.
#pragma once

namespace kvi::zv {

// The amount brought to cents (1.005 gives 1.01, 1000.005 1000.01).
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
// Rule 3, cents half up: the amount brought to cents once (1.2349 gives 1.23, where a rounding
// through the three-decimal text first would give 1.24).
double CentHalb(double amount);
// Rule 4, VAT: the same (0.00496 gives 0.00, where a rounding through the four-decimal text
// first would give 0.01).
double UstRunden(double amount);

}  // namespace kvi::zv
