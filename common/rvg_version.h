// The version digits of the RVG catalogue: '1' (2004), '2' (the EUR catalogue), '3' (from
// 01.08.2013), '4' (from 01.01.2021) and '5' (from 01.06.2025). A new fee era adds its digit here
// (docs/feecalc32.md, "A new fee era"); every test of a version digit goes through these.
#pragma once

namespace kvi {

constexpr char kRvgVersionLetzte = '5';
constexpr bool IstRvgVersion(char ziffer) {
  return ziffer >= '1' && ziffer <= kRvgVersionLetzte;
}

}  // namespace kvi
