// Golden files of the tests: the expected output of a case kept as a file beside its test, so
// that a deliberate change of output is reviewed as the diff of that file.
//
// With the environment variable KVI_GOLDEN_UPDATE set (to anything but "0") a comparison
// rewrites its golden file from the actual output instead of comparing, and says so in the test
// output; the diff of the file then shows what changed:
//   KVI_GOLDEN_UPDATE=1 ctest --test-dir build-test -R feecalc32_cost_sheet_recalc_test
// Golden sheets (sheetcore/sheet_line/golden_sheet.h) use the same switch.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace kvi::testing {

// True when the golden files are to be rewritten rather than compared.
inline bool GoldenUpdateRequested() {
  const char* value = std::getenv("KVI_GOLDEN_UPDATE");
  return value && *value && std::string(value) != "0";
}

// Compares `actual` byte for byte with the golden file at `path` (or rewrites the file, see
// above); a difference names the first byte that differs.
inline void ExpectGoldenFile(const std::string& path, const std::string& actual,
                             const std::string& name) {
  std::ifstream in(path, std::ios::binary);
  const std::string golden{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (GoldenUpdateRequested()) {
    const bool same = in.is_open() && golden == actual;
    if (!same) std::ofstream(path, std::ios::binary | std::ios::trunc) << actual;
    std::cout << name << ": " << path << (same ? " unchanged" : " rewritten") << '\n';
    return;
  }
  if (!in.is_open()) {
    ADD_FAILURE() << name << ": no golden file " << path;
    return;
  }
  std::size_t i = 0;
  while (i < golden.size() && i < actual.size() && golden[i] == actual[i]) ++i;
  EXPECT_EQ(actual, golden) << name << ": first difference at byte " << i;
}

}  // namespace kvi::testing
