// Helper of the Windows stand-in's tests: a fresh root folder for the files, ini files and the
// registry of one test, removed again at its end, and short forms to put and read a file.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "winapi/paths.h"

namespace kvi::testing {

class TestRoot {
 public:
  TestRoot() : saved_(FileRoot()) {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("kvi-winapi-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    FileRoot() = path_;
  }
  ~TestRoot() {
    FileRoot() = saved_;
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  TestRoot(const TestRoot&) = delete;
  TestRoot& operator=(const TestRoot&) = delete;

  const std::filesystem::path& Path() const { return path_; }

  // Puts `bytes` into the file at `relative` below the root, making its folders.
  void Put(const std::string& relative, const std::string& bytes) const {
    std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }
  // The bytes of the file at `relative` below the root ("" when it is missing).
  std::string Read(const std::string& relative) const {
    std::ifstream in(path_ / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::filesystem::path saved_;
  std::filesystem::path path_;
};

}  // namespace kvi::testing
