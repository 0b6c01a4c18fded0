// An office for the benchmarks of the interest engine: a database of its own in a temporary
// folder whose ZVKONST holds one rate series of `count` entries on the 1st of every `months`-th
// month from January 1960 on, the rates moving between 1 % and 4 %, and a mask over it.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "isamdb/fixture.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/dates.h"
#include "officecore3/officecore3.h"

namespace kvi::testing {

class RateBenchOffice {
 public:
  RateBenchOffice(const char* series, int months, int count) {
    root_ = std::filesystem::temp_directory_path() /
            ("zins_bench_" + std::to_string(getpid()) + "_" + series);
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    database_ = std::make_unique<CKVI_IsamKavi>(root_, KVI_DICTIONARY_DIR);
    kvi::CurrentSession().root = root_;
    kvi::CurrentSession().database = database_.get();
    std::string fixture = "table ZVKONST record DISKONT\n";
    for (int i = 0; i < count; ++i) {
      const int month = i * months;
      char ab[32];
      std::snprintf(ab, sizeof ab, "01.%02d.%d", month % 12 + 1, 1960 + month / 12);
      unsigned short day = KVI_NO_DATE;
      StringToJulianDate(ab, &day);
      char line[160];
      std::snprintf(line, sizeof line,
                    "D_DIS_KENN=1 D_DIS_TAG=%07u D_DIS_REIHE=%s D_DIS_SATZ=%d D_DIS_AB=%s\n",
                    static_cast<unsigned>(day), series, 100 + (i * 37) % 300, ab);
      fixture += line;
    }
    std::string error;
    if (!isam::LoadFixture(*database_, fixture, &error)) throw std::runtime_error(error);
    mask_ = std::make_unique<CKVI_Window>(database_.get(), nullptr, "Forderung");
  }
  ~RateBenchOffice() {
    mask_.reset();
    kvi::CurrentSession().database = nullptr;
    database_.reset();
    std::filesystem::remove_all(root_);
  }
  CKVI_Window* Mask() { return mask_.get(); }

 private:
  std::filesystem::path root_;
  std::unique_ptr<CKVI_IsamKavi> database_;
  std::unique_ptr<CKVI_Window> mask_;
};

}  // namespace kvi::testing
