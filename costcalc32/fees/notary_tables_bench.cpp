// Cost of a notary table fee and of a DM step value by the size of the value: the started
// steps of the open top band are counted and the DM step search starts at the step nearest the
// value, so the cost stays the same from 10^3 to 10^9.
#include <benchmark/benchmark.h>

#include "costcalc32/fees/dm_step_values.h"
#include "costcalc32/fees/notary_tables.h"

namespace {

template <double (*Funktion)(double)>
void Nachschlagen(benchmark::State& state) {
  // A value with cents, so that the last step is a started one; read anew on every round so
  // that the call can not be hoisted out of the loop.
  volatile double wert = static_cast<double>(state.range(0)) + 0.01;
  for (auto _ : state) benchmark::DoNotOptimize(Funktion(wert));
}

// Table A (open top band from 500 million DM in steps of 1 million), table B (from 30 million
// EUR in steps of 1 million) and the DM step value of table N, whose EUR steps from 255 million
// EUR on are searched without end.
BENCHMARK(Nachschlagen<GebuehrenKostO_ALT>)->RangeMultiplier(10)->Range(1000, 1000000000);
BENCHMARK(Nachschlagen<GebuehrenGNotKG>)->RangeMultiplier(10)->Range(1000, 1000000000);
BENCHMARK(Nachschlagen<kvi::DMStufenwertKostON>)->RangeMultiplier(10)->Range(1000, 1000000000);

}  // namespace

BENCHMARK_MAIN();
