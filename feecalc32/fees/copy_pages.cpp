/*
 * Splits a run of pages at the fiftieth: 45 before plus 10 gives five at each price.
 */
#include "feecalc32/fees/copy_pages.h"

namespace kvi {

double SeitenKosten(long vorher, long seiten, double erste, double weitere) {
  long t = vorher + seiten;
  if (t <= 50) return seiten * erste;
  if (t - seiten > 50) return seiten * weitere;
  return (seiten - (t - 50)) * erste + (t - 50) * weitere;
}

}  // namespace kvi
