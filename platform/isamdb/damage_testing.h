// Helper of the tests that meet a damaged office database: records cut short in their database
// file, as another program might leave them.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace isam::testing {

// Cuts every record of `table` in the database file of the folder `ordner` ("DATA", "FIBU") of
// the office database opened on `office` short: a damaged record that the engine does not hand
// out (a read of it answers an I/O error).
inline void SatzKuerzen(const std::filesystem::path& office, const char* ordner,
                        const char* table) {
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open((office / ordner / "KVI.DB").c_str(), &raw), SQLITE_OK);
  const std::string sql = std::string("SELECT id FROM kvi_table WHERE name = '") + table + "'";
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(raw, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  const std::string update =
      "UPDATE t" + std::to_string(sqlite3_column_int(stmt, 0)) + " SET rec = substr(rec, 1, 10)";
  sqlite3_finalize(stmt);
  EXPECT_EQ(sqlite3_exec(raw, update.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(raw);
}

}  // namespace isam::testing
