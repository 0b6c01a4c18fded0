// Helper of the Windows stand-in's tests: a fresh root folder for the files, ini files and the
// registry of one test, removed again at its end, and short forms to put and read a file.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "winapi/files.h"
#include "winapi/paths.h"

namespace kvi::testing {

// Writes `bytes` into the file `name` through the file stand-in, opened by `creation` with
// `access` (without sharing), at `at` (-1: where the opening leaves the position). False when
// it can not be opened or written.
inline bool WriteThrough(const char* name, DWORD creation, DWORD access, const std::string& bytes,
                         long at = -1) {
  HANDLE file = CreateFileA(name, access, 0, nullptr, creation, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  if (at >= 0) SetFilePointer(file, at, nullptr, FILE_BEGIN);
  DWORD written = 0;
  const bool ok =
      WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  return CloseHandle(file) && ok;
}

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

// Another process of the same machine (a second workstation) that does `work` and then waits,
// holding what `work` opened, until the object goes (or Finish is called). Start answers once
// `work` is done; the child ends without destructors, as a process that is closed ends.
class OtherProcess {
 public:
  OtherProcess() = default;
  ~OtherProcess() { Finish(); }
  OtherProcess(const OtherProcess&) = delete;
  OtherProcess& operator=(const OtherProcess&) = delete;

  // False when no child could be made or it ended before it was done.
  bool Start(const std::function<void()>& work) {
    int ready[2], finish[2];
    if (pipe(ready) != 0) return false;
    if (pipe(finish) != 0) {
      close(ready[0]);
      close(ready[1]);
      return false;
    }
    child_ = fork();
    if (child_ == 0) {
      close(ready[0]);
      close(finish[1]);
      work();
      char done = 1;
      (void)!write(ready[1], &done, 1);
      (void)!read(finish[0], &done, 1);
      _exit(0);
    }
    close(ready[1]);
    close(finish[0]);
    finish_ = finish[1];
    char done = 0;
    const bool started = child_ > 0 && read(ready[0], &done, 1) == 1;
    close(ready[0]);
    return started;
  }
  // Lets the child end and waits for it.
  void Finish() {
    if (finish_ >= 0) close(finish_);
    finish_ = -1;
    if (child_ > 0) {
      int status = 0;
      waitpid(child_, &status, 0);
    }
    child_ = -1;
  }

 private:
  pid_t child_ = -1;
  int finish_ = -1;
};

// Several processes of the same machine (workstations) that do their work at the same moment:
// each child prepares first (opens its own connection to the office, builds its mask) and gets
// its work back, all wait until every one is prepared, then all do their work at once; a child
// ends with its work's answer (0 to 255). The exit codes in the children's order; -1 for a child
// that did not end so.
inline std::vector<int> AtOnce(int count, const std::function<std::function<int()>()>& prepare) {
  int ready[2], start[2];
  std::vector<int> codes(static_cast<std::size_t>(count), -1);
  if (pipe(ready) != 0) return codes;
  if (pipe(start) != 0) {
    close(ready[0]);
    close(ready[1]);
    return codes;
  }
  std::vector<pid_t> children;
  for (int i = 0; i < count; ++i) {
    const pid_t child = fork();
    if (child == 0) {
      close(ready[0]);
      close(start[1]);
      const std::function<int()> work = prepare();
      char mark = 1;
      (void)!write(ready[1], &mark, 1);
      (void)!read(start[0], &mark, 1);  // returns when the parent lets all begin
      _exit(work() & 0xFF);
    }
    children.push_back(child);
  }
  close(ready[1]);
  close(start[0]);
  char mark = 0;
  for (pid_t child : children)
    if (child > 0) (void)!read(ready[0], &mark, 1);
  close(start[1]);  // all begin
  close(ready[0]);
  for (std::size_t i = 0; i < children.size(); ++i) {
    int status = 0;
    if (children[i] > 0 && waitpid(children[i], &status, 0) == children[i] && WIFEXITED(status))
      codes[i] = WEXITSTATUS(status);
  }
  return codes;
}

}  // namespace kvi::testing
