// Cost of a run of mode 1 of KaViZvFuBRFILEWRITE over one "NEGATI" file: 10^2, 10^3 and 10^4
// calls, each appending its record and rewriting the header's count. The file is never read or
// copied whole, so the cost of a call (items per second) stays the same as the file grows.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "common/mask_function.h"
#include "enforce32/exports.h"
#include "maskwin3/maskwin3.h"
#include "sheetcore/interest/rate_bench_office.h"

namespace {

void NegativLauf(benchmark::State& state) {
  const int anzahl = static_cast<int>(state.range(0));
  kvi::testing::RateBenchOffice office("BRD", 12, 1);
  CKVI_Window* mask = office.Mask();
  mask->AddField(1, FieldKind::Text, 128);
  for (int f = 2; f <= 6; ++f) mask->AddField(f, FieldKind::Text, 13);
  for (int f = 7; f <= 11; ++f) mask->AddField(f, FieldKind::Double);
  mask->AddField(12, FieldKind::Date);
  kvi::WriteText(mask, 0, 1, "\\BR.TXT");
  kvi::WriteText(mask, 0, 2, "KOPF");
  kvi::WriteText(mask, 0, 3, "AB");
  kvi::WriteText(mask, 0, 4, "SCHULDNER");
  kvi::WriteText(mask, 0, 5, "X1");
  kvi::WriteText(mask, 0, 6, "12345/02");
  for (int f = 7; f <= 11; ++f) kvi::WriteDouble(mask, 0, f, 12.5 * f);
  const std::filesystem::path datei = kvi::CurrentSession().root / "BR.TXT";
  for (auto _ : state) {
    std::filesystem::remove(datei);
    for (int i = 0; i < anzahl; ++i)
      benchmark::DoNotOptimize(KaViZvFuBRFILEWRITE(mask, 0, "1,1,2,3,4,5,6,7,8,9,10,11,12"));
  }
  state.SetItemsProcessed(state.iterations() * anzahl);
  state.SetComplexityN(anzahl);
}

BENCHMARK(NegativLauf)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
