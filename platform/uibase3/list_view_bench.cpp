// What a clerk waits for with a selection list: the list opened at the top of a table of 1,000,
// 10,000 and 100,000 records (the list-source test table testdata/list/LISTE by I_ZAHL, every
// record a row of two columns) and then scrolled through from the first row to the last, a
// page of 25 rows at a time (the selection moved to each page's first row and the page's rows
// read). Opening reads every record of the table into the list view in one walk, so its cost
// grows linearly with the records and each row costs one step of the walk; scrolling touches
// only the rows in the view and costs the same per row at every size.
//
// BM_OeffnenNebenSpeichern opens the list of 100,000 records while another workstation (an
// engine of its own on the same office database) saves a record every 2 ms: the snapshot of the
// filling holds the saver's commit back until the filling ends, so a save waits at most one
// filling and is never refused (counters: saves, refused saves, the longest wait in ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "isamdb/status.h"
#include "officecore3/list_bench_table.h"
#include "officecore3/list_source.h"
#include "owl/owl.h"
#include "uibase3/list_view.h"

namespace {

struct Liste {
  kvi::testing::ListenTabelle& tabelle;
  std::unique_ptr<CKVI_DBList> source;
  std::unique_ptr<CKVI_ListView> view;

  explicit Liste(int records) : tabelle(kvi::testing::ListenTabelleMit(records)) {
    static _DBLISTFIELD fields[] = {{"D_CODE", {}}, {"D_ZAHL", {}}};
    _INITDBLIST init{};
    init.database = tabelle.database.get();
    init.table = "LISTE";
    init.recordDefinition = "LISTEA";
    init.index = "I_ZAHL";
    init.fieldCount = 2;
    init.fields = fields;
    source = std::make_unique<CKVI_DBList>(tabelle.owner.GetHandle(), &init);
    source->KVI_DbInit(nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0);
    view = std::make_unique<CKVI_ListView>(&tabelle.owner, 108, nullptr);
    view->KVI_SetDBObject(source->GetHandle(), true);
  }
};

void BM_Oeffnen(benchmark::State& state) {
  const int records = static_cast<int>(state.range(0));
  Liste l(records);
  int rows = 0;
  for (auto _ : state) {
    rows = l.view->KVI_StartListView();
    benchmark::DoNotOptimize(rows);
  }
  if (rows != records) state.SkipWithError(("rows: " + std::to_string(rows)).c_str());
  state.SetItemsProcessed(state.iterations() * records);
}
BENCHMARK(BM_Oeffnen)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_Blaettern(benchmark::State& state) {
  const int records = static_cast<int>(state.range(0));
  Liste l(records);
  l.view->KVI_StartListView();
  constexpr int kSeite = 25;
  for (auto _ : state) {
    for (int erste = 0; erste < records; erste += kSeite) {
      l.view->KVI_SetSelIndex(erste, true);
      for (int i = erste; i < erste + kSeite && i < records; ++i) {
        char* text = nullptr;
        l.view->KVI_GetEntry(i, &text);
        benchmark::DoNotOptimize(text);
        std::free(text);
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * records);
}
BENCHMARK(BM_Blaettern)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_OeffnenNebenSpeichern(benchmark::State& state) {
  Liste l(100000);
  CKVI_IsamKavi andere(l.tabelle.root, kvi::testing::ListenTabelle::Woerterbuch());
  std::atomic<bool> ende{false};
  int gespeichert = 0, abgelehnt = 0;
  double laengsteMs = 0;
  // The numbers of the records saved, new across the runs of the benchmark.
  static int32_t naechste = 1;
  std::thread speichern([&] {
    while (!ende) {
      const int32_t n = naechste++;
      char satz[21] = {};
      std::memcpy(satz, &n, 4);
      std::memcpy(satz + 4, "gespeichert", 10);
      int laenge = 20;
      const auto start = std::chrono::steady_clock::now();
      const int status = andere.KVI_isamkavi(ISAM_INSERT, "", "LZIEL", satz, &laenge, nullptr, 0);
      const std::chrono::duration<double, std::milli> gewartet =
          std::chrono::steady_clock::now() - start;
      laengsteMs = std::max(laengsteMs, gewartet.count());
      ++(status == ISAM_OK ? gespeichert : abgelehnt);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
  int rows = 0;
  for (auto _ : state) {
    rows = l.view->KVI_StartListView();
    benchmark::DoNotOptimize(rows);
  }
  ende = true;
  speichern.join();
  if (rows != 100000) state.SkipWithError(("rows: " + std::to_string(rows)).c_str());
  state.counters["saves"] = gespeichert;
  state.counters["refused"] = abgelehnt;
  state.counters["longest_wait_ms"] = laengsteMs;
}
BENCHMARK(BM_OeffnenNebenSpeichern)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
