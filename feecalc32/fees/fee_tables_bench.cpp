// Cost of a fee-table lookup by the size of the value: the started steps of the open top band
// are counted, not walked, so the cost stays the same from 10^3 to 10^9.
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

}  // namespace

BENCHMARK_MAIN();
