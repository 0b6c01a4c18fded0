// The cent rounding of the claims account: the amount first brought to three decimals through
// its amount text, then to cents with halves up. Transfers of claims and the re-valuing of court
// costs round the net, VAT and gross amounts of entries with it.
#pragma once

namespace kvi::zv {

// The amount written with three decimals into 12 characters; when that third decimal is 5 to
// 9, half a cent is added; the amount written with two decimals and read back. A negative amount
// is rounded as its absolute value and keeps its sign (-1.235 gives -1.24), as credit entries
// must mirror their debits. An amount too wide for 12 characters is rounded the same way
// through the wider text of AbrundDouble.
double CentRunden(double betrag);

}  // namespace kvi::zv
