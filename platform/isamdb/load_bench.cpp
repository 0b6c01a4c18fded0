// Workstations as processes of their own booking on one office database (load_testing.h): 2, 8
// and 32 at once, on the SQLite files and on a PostgreSQL server of the benchmark's own
// (tools/test_server.sh, a throwaway cluster in the temporary folder, started for the run and
// stopped after it, which syncs every commit as the files do). Each run books 480 units of work in
// all (an invoice number taken, the invoice and its posting written, in one transaction). Shows
// side by side, per store and number of workstations, the units per second and the median and 99th
// percentile of the wait for the office's write lock. What to read: how the units per second hold
// up as workstations are added (the write lock serialises the writers on both stores), and how the
// wait grows with the queue in front of the lock.
//
// What the mark of a move costs a unit (isamdb/store.h, MoveMark): every write transaction reads
// it at its start, under the office's write lock. One workstation alone, per store: the start of a
// write transaction as the store begins it, once with the read of the mark and once without (the
// same statements sent directly, on the office's file and on the office's database), and a whole
// unit of one record through the engine (its start, the record, the commit on the disk) for scale.
// What to read: the difference of the two starts against the unit.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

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

// An office of one workstation for the measures of the mark: its options (on the server a
// database of its own), made and opened once.
struct OneOffice {
  explicit OneOffice(bool server) {
    if (server) {
      static OwnCluster cluster("KVI_LOAD_SERVER", true);
      if (!cluster.Started()) return;
      connection = cluster.Connection();
      database = MakeRunDatabase(connection, &error);
      if (database.empty()) return;
      options.server = WithDatabase(connection, database);
    }
    root = std::filesystem::temp_directory_path() /
           ("kvi-mark-bench-" + std::to_string(getpid()) + (server ? "-s" : "-f"));
    std::filesystem::remove_all(root);
    options.root = root;
    options.officeFolder = root / "DATA";
    options.bookFolder = root / "FIBU";
    options.dictionaryDir = std::filesystem::path(KVI_SOURCE_DIR) / "platform/isamdb/testdata";
    ready = PrepareOffice(options, &error);
  }
  ~OneOffice() {
    if (!database.empty()) DropRunDatabase(connection, database);
    std::filesystem::remove_all(root);
  }
  EngineOptions options;
  std::filesystem::path root;
  std::string connection, database, error;
  bool ready = false;
};

// The start of a write transaction as the store begins it, with the read of the mark (`mark`) or
// without, and its end.
void Start(benchmark::State& state, bool server, bool mark) {
  OneOffice office(server);
  if (!office.ready) {
    state.SkipWithError(office.error.empty() ? "Testserver nicht zu starten"
                                             : office.error.c_str());
    return;
  }
  if (server) {
    const char* keywords[] = {"dbname", nullptr};
    const char* values[] = {office.options.server.c_str(), nullptr};
    PGconn* conn = PQconnectdbParams(keywords, values, 1);
    const std::string begin = std::string(
                                  "BEGIN ISOLATION LEVEL READ COMMITTED; SET LOCAL "
                                  "idle_in_transaction_session_timeout = 15000; SELECT "
                                  "pg_catalog.pg_advisory_xact_lock(4937289, 0)") +
                              (mark ? "; SELECT count(*) FROM kvi.umzug" : "");
    for (auto _ : state) {
      PGresult* result = PQexec(conn, begin.c_str());
      if (PQresultStatus(result) != PGRES_TUPLES_OK) state.SkipWithError(PQerrorMessage(conn));
      PQclear(result);
      PQclear(PQexec(conn, "ROLLBACK"));
    }
    PQfinish(conn);
    return;
  }
  sqlite3* db = nullptr;
  sqlite3_open((office.options.officeFolder / "KVI.DB").c_str(), &db);
  sqlite3_stmt* check = nullptr;
  sqlite3_prepare_v3(db, "PRAGMA main.application_id", -1, SQLITE_PREPARE_PERSISTENT, &check,
                     nullptr);
  for (auto _ : state) {
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    if (mark) {
      if (sqlite3_step(check) != SQLITE_ROW) state.SkipWithError("Marke nicht zu lesen");
      sqlite3_reset(check);
    }
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  sqlite3_finalize(check);
  sqlite3_close(db);
}

// A whole unit of one record through the engine: its start with the write lock and the mark, the
// record (a text record of a new key), the commit on the disk.
void Unit(benchmark::State& state, bool server) {
  OneOffice office(server);
  std::unique_ptr<Engine> engine =
      office.ready ? Engine::Open(office.options, &office.error) : nullptr;
  if (!engine) {
    state.SkipWithError(office.error.empty() ? "Testserver nicht zu starten"
                                             : office.error.c_str());
    return;
  }
  std::vector<unsigned char> record(20, ' ');
  int number = 10000000;
  for (auto _ : state) {
    const std::string key = std::to_string(++number);
    std::copy(key.begin(), key.end(), record.begin());
    int length = 20;
    if (engine->Operate(ISAM_INSERT, "", "TTEXT", record.data(), &length, nullptr, 0) != ISAM_OK)
      state.SkipWithError("Satz nicht gebucht");
  }
}

void StartFiles(benchmark::State& state) {
  Start(state, false, state.range(0) != 0);
}
void StartServer(benchmark::State& state) {
  Start(state, true, state.range(0) != 0);
}
void UnitFiles(benchmark::State& state) {
  Unit(state, false);
}
void UnitServer(benchmark::State& state) {
  Unit(state, true);
}

BENCHMARK(Files)->Arg(2)->Arg(8)->Arg(32)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(Server)->Arg(2)->Arg(8)->Arg(32)->Iterations(1)->UseManualTime()->Unit(
    benchmark::kSecond);
// Argument 0: without the read of the mark, 1: with it.
BENCHMARK(StartFiles)->ArgName("Marke")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(StartServer)->ArgName("Marke")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(UnitFiles)->Unit(benchmark::kMicrosecond);
BENCHMARK(UnitServer)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace isam::testing

BENCHMARK_MAIN();
