// The engine against plain SQLite on the same 100 000 records: get equal by key, a whole
// get-first/get-next scan, and inserts in a transaction. Prints the time ratios at the end.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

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

constexpr int kRecords = 100000;
constexpr int kInsertBatch = 1000;
constexpr int kRecordLength = 20;  // TTEXT of the test dictionary: 8-byte text key, 12 bytes text

void MakeRecord(int number, unsigned char* record) {
  char text[kRecordLength + 1];
  std::snprintf(text, sizeof text, "%08d%-12s", number, "value");
  std::memcpy(record, text, kRecordLength);
}

// One root folder with the engine's table and a plain SQLite table of the same shape (id, record,
// key column with a unique index), both filled with the same records.
struct Setup {
  std::filesystem::path root;
  std::unique_ptr<isam::Engine> engine;
  sqlite3* raw = nullptr;
  std::vector<int> lookups;  // random existing record numbers
  int nextInsert = 10 * kRecords;

  Setup() {
    root = std::filesystem::temp_directory_path() / ("kvi-isam-bench-" + std::to_string(getpid()));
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
        "CREATE UNIQUE INDEX raw_k ON raw(k)",
        nullptr, nullptr, nullptr);

    unsigned char record[kRecordLength + 1];
    int length = kRecordLength;
    engine->StartTransaction();
    sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(raw, "INSERT INTO raw(rec, k) VALUES (?1, ?2)", -1, &insert, nullptr);
    std::vector<int> order(kRecords);
    for (int i = 0; i < kRecords; ++i) order[i] = i;
    std::mt19937 random(42);
    std::shuffle(order.begin(), order.end(), random);
    for (int number : order) {
      MakeRecord(number, record);
      engine->Operate(ISAM_INSERT, "", "TTEXT", record, &length, nullptr, 0);
      sqlite3_bind_blob(insert, 1, record, kRecordLength, SQLITE_STATIC);
      sqlite3_bind_blob(insert, 2, record, 8, SQLITE_STATIC);
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    engine->EndTransaction();
    std::uniform_int_distribution<int> pick(0, kRecords - 1);
    for (int i = 0; i < 4096; ++i) lookups.push_back(pick(random));
  }
  ~Setup() {
    engine.reset();
    sqlite3_close(raw);
    std::filesystem::remove_all(root);
  }
};

Setup& Data() {
  static Setup setup;
  return setup;
}

void EngineGetEqual(benchmark::State& state) {
  Setup& data = Data();
  unsigned char record[kRecordLength + 1];
  char key[9];
  std::size_t i = 0;
  for (auto _ : state) {
    std::snprintf(key, sizeof key, "%08d", data.lookups[i++ % data.lookups.size()]);
    int length = kRecordLength;
    if (data.engine->Operate(ISAM_GET_EQUAL, "", "TTEXT", record, &length, key, 0) != ISAM_OK)
      state.SkipWithError("not found");
    benchmark::DoNotOptimize(record);
  }
}

void RawGetEqual(benchmark::State& state) {
  Setup& data = Data();
  unsigned char record[kRecordLength + 1];
  char key[9];
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(data.raw, "SELECT id, rec FROM raw WHERE k = ?1", -1, &stmt, nullptr);
  std::size_t i = 0;
  for (auto _ : state) {
    std::snprintf(key, sizeof key, "%08d", data.lookups[i++ % data.lookups.size()]);
    sqlite3_bind_blob(stmt, 1, key, 8, SQLITE_TRANSIENT);
    if (sqlite3_step(stmt) != SQLITE_ROW) state.SkipWithError("not found");
    std::memcpy(record, sqlite3_column_blob(stmt, 1), kRecordLength);
    sqlite3_reset(stmt);
    benchmark::DoNotOptimize(record);
  }
  sqlite3_finalize(stmt);
}

void EngineScan(benchmark::State& state) {
  Setup& data = Data();
  unsigned char record[kRecordLength + 1];
  unsigned char key[9];
  for (auto _ : state) {
    int length = kRecordLength;
    int count = 0;
    int status = data.engine->Operate(ISAM_GET_FIRST, "", "TTEXT", record, &length, key, 0);
    while (status == ISAM_OK) {
      ++count;
      status = data.engine->Operate(ISAM_GET_NEXT, "", "TTEXT", record, &length, key, 0);
    }
    if (count < kRecords) state.SkipWithError("scan too short");
    benchmark::DoNotOptimize(record);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}

void RawScan(benchmark::State& state) {
  Setup& data = Data();
  unsigned char record[kRecordLength + 1];
  unsigned char key[9];
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(data.raw, "SELECT id, rec, k FROM raw ORDER BY k, id", -1, &stmt, nullptr);
  for (auto _ : state) {
    int count = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      std::memcpy(record, sqlite3_column_blob(stmt, 1), kRecordLength);
      std::memcpy(key, sqlite3_column_blob(stmt, 2), 8);
      ++count;
    }
    sqlite3_reset(stmt);
    if (count < kRecords) state.SkipWithError("scan too short");
    benchmark::DoNotOptimize(record);
  }
  sqlite3_finalize(stmt);
  state.SetItemsProcessed(state.iterations() * kRecords);
}

void EngineInsert(benchmark::State& state) {
  Setup& data = Data();
  unsigned char record[kRecordLength + 1];
  for (auto _ : state) {
    data.engine->StartTransaction();
    for (int i = 0; i < kInsertBatch; ++i) {
      MakeRecord(data.nextInsert++, record);
      int length = kRecordLength;
      if (data.engine->Operate(ISAM_INSERT, "", "TTEXT", record, &length, nullptr, 0) != ISAM_OK)
        state.SkipWithError("insert failed");
    }
    data.engine->EndTransaction();
  }
  state.SetItemsProcessed(state.iterations() * kInsertBatch);
}

void RawInsert(benchmark::State& state) {
  Setup& data = Data();
  unsigned char record[kRecordLength + 1];
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(data.raw, "INSERT INTO raw(rec, k) VALUES (?1, ?2)", -1, &stmt, nullptr);
  for (auto _ : state) {
    sqlite3_exec(data.raw, "BEGIN", nullptr, nullptr, nullptr);
    for (int i = 0; i < kInsertBatch; ++i) {
      MakeRecord(data.nextInsert++, record);
      sqlite3_bind_blob(stmt, 1, record, kRecordLength, SQLITE_STATIC);
      sqlite3_bind_blob(stmt, 2, record, 8, SQLITE_STATIC);
      if (sqlite3_step(stmt) != SQLITE_DONE) state.SkipWithError("insert failed");
      sqlite3_reset(stmt);
    }
    sqlite3_exec(data.raw, "COMMIT", nullptr, nullptr, nullptr);
  }
  sqlite3_finalize(stmt);
  state.SetItemsProcessed(state.iterations() * kInsertBatch);
}

BENCHMARK(EngineGetEqual);
BENCHMARK(RawGetEqual);
BENCHMARK(EngineScan)->Unit(benchmark::kMillisecond);
BENCHMARK(RawScan)->Unit(benchmark::kMillisecond);
BENCHMARK(EngineInsert)->Unit(benchmark::kMillisecond);
BENCHMARK(RawInsert)->Unit(benchmark::kMillisecond);

// Keeps the time per iteration of each run for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (!run.error_occurred) times[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Data();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nEngine time / SQLite time (goal for get equal and scan: at most 1.5)\n");
  for (const char* name : {"GetEqual", "Scan", "Insert"}) {
    auto engine = reporter.times.find(std::string("Engine") + name);
    auto raw = reporter.times.find(std::string("Raw") + name);
    if (engine != reporter.times.end() && raw != reporter.times.end() && raw->second > 0)
      std::printf("  %-9s %.2f\n", name, engine->second / raw->second);
  }
  benchmark::Shutdown();
  return 0;
}
