// Cost of a fee-table lookup by the size of the value: the bands below the value are walked one
// by one, the started steps of the open top band are counted, not walked. The cost grows with the
// bands passed and stays the same once the value lies in the top band: nearly flat for tables of
// a few bands, about ten times the cost at 10^3 for the 64 bands of StBGebV table B.
#include <benchmark/benchmark.h>

#include "feecalc32/fees/fee_tables.h"

namespace {

template <double (*Tabelle)(double)>
void Nachschlagen(benchmark::State& state) {
  // A value with cents, so that the last step is a started one; read anew on every round so
  // that the call can not be hoisted out of the loop.
  volatile double wert = static_cast<double>(state.range(0)) + 0.01;
  for (auto _ : state) benchmark::DoNotOptimize(Tabelle(wert));
}

// The lawyer's DM table (open top band from 1 million DM in steps of 100000 DM), the court
// table of 1986 (steps of 2000 DM from 100000 DM) and the longest table, StBGebV table B.
BENCHMARK(Nachschlagen<GebuehrenAkt>)->RangeMultiplier(10)->Range(1000, 1000000000);
BENCHMARK(Nachschlagen<GerichtAlt>)->RangeMultiplier(10)->Range(1000, 1000000000);
BENCHMARK(Nachschlagen<StBGebV_B_DM>)->RangeMultiplier(10)->Range(1000, 1000000000);
// The lawyer's and the court's tables of 01.06.2025, whose steps are halves of a euro.
BENCHMARK(Nachschlagen<GebuehrenAkt_2025>)->RangeMultiplier(10)->Range(1000, 1000000000);
BENCHMARK(Nachschlagen<GerichtAkt_2025>)->RangeMultiplier(10)->Range(1000, 1000000000);

}  // namespace

BENCHMARK_MAIN();
