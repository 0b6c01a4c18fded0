// Cost of KaViUnfZins by the length of the claim period and the number of changes of the base
// rate inside it: periods of 1, 10 and 40 years over a series that changes every half year (2,
// 20 and 80 changes). A computation reads the series in one pass and walks its entries once, so
// the cost should grow no worse than linearly with the rate periods.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "accident32/exports.h"
#include "common/mask_function.h"
#include "sheetcore/interest/rate_bench_office.h"

namespace {

// Argument: the years of the period.
void Zinsen(benchmark::State& state) {
  kvi::testing::RateBenchOffice office("BRD", 6, 180);  // 1960 to 2049
  CKVI_Window* mask = office.Mask();
  for (int f : {1, 2}) mask->AddField(f, FieldKind::Double);
  for (int f : {3, 4}) mask->AddField(f, FieldKind::Date);
  mask->AddField(5, FieldKind::Double);
  kvi::WriteDouble(mask, 0, 1, 5);
  kvi::WriteDouble(mask, 0, 2, 10000);
  char end[32];
  std::snprintf(end, sizeof end, "15.03.%d", 1985 + static_cast<int>(state.range(0)));
  unsigned short start = KVI_NO_DATE;
  unsigned short ende = KVI_NO_DATE;
  StringToJulianDate("15.03.1985", &start);
  StringToJulianDate(end, &ende);
  kvi::WriteDate(mask, 0, 3, start);
  kvi::WriteDate(mask, 0, 4, ende);
  for (auto _ : state) benchmark::DoNotOptimize(KaViUnfZins(mask, 0, "1,2,3,4,5"));
  state.SetComplexityN(state.range(0));
}

BENCHMARK(Zinsen)->Arg(1)->Arg(10)->Arg(40);

}  // namespace

BENCHMARK_MAIN();
