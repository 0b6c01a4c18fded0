/*
 * Prices a run of pages, splitting it where it crosses the limit.
 */
#include "sheetcore/copy_pages.h"

namespace kvi {

double SeitenKosten(long vorher, long seiten, double erste, double weitere, long grenze) {
  if (vorher + seiten <= grenze) return seiten * erste;
  if (vorher > grenze) return seiten * weitere;
  // 48 before, 5 more, limit 50: 2 * erste + 3 * weitere.
  return (grenze - vorher) * erste + (vorher + seiten - grenze) * weitere;
}

}  // namespace kvi
