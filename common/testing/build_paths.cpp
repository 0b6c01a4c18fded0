// The folders of this build, read once from kvi_paths.txt beside the running program.
#include "common/testing/build_paths.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace kvi::testing {

namespace {

// One "key=folder" a line.
std::map<std::string, std::string> LoadPaths() {
  std::map<std::string, std::string> paths;
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  // The error is passed on as an empty map, in which BuildPath finds no key and aborts.
  if (error) return paths;
  std::ifstream in(program.parent_path() / "kvi_paths.txt");
  std::string line;
  while (std::getline(in, line)) {
    const auto separator = line.find('=');
    // Splits at the first '=', so a folder may hold one itself: "lib=/a=b" gives key lib and
    // folder /a=b. A line without one is skipped.
    if (separator != std::string::npos)
      paths[line.substr(0, separator)] = line.substr(separator + 1);
  }
  return paths;
}

}  // namespace

const char* BuildPath(const char* key) {
  // Loaded on the first call and not changed afterwards, so the pointers handed out stay valid
  // until static destruction.
  static const std::map<std::string, std::string> paths = LoadPaths();
  const auto found = paths.find(key);
  if (found == paths.end()) {
    std::fprintf(stderr, "kvi_paths.txt beside the program names no folder \"%s\"\n", key);
    std::abort();
  }
  return found->second.c_str();
}

}  // namespace kvi::testing
