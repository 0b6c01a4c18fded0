// Helpers of the tests of the functions that write billing records: an office database in a
// temporary folder over the tables of the data dictionary that these functions use plus the test
// tables of feecalc32/testing/records (variants of real tables with a further unique index, so
// that a write can be made to fail), fixtures, and the records of a table read back field by
// field or byte for byte.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "isamdb/fixture.h"
#include "isamdb/testing.h"
#include "officecore3/officecore3.h"
#include "winapi/journal.h"

namespace kvi::testing {

// One record of a table dump: field name -> value as the fixture writes it (texts without
// trailing blanks and without quotes).
using SatzWerte = std::map<std::string, std::string>;

class BillingOffice {
 public:
  explicit BillingOffice(const std::string& fixture = "")
      : BillingOffice(fixture,
                      {"BUERO", "TBTBILL", "TBSHEET", "TBTBILSP", "TBBILSP2", "TBSTASHE", "KORE",
                       "KONO", "KORE_ST", "KORE_PKH", "KORE_AV", "RPOS", "KOREPARA", "STPFLEK",
                       "BUPARA", "REISEKO", "RECHRK"},
                      "feecalc32/testing/records") {}
  // An office over the named tables of the data dictionary (all of them when none is named) and
  // every table of the test folder (below the source folder).
  BillingOffice(const std::string& fixture, const std::vector<std::string>& tables,
                const char* testFolder) {
    namespace fs = std::filesystem;
    const fs::path dictionary = root_.Path() / "dictionary";
    fs::create_directories(dictionary);
    auto alle = [&](const fs::path& folder) {
      for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".table")
          fs::copy_file(entry.path(), dictionary / entry.path().filename());
    };
    if (tables.empty()) alle(KVI_DICTIONARY_DIR);
    for (const std::string& table : tables)
      fs::copy_file(fs::path(KVI_DICTIONARY_DIR) / (table + ".table"),
                    dictionary / (table + ".table"));
    alle(fs::path(KVI_SOURCE_DIR) / testFolder);
    Reopen();
    Journal::Instance().Clear();
    Load(fixture);
  }
  ~BillingOffice() {
    CurrentSession().database = nullptr;
    database_.reset();
  }

  // Closes the database and opens it again on the same files, with `settings`.
  void Reopen(const DatabaseSettings& settings = {}) {
    CurrentSession().database = nullptr;
    database_.reset();
    database_ = std::make_unique<CKVI_IsamKavi>(root_.Path() / "office",
                                                root_.Path() / "dictionary", settings);
    EXPECT_TRUE(database_->IsOpen()) << database_->OpenError();
    CurrentSession().root = root_.Path() / "office";
    CurrentSession().database = database_.get();
  }

  // Closes the database (a test that rebuilds its files in place opens them anew itself).
  void Close() {
    CurrentSession().database = nullptr;
    database_.reset();
  }
  CKVI_IsamKavi* Db() { return database_.get(); }
  const std::filesystem::path& Root() const { return root_.Path(); }

  void Load(const std::string& fixture) {
    std::string error;
    if (fixture.empty()) return;
    EXPECT_TRUE(isam::LoadFixture(*database_, fixture, &error)) << error;
  }

  // The table as its dump prints it: one line per record in key order ("" when empty).
  // (In the folder of the data path `path`; "" is the table's home folder.)
  std::string Dump(const std::string& table, const std::string& path = "") {
    std::string out, error;
    EXPECT_TRUE(isam::DumpTable(*database_, table, path, &out, &error)) << error;
    return out;
  }

  // The records of a table (in the folder of `path`), field by field.
  std::vector<SatzWerte> Records(const std::string& table, const std::string& path = "") {
    std::vector<SatzWerte> records;
    std::string dump = Dump(table, path);
    std::size_t start = 0;
    while (start < dump.size()) {
      std::size_t end = dump.find('\n', start);
      if (end == std::string::npos) end = dump.size();
      records.push_back(Parse(dump.substr(start, end - start)));
      start = end + 1;
    }
    return records;
  }

  // The records of a table byte for byte, in the order of key `keyNumber`.
  std::vector<std::string> RecordBytes(const char* table, int keyNumber = 0) {
    std::vector<std::string> records;
    std::string record(1 << 16, '\0'), key(256, '\0');
    int length = static_cast<int>(record.size());
    for (int status = database_->KVI_isamkavi(ISAM_GET_FIRST, "", table, record.data(), &length,
                                              key.data(), keyNumber);
         status == ISAM_OK;
         status = database_->KVI_isamkavi(ISAM_GET_NEXT, "", table, record.data(), &length,
                                          key.data(), keyNumber)) {
      records.push_back(record.substr(0, length));
      length = static_cast<int>(record.size());
    }
    return records;
  }

  // The record whose field `field` holds `value`; an empty map when there is none.
  SatzWerte Record(const std::string& table, const std::string& field, const std::string& value) {
    for (SatzWerte& record : Records(table))
      if (record[field] == value) return record;
    return {};
  }

 private:
  static SatzWerte Parse(const std::string& line) {
    SatzWerte values;
    std::size_t i = 0;
    while (i < line.size()) {
      while (i < line.size() && line[i] == ' ') ++i;
      std::size_t eq = line.find('=', i);
      if (eq == std::string::npos) break;
      std::string name = line.substr(i, eq - i);
      std::string value;
      i = eq + 1;
      if (i < line.size() && line[i] == '"') {
        for (++i; i < line.size(); ++i) {
          if (line[i] == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            value += '"';
            ++i;
          } else if (line[i] == '"') {
            ++i;
            break;
          } else {
            value += line[i];
          }
        }
      } else {
        std::size_t end = line.find(' ', i);
        if (end == std::string::npos) end = line.size();
        value = line.substr(i, end - i);
        i = end;
      }
      values[name] = value;
    }
    return values;
  }

  isam::testing::TempRoot root_;
  std::unique_ptr<CKVI_IsamKavi> database_;
};

// A field's value as the dump writes it against the expected one: amounts as numbers ("0,75" is
// 0,75 however many decimals the dump shows), texts as texts.
inline bool WertGleich(const std::string& actual, const std::string& expected) {
  double a = 0, e = 0;
  bool zahl = !expected.empty() &&
              expected.find_first_not_of("-0123456789,") == std::string::npos &&
              StringToDouble(&a, actual.c_str()) == 0 && StringToDouble(&e, expected.c_str()) == 0;
  return zahl ? a == e : actual == expected;
}

// Checks the expected fields (names without the table's prefix `praefix`) of one record; `name`
// says which case and record in a failure.
inline void FelderPruefen(const SatzWerte& record, const std::string& praefix,
                          const SatzWerte& expected, const std::string& name) {
  ASSERT_FALSE(record.empty()) << name;
  for (const auto& [field, value] : expected) {
    auto it = record.find(praefix + field);
    ASSERT_NE(it, record.end()) << name << ": " << field;
    EXPECT_TRUE(WertGleich(it->second, value))
        << name << ": " << field << " is " << it->second << ", expected " << value;
  }
}

}  // namespace kvi::testing
