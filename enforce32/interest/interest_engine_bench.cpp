// Cost of one rate computation by the length of the claim period and the number of rate
// changes inside it: periods of 1, 10 and 40 years over a series that changes every half year
// (2, 20 and 80 changes), and the same periods over a series of 780 monthly entries (12, 120
// and 480 changes); each by 30/360 and by actual days, with and without a minimum rate. A
// computation reads its series in one pass and walks the entries once, so the cost should grow
// linearly with the entries read and the parts computed.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "enforce32/interest/interest_engine.h"
#include "enforce32/testing/rate_fixture.h"
#include "sheetcore/interest/rate_bench_office.h"

namespace {

using kvi::testing::Day;

// Arguments: years of the period, day-count method, 1 for the minimum variant. The period
// begins on 15.03. of `startYear` and ends inside the series: a rate beyond the half-year of
// its last entry is refused, not priced.
void Rechnen(benchmark::State& state, const char* series, int months, int count, int startYear) {
  kvi::testing::RateBenchOffice office(series, months, count);
  char begin[32];
  std::snprintf(begin, sizeof begin, "15.03.%d", startYear);
  const unsigned short start = Day(begin);
  char end[32];
  std::snprintf(end, sizeof end, "15.03.%d", startYear + static_cast<int>(state.range(0)));
  const int method = static_cast<int>(state.range(1));
  const bool minimum = state.range(2) != 0;
  for (auto _ : state) {
    const double zins =
        minimum ? DiskontZinsMindestBerechnen(office.Mask(), start, Day(end), 10000, 5, 7, 1,
                                              method, series)
                : DiskontZinsBerechnen(office.Mask(), start, Day(end), 10000, 5, 1, method, series);
    benchmark::DoNotOptimize(zins);
  }
  state.SetComplexityN(state.range(0));
}

void HalbjaehrlicheAenderungen(benchmark::State& state) {
  Rechnen(state, "HLB", 6, 180, 1985);  // 1960 to 2049
}

void MonatlicheAenderungen(benchmark::State& state) {
  Rechnen(state, "MON", 1, 780, 1984);  // 1960 to 2024
}

void Argumente(benchmark::internal::Benchmark* b) {
  for (int method : {1, 2})
    for (int minimum : {0, 1})
      for (int years : {1, 10, 40}) b->Args({years, method, minimum});
}

BENCHMARK(HalbjaehrlicheAenderungen)->Apply(Argumente);
BENCHMARK(MonatlicheAenderungen)->Apply(Argumente);

}  // namespace

BENCHMARK_MAIN();
