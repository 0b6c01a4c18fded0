// Nr. 1008 VV RVG, note 3: several increases for further clients together never exceed a rate of
// 2,0 on a fee priced from a value, and never twice the fee on a fixed fee. A fixed fee is one
// that its catalogue holds at an amount of its own, its highest fee (the lowest and highest fee
// of a fixed fee are one amount; a frame fee stands at its highest). The row builder and the
// recalculation of the cost sheet both take the limit from here, so that a recalculated increase
// row keeps what the builder wrote.
#pragma once

#include <optional>

namespace kvi {

// The most the increases of one fee add together: twice `festeGebuehr` when the fee is held at
// its catalogue's amount, else twice the full table fee of the value (a rate of 2,0). Cents as
// the fee's own; 93,50 gives 187,00.
inline double ErhoehungsGrenze1008(double tabellenGebuehr, std::optional<double> festeGebuehr) {
  return 2 * festeGebuehr.value_or(tabellenGebuehr);
}

}  // namespace kvi
