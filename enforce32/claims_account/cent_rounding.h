// The cent rounding of the claims account: transfers of claims and the re-valuing of court costs
// round the net, VAT and gross amounts of entries with it.
#pragma once

namespace kvi::zv {

// The amount brought to cents once, half away from zero, on its decimal value (AbrundDouble):
// 44.48456 gives 44.48; a negative amount is rounded as its absolute value and keeps its sign
// (-1.235 gives -1.24), as credit entries must mirror their debits.
double CentRunden(double betrag);

}  // namespace kvi::zv
