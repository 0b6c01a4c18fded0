// A list started from a key in tables of 1,000, 10,000 and 100,000 records (the list-source test
// table testdata/list/LISTE, numbered by D_ZAHL): positioning at the key is one index seek, so a
// start that reads the last 50 rows costs the same whatever the table's size; the filling grows
// linearly with the rows read after the key (50, 500, 5,000 rows of the 100,000 table).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "officecore3/list_bench_table.h"
#include "officecore3/list_source.h"

namespace {

// Takes the key with the index's full length (a number as its four bytes).
class VollerSchluessel : public CKVI_TUebSeq {
 public:
  void KVI_UebSEQINDEX(char* key) override {
    if (key) KVI_UebIDX(1, 0, key, 0, static_cast<short>(KVI_GetIndexLength()), nullptr, 0);
  }
};

// Starts the list at the number that leaves `rows` records after it, and reads them.
void Start(benchmark::State& state, int records, int rows) {
  kvi::testing::ListenTabelle& t = kvi::testing::ListenTabelleMit(records);
  _DBLISTFIELD fields[] = {{"D_CODE", {}}, {"D_ZAHL", {}}};
  _INITDBLIST init{};
  init.database = t.database.get();
  init.table = "LISTE";
  init.recordDefinition = "LISTEA";
  init.index = "I_ZAHL";
  init.indexObject = new VollerSchluessel;
  init.fieldCount = 2;
  init.fields = fields;
  CKVI_DBList source(t.owner.GetHandle(), &init);
  const int32_t ab = records - rows;
  std::size_t read = 0;
  for (auto _ : state) {
    source.KVI_DbInit(reinterpret_cast<const char*>(&ab), 4, nullptr, 0, nullptr, 0, nullptr, 0);
    read = source.ReadRows().size();
    benchmark::DoNotOptimize(read);
  }
  state.counters["rows"] = static_cast<double>(read);
}

void BM_StartAtAKey(benchmark::State& state) {
  Start(state, static_cast<int>(state.range(0)), 50);
}
BENCHMARK(BM_StartAtAKey)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_FillAfterTheKey(benchmark::State& state) {
  Start(state, 100000, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_FillAfterTheKey)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
