// Helpers of the tests that meet a damaged office database: records cut short in their database
// file, as another program might leave them.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace isam::testing {

// The name of the storage table that holds the records of `table` in the open database file, or
// "" (with a test failure) when the file has no such table.
inline std::string SpeicherTabelle(sqlite3* db, const std::string& table) {
  std::string name;
  sqlite3_stmt* stmt = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT id FROM kvi_table WHERE name = ?1", -1, &stmt, nullptr),
            SQLITE_OK);
  sqlite3_bind_text(stmt, 1, table.c_str(), -1, SQLITE_TRANSIENT);
  if (sqlite3_step(stmt) == SQLITE_ROW) name = "t" + std::to_string(sqlite3_column_int(stmt, 0));
  sqlite3_finalize(stmt);
  EXPECT_FALSE(name.empty()) << table;
  return name;
}

// Cuts every record of `table` in the database file of the folder `ordner` ("DATA", "FIBU") of
// the office database opened on `office` short: a damaged record that the engine does not hand
// out (a read of it answers an I/O error).
inline void SatzKuerzen(const std::filesystem::path& office, const char* ordner,
                        const char* table) {
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open((office / ordner / "KVI.DB").c_str(), &raw), SQLITE_OK);
  const std::string tabelle = SpeicherTabelle(raw, table);
  if (!tabelle.empty()) {
    const std::string update = "UPDATE " + tabelle + " SET rec = substr(rec, 1, 10)";
    EXPECT_EQ(sqlite3_exec(raw, update.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  }
  sqlite3_close(raw);
}

// A damaged record while the object lives: the stored bytes of the `row`-th record inserted into
// `table` of the office database under `root` are cut short, so that every read that reaches the
// record answers a read error (as a damaged file does); the bytes are put back when the object
// goes.
class BeschaedigterSatz {
 public:
  BeschaedigterSatz(const std::filesystem::path& root, const std::string& table, int row)
      : row_(std::to_string(row)) {
    EXPECT_EQ(sqlite3_open((root / "DATA" / "KVI.DB").c_str(), &db_), SQLITE_OK);
    tabelle_ = SpeicherTabelle(db_, table);
    Exec("CREATE TEMP TABLE gerettet AS SELECT rec FROM " + tabelle_ + " WHERE id = " + row_);
    Exec("UPDATE " + tabelle_ + " SET rec = substr(rec, 1, 3) WHERE id = " + row_);
  }
  ~BeschaedigterSatz() {
    Exec("UPDATE " + tabelle_ + " SET rec = (SELECT rec FROM gerettet) WHERE id = " + row_);
    sqlite3_close(db_);
  }
  BeschaedigterSatz(const BeschaedigterSatz&) = delete;
  BeschaedigterSatz& operator=(const BeschaedigterSatz&) = delete;

 private:
  void Exec(const std::string& sql) {
    EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  }
  sqlite3* db_ = nullptr;
  std::string row_;
  std::string tabelle_;
};

}  // namespace isam::testing
