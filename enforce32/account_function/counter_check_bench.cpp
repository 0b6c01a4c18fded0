// Cost of the repair of every claims account (mode 25 of KaViEinstellFunc) over 10^2, 10^3 and
// 10^4 accounts of 20 entries each, every tenth account with a header below its counters: one
// walk over the table and one transaction per account, so the cost should grow linearly with
// the records.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "common/mask_function.h"
#include "enforce32/exports.h"
#include "isamdb/fixture.h"
#include "maskwin3/maskwin3.h"
#include "sheetcore/interest/rate_bench_office.h"

namespace {

void AlleKonten(benchmark::State& state) {
  const int konten = static_cast<int>(state.range(0));
  kvi::testing::RateBenchOffice office("BRD", 6, 4);
  CKVI_Window* mask = office.Mask();
  std::string kopf = "table MAND3 record MAND3INC\n", eintraege = "table MAND3\n";
  for (int k = 1; k <= konten; ++k) {
    kopf += "D_KTONR=" + std::to_string(k) + " D_BELDAT=0 D_ZAEHLER=0 D_LFDZAEHLER=20\n";
    for (int z = 1; z <= 20; ++z) {
      char zeile[160];
      std::snprintf(zeile, sizeof zeile,
                    "D_KTONR=%d D_BELDAT=%02d.01.2024 D_ZAEHLER=%d D_FORDSTAT=1 D_FORDKONR=01\n", k,
                    z, z);
      eintraege += zeile;
    }
  }
  std::string error;
  if (!isam::LoadFixture(*mask->KVI_ReturnDatabasePointer(), kopf + eintraege, &error))
    throw std::runtime_error(error);
  mask->AddField(1, FieldKind::Long);
  mask->AddTransferDefinition({"KONTO", "MAND3", "MAND3SA", {{1, "D_KTONR"}}});
  for (auto _ : state) {
    state.PauseTiming();
    // Every tenth header lowered again, so that each run has corrections to make.
    std::string falsch = "table MAND3 record MAND3INC\n";
    for (int k = 1; k <= konten; k += 10)
      falsch += "D_KTONR=" + std::to_string(k) + " D_BELDAT=0 D_ZAEHLER=0 D_LFDZAEHLER=5\n";
    if (!isam::LoadFixture(*mask->KVI_ReturnDatabasePointer(), falsch, &error))
      throw std::runtime_error(error);
    state.ResumeTiming();
    benchmark::DoNotOptimize(KaViEinstellFunc(mask, 0, "25,1,KONTO"));
  }
  state.SetComplexityN(konten);
}

BENCHMARK(AlleKonten)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
