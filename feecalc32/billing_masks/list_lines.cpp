/*
 * Compares text beginnings with strncmp: "AB" and "ABC" agree for n = 2, not 3.
 */
#include "feecalc32/billing_masks/list_lines.h"

#include <cstring>

namespace kvi::abrechnung {

bool GleicherAnfang(const std::string& a, const std::string& b, std::size_t n) {
  return std::strncmp(a.c_str(), b.c_str(), n) == 0;
}

}  // namespace kvi::abrechnung
