// Helpers of the tests of invoice numbers, postings and the debit-posting masks: an office over
// the whole data dictionary and the test tables of feecalc32/testing/bookkeeping, the records of
// a table read back byte for byte, and a mask with numbered fields.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "isamdb/fixture.h"
#include "isamdb/testing.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/officecore3.h"
#include "winapi/journal.h"

namespace kvi::testing {

class BookkeepingOffice {
 public:
  explicit BookkeepingOffice(const std::string& fixture = "") {
    namespace fs = std::filesystem;
    const fs::path dictionary = root_.Path() / "dictionary";
    fs::create_directories(dictionary);
    for (const fs::path& folder :
         {fs::path(KVI_DICTIONARY_DIR), fs::path(KVI_SOURCE_DIR) / "feecalc32/testing/bookkeeping"})
      for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".table")
          fs::copy_file(entry.path(), dictionary / entry.path().filename());
    database_ = std::make_unique<CKVI_IsamKavi>(root_.Path() / "office", dictionary);
    EXPECT_TRUE(database_->IsOpen()) << database_->OpenError();
    CurrentSession().root = root_.Path() / "office";
    CurrentSession().database = database_.get();
    Journal::Instance().Clear();
    Load(fixture);
  }
  ~BookkeepingOffice() {
    CurrentSession().database = nullptr;
    database_.reset();
  }

  CKVI_IsamKavi* Db() { return database_.get(); }

  void Load(const std::string& fixture) {
    std::string error;
    EXPECT_TRUE(fixture.empty() || isam::LoadFixture(*database_, fixture, &error)) << error;
  }

  // The records of a table as fixture lines, in key order ("" when empty).
  std::string Dump(const std::string& table) {
    std::string out, error;
    EXPECT_TRUE(isam::DumpTable(*database_, table, "", &out, &error)) << error;
    return out;
  }

  // The records of a table byte for byte, in the order of key `keyNumber`.
  std::vector<std::string> Records(const char* table, int keyNumber = 0) {
    std::vector<std::string> records;
    std::string record(1024, '\0'), key(256, '\0');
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

 private:
  isam::testing::TempRoot root_;
  std::unique_ptr<CKVI_IsamKavi> database_;
};

// Bytes of a number in machine order, for records written out byte for byte.
template <class T>
std::string BytesOf(T value) {
  return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace kvi::testing
