// The office of the fee library's benchmarks: a database over the whole data dictionary below a
// temporary folder of its own (the root of the Windows paths too), the session's database while
// it lives, and one mask on it. Removed with its folder at the end.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "maskwin3/maskwin3.h"
#include "officecore3/officecore3.h"

namespace kvi::testing {

class BenchOffice {
 public:
  // `name` tells the benchmarks' folders apart; `caption` is the mask's.
  BenchOffice(const std::string& name, const char* caption) {
    root_ = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    database_ = std::make_unique<CKVI_IsamKavi>(root_, KVI_DICTIONARY_DIR);
    CurrentSession().root = root_;
    CurrentSession().database = database_.get();
    mask_ = std::make_unique<CKVI_Window>(database_.get(), nullptr, caption);
  }
  ~BenchOffice() {
    mask_.reset();
    CurrentSession().database = nullptr;
    database_.reset();
    std::filesystem::remove_all(root_);
  }
  BenchOffice(const BenchOffice&) = delete;
  BenchOffice& operator=(const BenchOffice&) = delete;

  CKVI_IsamKavi* Db() { return database_.get(); }
  CKVI_Window* Mask() { return mask_.get(); }

 private:
  std::filesystem::path root_;
  std::unique_ptr<CKVI_IsamKavi> database_;
  std::unique_ptr<CKVI_Window> mask_;
};

}  // namespace kvi::testing
