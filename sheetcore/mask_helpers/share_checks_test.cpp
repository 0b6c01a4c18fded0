/*
 * Checks the exact share sum with a table of share lists at, just below and just above 1, and with
 * zero or negative numbers in a share. Each case is named, and the name is printed when its
 * expectation fails.
 */
#include "sheetcore/mask_helpers/share_checks.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kvi;

namespace {

TEST(AnteileHoechstensEins, SumComputedExactly) {
  struct Case {
    const char* name;
    std::vector<Anteil> anteile;
    bool passt;
  };
  // Sylvester's sequence: 1/2 + 1/3 + 1/7 + 1/43 + 1/1807 + 1/3263443 falls short of 1 by
  // 1/10650056950806; the product of the denominators is far beyond 32 bits.
  const std::vector<Anteil> sylvester = {{1, 2}, {1, 3}, {1, 7}, {1, 43}, {1, 1807}, {1, 3263443}};
  // Copies the sequence and appends one share, so that a case differs from the bare sequence by
  // that share alone. The denominator 10650056950806 exceeds 32 bits, so multiplying by it also
  // uses the upper half of the factor.
  auto mit = [&](Anteil a) {
    std::vector<Anteil> v = sylvester;
    v.push_back(a);
    return v;
  };
  const std::vector<Case> cases = {
      {"1/2 1/3 1/6: exactly 1", {{1, 2}, {1, 3}, {1, 6}}, true},
      {"1/2 1/2 1/3", {{1, 2}, {1, 2}, {1, 3}}, false},
      {"1/4 four times", {{1, 4}, {1, 4}, {1, 4}, {1, 4}}, true},
      {"one common denominator, less than 1", {{3, 10}, {6, 10}}, true},
      {"one common denominator, more than 1", {{5, 10}, {6, 10}}, false},
      {"empty list", {}, true},
      {"Sylvester's shares fall short of 1", sylvester, true},
      {"the missing part makes exactly 1", mit({1, 10650056950806}), true},
      {"twice the missing part is too much", mit({2, 10650056950806}), false},
      {"a line without share counts nothing", {{1, 2}, {0, 0}, {1, 2}}, true},
      {"a line without share does not hide a sum above 1", {{1, 2}, {0, 0}, {2, 3}}, false},
      {"numerator 0 over 0", {{1, 1}, {0, 0}}, true},
      {"a share over denominator 0", {{1, 2}, {1, 0}}, false},
      {"a negative share", {{3, 2}, {-1, 2}}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(AnteileHoechstensEins(c.anteile), c.passt) << c.name;
}

}  // namespace
