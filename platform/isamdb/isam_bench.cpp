// The engine against plain SQLite tables of the same records, for two record sizes: 100,000
// records of 20 bytes (a catalogue line, TTEXT) and 10,000 of 3,016 bytes (a stored cost-sheet
// chunk, TCHUNK). Plain SQLite in two shapes: a rowid table with a unique index on the key (the
// engine's own shape) and a table clustered on its key (WITHOUT ROWID).
//   - get equal by key;
//   - a whole scan in key order: the engine outside a transaction, where each get next seeks
//     again and holds no lock between calls, and inside one, where get next is one step; plain
//     SQLite as one open statement, and as one seek per record, which is what a reader that may
//     hold no lock between calls costs there too;
//   - inserts of 1,000 records in a transaction.
// Prints the ratios of processor time at the end (the reads work on cached pages, so processor
// time is what they cost, and it does not move with the load of other programs on the disk).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "isamdb/engine.h"

namespace {

constexpr int kInsertBatch = 1000;

// The two record sizes: the table of the test dictionary, its record and key length, and how
// many records are stored.
struct Kind {
  const char* name;
  const char* table;
  int recordLength;
  int keyLength;
  int records;
};
constexpr Kind kKinds[] = {{"20 B", "TTEXT", 20, 8, 100000}, {"3016 B", "TCHUNK", 3016, 8, 10000}};

void MakeRecord(const Kind& kind, int number, unsigned char* record) {
  std::memset(record, 'x', kind.recordLength);
  char key[16];
  std::snprintf(key, sizeof key, "%0*d", kind.keyLength, number);
  std::memcpy(record, key, kind.keyLength);
}

// One root folder with the engine's table and the two plain tables, all with the same records.
struct Setup {
  const Kind& kind;
  std::filesystem::path root;
  std::unique_ptr<isam::Engine> engine;
  sqlite3* raw = nullptr;
  std::vector<int> lookups;  // random existing record numbers
  int nextInsert;

  explicit Setup(const Kind& k) : kind(k), nextInsert(10 * k.records) {
    root = std::filesystem::temp_directory_path() /
           ("kvi-isam-bench-" + std::to_string(getpid()) + "-" + kind.table);
    std::filesystem::remove_all(root);
    isam::EngineOptions options;
    options.root = root;
    options.officeFolder = root / "DATA";
    options.bookFolder = root / "FIBU";
    options.dictionaryDir = std::filesystem::path(KVI_SOURCE_DIR) / "platform/isamdb/testdata";
    std::string error;
    engine = isam::Engine::Open(options, &error);
    if (!engine) {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::exit(1);
    }
    sqlite3_open((root / "RAW.DB").string().c_str(), &raw);
    sqlite3_exec(
        raw,
        "CREATE TABLE raw(id INTEGER PRIMARY KEY AUTOINCREMENT, rec BLOB NOT NULL, k BLOB);"
        "CREATE UNIQUE INDEX raw_k ON raw(k);"
        "CREATE TABLE clustered(k BLOB PRIMARY KEY, id INTEGER, rec BLOB NOT NULL) "
        "WITHOUT ROWID",
        nullptr, nullptr, nullptr);

    std::vector<unsigned char> record(kind.recordLength + 1);
    int length = kind.recordLength;
    engine->StartTransaction();
    sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_stmt* insertClustered = nullptr;
    sqlite3_prepare_v2(raw, "INSERT INTO raw(rec, k) VALUES (?1, ?2)", -1, &insert, nullptr);
    sqlite3_prepare_v2(raw, "INSERT INTO clustered(rec, k, id) VALUES (?1, ?2, ?3)", -1,
                       &insertClustered, nullptr);
    std::vector<int> order(kind.records);
    for (int i = 0; i < kind.records; ++i) order[i] = i;
    std::mt19937 random(42);
    std::shuffle(order.begin(), order.end(), random);
    int id = 0;
    for (int number : order) {
      MakeRecord(kind, number, record.data());
      engine->Operate(ISAM_INSERT, "", kind.table, record.data(), &length, nullptr, 0);
      for (sqlite3_stmt* s : {insert, insertClustered}) {
        sqlite3_bind_blob(s, 1, record.data(), kind.recordLength, SQLITE_STATIC);
        sqlite3_bind_blob(s, 2, record.data(), kind.keyLength, SQLITE_STATIC);
        if (s == insertClustered) sqlite3_bind_int(s, 3, ++id);
        sqlite3_step(s);
        sqlite3_reset(s);
      }
    }
    sqlite3_finalize(insert);
    sqlite3_finalize(insertClustered);
    sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    engine->EndTransaction();
    std::uniform_int_distribution<int> pick(0, kind.records - 1);
    for (int i = 0; i < 4096; ++i) lookups.push_back(pick(random));
  }
  ~Setup() {
    engine.reset();
    sqlite3_close(raw);
    std::filesystem::remove_all(root);
  }
  std::string Key(std::size_t i) const {
    char key[16];
    std::snprintf(key, sizeof key, "%0*d", kind.keyLength, lookups[i % lookups.size()]);
    return key;
  }
};

Setup& Data(int kind) {
  static std::map<int, std::unique_ptr<Setup>> setups;
  auto& setup = setups[kind];
  if (!setup) setup = std::make_unique<Setup>(kKinds[kind]);
  return *setup;
}

void EngineGetEqual(benchmark::State& state) {
  Setup& data = Data(static_cast<int>(state.range(0)));
  std::vector<unsigned char> record(data.kind.recordLength + 1);
  std::size_t i = 0;
  for (auto _ : state) {
    std::string key = data.Key(i++);
    int length = data.kind.recordLength;
    if (data.engine->Operate(ISAM_GET_EQUAL, "", data.kind.table, record.data(), &length,
                             key.data(), 0) != ISAM_OK)
      state.SkipWithError("not found");
    benchmark::DoNotOptimize(record.data());
  }
}

// A point read of plain SQLite; `sql` finds the record by ?1.
void PlainGetEqual(benchmark::State& state, const char* sql) {
  Setup& data = Data(static_cast<int>(state.range(0)));
  std::vector<unsigned char> record(data.kind.recordLength + 1);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(data.raw, sql, -1, &stmt, nullptr);
  std::size_t i = 0;
  for (auto _ : state) {
    std::string key = data.Key(i++);
    sqlite3_bind_blob(stmt, 1, key.data(), data.kind.keyLength, SQLITE_TRANSIENT);
    if (sqlite3_step(stmt) != SQLITE_ROW) state.SkipWithError("not found");
    std::memcpy(record.data(), sqlite3_column_blob(stmt, 1), data.kind.recordLength);
    sqlite3_reset(stmt);
    benchmark::DoNotOptimize(record.data());
  }
  sqlite3_finalize(stmt);
}

void RawGetEqual(benchmark::State& state) {
  PlainGetEqual(state, "SELECT id, rec FROM raw WHERE k = ?1");
}

void ClusteredGetEqual(benchmark::State& state) {
  PlainGetEqual(state, "SELECT id, rec FROM clustered WHERE k = ?1");
}

void EngineScanned(benchmark::State& state, bool inTransaction) {
  Setup& data = Data(static_cast<int>(state.range(0)));
  std::vector<unsigned char> record(data.kind.recordLength + 1);
  unsigned char key[16];
  for (auto _ : state) {
    if (inTransaction) data.engine->StartTransaction();
    int length = data.kind.recordLength;
    int count = 0;
    int status =
        data.engine->Operate(ISAM_GET_FIRST, "", data.kind.table, record.data(), &length, key, 0);
    while (status == ISAM_OK) {
      ++count;
      status =
          data.engine->Operate(ISAM_GET_NEXT, "", data.kind.table, record.data(), &length, key, 0);
    }
    if (inTransaction) data.engine->EndTransaction();
    if (count < data.kind.records) state.SkipWithError("scan too short");
    benchmark::DoNotOptimize(record.data());
  }
  state.SetItemsProcessed(state.iterations() * data.kind.records);
}

void EngineScan(benchmark::State& state) {
  EngineScanned(state, false);
}

void EngineScanInTransaction(benchmark::State& state) {
  EngineScanned(state, true);
}

// A scan of plain SQLite in key order: one open statement, or (`seeking`) one seek past the
// record read last for each record, the statement reset in between.
void PlainScan(benchmark::State& state, const char* table, bool seeking) {
  Setup& data = Data(static_cast<int>(state.range(0)));
  std::vector<unsigned char> record(data.kind.recordLength + 1);
  std::string sql = std::string("SELECT k, rec FROM ") + table +
                    (seeking ? " WHERE k > ?1 ORDER BY k LIMIT 1" : " ORDER BY k");
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(data.raw, sql.c_str(), -1, &stmt, nullptr);
  for (auto _ : state) {
    int count = 0;
    std::string last;
    for (;;) {
      if (seeking) sqlite3_bind_blob(stmt, 1, last.data(), last.size(), SQLITE_TRANSIENT);
      if (sqlite3_step(stmt) != SQLITE_ROW) break;
      std::memcpy(record.data(), sqlite3_column_blob(stmt, 1), data.kind.recordLength);
      ++count;
      if (seeking) {
        last.assign(static_cast<const char*>(sqlite3_column_blob(stmt, 0)), data.kind.keyLength);
        sqlite3_reset(stmt);
      }
    }
    sqlite3_reset(stmt);
    if (count < data.kind.records) state.SkipWithError("scan too short");
    benchmark::DoNotOptimize(record.data());
  }
  sqlite3_finalize(stmt);
  state.SetItemsProcessed(state.iterations() * data.kind.records);
}

void RawScan(benchmark::State& state) {
  PlainScan(state, "raw", false);
}
void RawSeekScan(benchmark::State& state) {
  PlainScan(state, "raw", true);
}
void ClusteredScan(benchmark::State& state) {
  PlainScan(state, "clustered", false);
}
void ClusteredSeekScan(benchmark::State& state) {
  PlainScan(state, "clustered", true);
}

void EngineInsert(benchmark::State& state) {
  Setup& data = Data(static_cast<int>(state.range(0)));
  std::vector<unsigned char> record(data.kind.recordLength + 1);
  for (auto _ : state) {
    data.engine->StartTransaction();
    for (int i = 0; i < kInsertBatch; ++i) {
      MakeRecord(data.kind, data.nextInsert++, record.data());
      int length = data.kind.recordLength;
      if (data.engine->Operate(ISAM_INSERT, "", data.kind.table, record.data(), &length, nullptr,
                               0) != ISAM_OK)
        state.SkipWithError("insert failed");
    }
    data.engine->EndTransaction();
  }
  state.SetItemsProcessed(state.iterations() * kInsertBatch);
}

void PlainInsert(benchmark::State& state, const char* sql) {
  Setup& data = Data(static_cast<int>(state.range(0)));
  std::vector<unsigned char> record(data.kind.recordLength + 1);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(data.raw, sql, -1, &stmt, nullptr);
  for (auto _ : state) {
    sqlite3_exec(data.raw, "BEGIN", nullptr, nullptr, nullptr);
    for (int i = 0; i < kInsertBatch; ++i) {
      int number = data.nextInsert++;
      MakeRecord(data.kind, number, record.data());
      sqlite3_bind_blob(stmt, 1, record.data(), data.kind.recordLength, SQLITE_STATIC);
      sqlite3_bind_blob(stmt, 2, record.data(), data.kind.keyLength, SQLITE_STATIC);
      if (sqlite3_bind_parameter_count(stmt) == 3) sqlite3_bind_int(stmt, 3, number);
      if (sqlite3_step(stmt) != SQLITE_DONE) state.SkipWithError("insert failed");
      sqlite3_reset(stmt);
    }
    sqlite3_exec(data.raw, "COMMIT", nullptr, nullptr, nullptr);
  }
  sqlite3_finalize(stmt);
  state.SetItemsProcessed(state.iterations() * kInsertBatch);
}

void RawInsert(benchmark::State& state) {
  PlainInsert(state, "INSERT INTO raw(rec, k) VALUES (?1, ?2)");
}
void ClusteredInsert(benchmark::State& state) {
  PlainInsert(state, "INSERT INTO clustered(rec, k, id) VALUES (?1, ?2, ?3)");
}

#define KINDS DenseRange(0, 1)
BENCHMARK(EngineGetEqual)->KINDS;
BENCHMARK(RawGetEqual)->KINDS;
BENCHMARK(ClusteredGetEqual)->KINDS;
BENCHMARK(EngineScan)->KINDS->Unit(benchmark::kMillisecond);
BENCHMARK(EngineScanInTransaction)->KINDS->Unit(benchmark::kMillisecond);
BENCHMARK(RawScan)->KINDS->Unit(benchmark::kMillisecond);
BENCHMARK(RawSeekScan)->KINDS->Unit(benchmark::kMillisecond);
BENCHMARK(ClusteredScan)->KINDS->Unit(benchmark::kMillisecond);
BENCHMARK(ClusteredSeekScan)->KINDS->Unit(benchmark::kMillisecond);
BENCHMARK(EngineInsert)->KINDS->Unit(benchmark::kMillisecond);
BENCHMARK(RawInsert)->KINDS->Unit(benchmark::kMillisecond);
BENCHMARK(ClusteredInsert)->KINDS->Unit(benchmark::kMillisecond);

// Keeps the processor time per iteration of each run for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (!run.error_occurred) times[run.benchmark_name()] = run.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  struct Ratio {
    const char* label;
    const char* over;
    const char* under;
  };
  const Ratio ratios[] = {
      {"get equal: engine / rowid table", "EngineGetEqual", "RawGetEqual"},
      {"get equal: clustered / rowid table", "ClusteredGetEqual", "RawGetEqual"},
      {"scan: engine outside a transaction / rowid, seek per record", "EngineScan", "RawSeekScan"},
      {"scan: engine in a transaction / rowid, open statement", "EngineScanInTransaction",
       "RawScan"},
      {"scan: clustered / rowid, open statement", "ClusteredScan", "RawScan"},
      {"scan: clustered / rowid, seek per record", "ClusteredSeekScan", "RawSeekScan"},
      {"insert: engine / rowid table", "EngineInsert", "RawInsert"},
      {"insert: clustered / rowid table", "ClusteredInsert", "RawInsert"},
  };
  for (int kind = 0; kind < 2; ++kind) {
    std::printf("\nProcessor time ratios, records of %s (below 1: the first is faster)\n",
                kKinds[kind].name);
    for (const Ratio& r : ratios) {
      std::string suffix = "/" + std::to_string(kind);
      auto over = reporter.times.find(r.over + suffix);
      auto under = reporter.times.find(r.under + suffix);
      if (over != reporter.times.end() && under != reporter.times.end() && under->second > 0)
        std::printf("  %-62s %.2f\n", r.label, over->second / under->second);
    }
  }
  benchmark::Shutdown();
  return 0;
}
