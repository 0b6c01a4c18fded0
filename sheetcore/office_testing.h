// An office database for the tests of the shared look-ups: a temporary folder over some tables
// of the data dictionary, a fixture, and a mask on it. A test can put the text of another table
// file in place of one of them (a damaged office), or leave a table file out.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "isamdb/fixture.h"
#include "isamdb/testing.h"
#include "maskwin3/maskwin3.h"
#include "winapi/journal.h"

namespace kvi::testing {

class TestBuero {
 public:
  // The office over `tables` with `fixture` loaded. `anders` names a table whose file is
  // replaced by `text` (left out for an empty text); the fixture is then not loaded.
  TestBuero(const std::vector<std::string>& tables, const std::string& fixture,
            const std::string& anders = "", const std::string& text = "") {
    namespace fs = std::filesystem;
    const fs::path dictionary = root_.Path() / "dictionary";
    fs::create_directories(dictionary);
    for (const std::string& table : tables) {
      const fs::path ziel = dictionary / (table + ".table");
      if (anders == table) {
        if (!text.empty()) std::ofstream(ziel) << text;
      } else {
        fs::copy_file(fs::path(KVI_DICTIONARY_DIR) / ziel.filename(), ziel);
      }
    }
    database_ = std::make_unique<CKVI_IsamKavi>(root_.Path() / "office", dictionary);
    std::string error;
    EXPECT_TRUE(isam::LoadFixture(*database_, anders.empty() ? fixture : "", &error)) << error;
    mask_ = std::make_unique<CKVI_Window>(database_.get());
    Journal::Instance().Clear();
  }
  CKVI_Window* Maske() { return mask_.get(); }

 private:
  isam::testing::TempRoot root_;
  std::unique_ptr<CKVI_IsamKavi> database_;
  std::unique_ptr<CKVI_Window> mask_;
};

}  // namespace kvi::testing
