// Helpers of the fee library's tests: an office database in a temporary folder, filled from a
// fixture text and made the session's database, and expected cost-sheet lines written as texts
// at their columns (sheetcore/line_testing.h).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "isamdb/fixture.h"
#include "isamdb/testing.h"
#include "officecore3/officecore3.h"
#include "sheetcore/line_testing.h"

namespace kvi::testing {

class TestOffice {
 public:
  // `fixture`: records in the fixture format ("table BUERO\nD_OF_KO_WAEHRUNG=EUR\n"), or "".
  explicit TestOffice(const std::string& fixture = "") {
    database_ = std::make_unique<CKVI_IsamKavi>(root_.Path(), KVI_DICTIONARY_DIR);
    CurrentSession().root = root_.Path();
    CurrentSession().database = database_.get();
    std::string error;
    EXPECT_TRUE(fixture.empty() || isam::LoadFixture(*database_, fixture, &error)) << error;
  }
  ~TestOffice() {
    CurrentSession().database = nullptr;
    database_.reset();
  }
  CKVI_IsamKavi* Db() { return database_.get(); }

 private:
  isam::testing::TempRoot root_;
  std::unique_ptr<CKVI_IsamKavi> database_;
};

// An office whose books are kept in `waehrung` ("DM" or "EUR").
inline std::string OfficeCurrency(const std::string& waehrung) {
  return "table BUERO\nD_OF_KO_WAEHRUNG=" + waehrung + "\n";
}

}  // namespace kvi::testing
