/*
 * Hands the amount straight to Abrunden, with no rounding step beforehand.
 */
#include "enforce32/claims_account/cent_rounding.h"

#include "enforce32/amounts/amount_text.h"

namespace kvi::zv {

double CentRunden(double betrag) {
  return Abrunden(betrag);
}

}  // namespace kvi::zv
