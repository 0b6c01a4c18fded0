// Helpers of the tests of the office core and of the libraries above it: an office database in
// a temporary folder, filled from a fixture text and made the session's database.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "isamdb/fixture.h"
#include "isamdb/testing.h"
#include "officecore3/officecore3.h"
#include "winapi/journal.h"
#include "winapi/services.h"

namespace kvi::testing {

class TestOffice {
 public:
  // `fixture`: records in the fixture format ("table BUERO\nD_OF_KO_WAEHRUNG=EUR\n"), or "".
  explicit TestOffice(const std::string& fixture = "") {
    database_ = Workstation();
    CurrentSession().root = root_.Path();
    CurrentSession().database = database_.get();
    Load(fixture);
  }
  ~TestOffice() {
    CurrentSession().database = nullptr;
    database_.reset();
    CurrentSession().root.clear();
  }
  CKVI_IsamKavi* Db() { return database_.get(); }
  const std::filesystem::path& Root() const { return root_.Path(); }
  // Closes the office's database (a test that rebuilds its files in place opens them itself).
  void Close() {
    CurrentSession().database = nullptr;
    database_.reset();
  }
  // The office opened anew, as the next workstation opens it (after a process was killed).
  void Reopen() {
    CurrentSession().database = nullptr;
    database_.reset();
    database_ = Workstation();
    CurrentSession().database = database_.get();
  }
  // Another opening of the office, as a workstation of its own opens it: on the test server
  // (isam::testing::OnServer) the office's database is there.
  std::unique_ptr<CKVI_IsamKavi> Workstation() const {
    DatabaseSettings settings;
    settings.server = isam::testing::ServerOf(root_.Path());
    return std::make_unique<CKVI_IsamKavi>(root_.Path(), KVI_DICTIONARY_DIR, settings);
  }

  void Load(const std::string& fixture) {
    std::string error;
    EXPECT_TRUE(fixture.empty() || isam::LoadFixture(*database_, fixture, &error)) << error;
  }
  // Puts `bytes` into the file at `relative` below the root, making its folders.
  void Put(const std::string& relative, const std::string& bytes) const {
    std::filesystem::path file = root_.Path() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }
  // The bytes of the file at `relative` below the root ("" when it is missing).
  std::string Read(const std::string& relative) const {
    std::ifstream in(root_.Path() / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The records of a table as fixture lines (the table's home folder unless `path` is given).
  std::string Dump(const char* table, const char* path = "") {
    std::string dump;
    std::string error;
    EXPECT_TRUE(isam::DumpTable(*database_, table, path, &dump, &error)) << error;
    return dump;
  }

 private:
  isam::testing::TempRoot root_;
  std::unique_ptr<CKVI_IsamKavi> database_;
};

// A test of the outside services: an office, and the journal and the service script empty at
// its start and its end.
class ServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { Forget(); }
  void TearDown() override { Forget(); }
  static void Forget() {
    Journal::Instance().Clear();
    ServiceScript::Instance().Clear();
  }
  TestOffice office_;
};

}  // namespace kvi::testing
