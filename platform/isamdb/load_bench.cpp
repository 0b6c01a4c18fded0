// Workstations as processes of their own booking on one office database (load_testing.h): 2, 8
// and 32 at once, on the SQLite files and on a PostgreSQL server of the benchmark's own
// (tools/test_server.sh, a throwaway cluster in the temporary folder, started for the run and
// stopped after it, which syncs every commit as the files do). Each run books 480 units of work in
// all (an invoice number taken, the invoice and its posting written, in one transaction). Shows
// side by side, per store and number of workstations, the units per second and the median and 99th
// percentile of the wait for the office's write lock. What to read: how the units per second hold
// up as workstations are added (the write lock serialises the writers on both stores), and how the
// wait grows with the queue in front of the lock.
#include <benchmark/benchmark.h>

#include "isamdb/load_testing.h"
#include "isamdb/server_store.h"

namespace isam::testing {
namespace {

constexpr int kUnits = 480;

void Load(benchmark::State& state, bool server) {
  static std::unique_ptr<OwnCluster> cluster;
  if (server && !cluster) cluster = std::make_unique<OwnCluster>("KVI_LOAD_SERVER", true);
  if (server && !cluster->Started()) {
    state.SkipWithError("Testserver nicht zu starten");
    return;
  }
  const int workstations = static_cast<int>(state.range(0));
  const int units = kUnits / workstations;
  for (auto _ : state) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("kvi-load-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    EngineOptions options;
    options.root = root;
    options.officeFolder = root / "DATA";
    options.bookFolder = root / "FIBU";
    options.dictionaryDir = std::filesystem::path(KVI_SOURCE_DIR) / "platform/isamdb/testdata";
    options.busyTimeoutMs = 60000;
    std::string database;
    std::string error;
    if (server) {
      database = MakeRunDatabase(cluster->Connection(), &error);
      options.server = WithDatabase(cluster->Connection(), database);
    }
    if ((server && database.empty()) || !PrepareOffice(options, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    double seconds = 0;
    const std::vector<Try> tries = RunWorkstations(options, workstations, units, nullptr, &seconds);
    state.SetIterationTime(seconds);
    const std::vector<int64_t> waits = Waits(tries);
    const Stored stored = ReadOffice(options);
    if (static_cast<int>(waits.size()) != workstations * units ||
        stored.counter != workstations * units || !stored.faults.empty())
      state.SkipWithError("nicht jede Einheit gebucht");
    state.counters["Einheiten/s"] = static_cast<double>(waits.size()) / seconds;
    state.counters["Warten_Median_ms"] = Percentile(waits, 0.5) / 1000.0;
    state.counters["Warten_99%_ms"] = Percentile(waits, 0.99) / 1000.0;
    if (server) DropRunDatabase(cluster->Connection(), database);
    std::filesystem::remove_all(root);
  }
}

void Files(benchmark::State& state) {
  Load(state, false);
}

void Server(benchmark::State& state) {
  Load(state, true);
}

BENCHMARK(Files)->Arg(2)->Arg(8)->Arg(32)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(Server)->Arg(2)->Arg(8)->Arg(32)->Iterations(1)->UseManualTime()->Unit(
    benchmark::kSecond);

}  // namespace
}  // namespace isam::testing

BENCHMARK_MAIN();
