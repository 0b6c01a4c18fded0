// Helpers of the engine's tests: a temporary root folder with an engine over the test
// dictionary, and short forms of the record operations.
//
// The tests run on the SQLite files, and once more on a PostgreSQL server where KVI_TEST_SERVER
// names the state file of a throwaway cluster (tools/test_server.sh): there every root folder of
// a test has a database of its own on the cluster, dropped with the folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "isamdb/engine.h"
#include "isamdb/field.h"
#include "isamdb/fixture.h"
#include "isamdb/server_store.h"

namespace isam::testing {

// The connection string of the test cluster's maintenance database; "" on the files.
inline const std::string& TestServer() {
  static const std::string connection = [] {
    const char* state = std::getenv("KVI_TEST_SERVER");
    std::string line;
    if (state && *state) {
      std::ifstream in(state);
      std::getline(in, line);
      if (line.empty()) ADD_FAILURE() << "Der Testserver läuft nicht: " << state;
    }
    return line;
  }();
  return connection;
}

inline bool OnServer() {
  return !TestServer().empty();
}

// The database of each test root folder on the server.
inline std::map<std::filesystem::path, std::string>& RootDatabases() {
  static std::map<std::filesystem::path, std::string> databases;
  return databases;
}

// The connection string of the database of the test root that holds `root`; "" on the files.
inline std::string ServerOf(const std::filesystem::path& root) {
  for (std::filesystem::path p = root; !p.empty(); p = p.parent_path()) {
    auto it = RootDatabases().find(p);
    if (it != RootDatabases().end()) return WithDatabase(TestServer(), it->second);
    if (p == p.parent_path()) break;
  }
  return {};
}

// Whether the folder has the store's storage of its tables: its file, or on the server its
// folder, which the engine makes with the folder's schema.
inline bool StorageMade(const std::filesystem::path& folder) {
  return OnServer() ? std::filesystem::is_directory(folder)
                    : std::filesystem::exists(folder / "KVI.DB");
}

inline std::filesystem::path TestDictionary() {
  return std::filesystem::path(KVI_SOURCE_DIR) / "platform" / "isamdb" / "testdata";
}

// The options of an engine on `root` over the test dictionary.
inline EngineOptions TestOptions(const std::filesystem::path& root) {
  EngineOptions options;
  options.root = root;
  options.officeFolder = root / "DATA";
  options.bookFolder = root / "FIBU";
  options.dictionaryDir = TestDictionary();
  options.server = ServerOf(root);
  return options;
}

// An engine with `options`; when it does not open, the test fails (and the result is null).
inline std::unique_ptr<Engine> OpenEngine(const EngineOptions& options) {
  std::string error;
  std::unique_ptr<Engine> engine = Engine::Open(options, &error);
  EXPECT_TRUE(engine) << error;
  return engine;
}

// A fresh root folder, removed again at the end of the test.
class TempRoot {
 public:
  TempRoot() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("kvi-isam-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    if (OnServer()) {
      std::string error;
      database_ = MakeRunDatabase(TestServer(), &error);
      EXPECT_FALSE(database_.empty()) << error;
      RootDatabases()[path_] = database_;
    }
  }
  ~TempRoot() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    if (!database_.empty()) {
      RootDatabases().erase(path_);
      DropRunDatabase(TestServer(), database_);
    }
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::string database_;
};

// A test that needs what only the SQLite files have (their file layer's faults, their bytes).
#define KVI_FILES_ONLY()                                                                  \
  do {                                                                                    \
    if (::isam::testing::OnServer()) GTEST_SKIP() << "nur bei den Dateien der Datenbank"; \
  } while (false)

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { Open(); }
  void TearDown() override { engine_.reset(); }

  void Open(bool diskFaults = false) {
    engine_.reset();
    EngineOptions options = TestOptions(root_.Path());
    options.diskFaults = diskFaults;
    engine_ = OpenEngine(options);
    ASSERT_TRUE(engine_);
  }

  void Load(const std::string& fixture) {
    std::string error;
    ASSERT_TRUE(LoadFixture(*engine_, fixture, &error)) << error;
  }

  const TableDef& Table(const char* name) { return *engine_->Dict().Table(name); }

  // A record buffer of the table's length + 1, as the callers allocate it.
  std::vector<unsigned char> Buffer(const char* table) {
    return std::vector<unsigned char>(Table(table).recordLength + 1, 0);
  }

  // A record built from fixture pairs ("D_T_KEY=A D_T_VAL=x"), every other field empty.
  std::vector<unsigned char> Make(const char* table, const std::string& pairs) {
    const TableDef& def = Table(table);
    std::vector<unsigned char> record(def.recordLength + 1, 0);
    for (const FieldDef& field : def.records.front().fields) ClearField(field, record.data());
    std::size_t at = 0;
    while (at < pairs.size()) {
      std::size_t end = pairs.find(' ', at);
      if (end == std::string::npos) end = pairs.size();
      std::string pair = pairs.substr(at, end - at);
      at = end + 1;
      if (pair.empty()) continue;
      std::size_t eq = pair.find('=');
      const FieldDef* field = def.records.front().FieldByName(pair.substr(0, eq));
      EXPECT_TRUE(field) << pair;
      if (field) {
        EXPECT_TRUE(ParseFieldValue(*field, pair.substr(eq + 1), record.data(), nullptr));
      }
    }
    return record;
  }

  std::string Value(const char* table, const std::vector<unsigned char>& record,
                    const char* field) {
    const FieldDef* f = Table(table).records.front().FieldByName(field);
    return f ? FormatFieldValue(*f, record.data()) : "?";
  }

  int Op(int operation, const char* table, std::vector<unsigned char>& record, void* key,
         int keyNumber, const char* path = "", Position* position = nullptr) {
    int length = Table(table).recordLength;
    return engine_->Operate(operation, path, table, record.data(), &length, key, keyNumber,
                            position);
  }

  // The values of `field` of every record in the order of key `keyNumber`: get first and get
  // next, or get last and get previous.
  std::vector<std::string> Walk(const char* table, int keyNumber, const char* field,
                                bool backward = false, const char* path = "") {
    std::vector<std::string> values;
    std::vector<unsigned char> record = Buffer(table);
    unsigned char key[256] = {};
    int status = Op(backward ? ISAM_GET_LAST : ISAM_GET_FIRST, table, record, key, keyNumber, path);
    while (status == ISAM_OK) {
      values.push_back(Value(table, record, field));
      status =
          Op(backward ? ISAM_GET_PREVIOUS : ISAM_GET_NEXT, table, record, key, keyNumber, path);
    }
    EXPECT_EQ(status, ISAM_END_OF_FILE);
    return values;
  }

  TempRoot root_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace isam::testing
