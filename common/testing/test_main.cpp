// The main of every test program.
//
// A program holds the tests of every test source of one folder (one link instead of one per
// source). CTest runs it once per source, with --kvi_source=<source below the source root>: the
// run keeps only the tests defined in that source, so that each source's tests run in a process
// of their own, as when every source was a program. --kvi_check_sources=<file> checks that
// every test of the program stands in one of the sources that the file lists, one a line, so
// that no test is left out of every run. Without either option the program runs its tests as
// any GoogleTest program does.
//
// Every test runs with the check of what a call declares it may change on its masks
// (winapi/guarded_call.h, ErklaerungPruefen): a change that the declaration of the outermost call
// does not name fails the running test with the export, its mode and the field.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "winapi/guarded_call.h"

namespace {

// Whether a test's file (the path its compiler was given: absolute, or relative to the build
// folder where a compiler cache rewrote it) is `source`, a path below the source root.
bool IsSource(std::string_view file, std::string_view source) {
  if (file == source) return true;
  return file.size() > source.size() && file.ends_with(source) &&
         file[file.size() - source.size() - 1] == '/';
}

template <typename Visit>
void ForEachTest(Visit visit) {
  const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
  for (int s = 0; s < unit.total_test_suite_count(); ++s) {
    const testing::TestSuite& suite = *unit.GetTestSuite(s);
    for (int t = 0; t < suite.total_test_count(); ++t) visit(*suite.GetTestInfo(t));
  }
}

std::string FullName(const testing::TestInfo& test) {
  return std::string(test.test_suite_name()) + "." + test.name();
}

// Keeps the tests of `source` for the run; false when the program has none there.
bool SelectSource(const std::string& source) {
  std::string filter;
  ForEachTest([&](const testing::TestInfo& test) {
    if (!IsSource(test.file(), source)) return;
    if (!filter.empty()) filter += ':';
    filter += FullName(test);
  });
  if (filter.empty()) {
    std::fprintf(stderr, "No test of this program stands in %s\n", source.c_str());
    return false;
  }
  testing::GTEST_FLAG(filter) = filter;
  return true;
}

// 0 when every test of the program stands in one of the sources that `listFile` names.
int CheckSources(const std::string& listFile) {
  std::ifstream in(listFile);
  if (!in) {
    std::fprintf(stderr, "Cannot read the list of test sources %s\n", listFile.c_str());
    return 1;
  }
  std::vector<std::string> sources;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) sources.push_back(line);
  int orphans = 0;
  ForEachTest([&](const testing::TestInfo& test) {
    for (const std::string& source : sources)
      if (IsSource(test.file(), source)) return;
    std::fprintf(stderr, "%s (%s) stands in no test source of this program: no run takes it\n",
                 FullName(test).c_str(), test.file());
    ++orphans;
  });
  if (orphans == 0) std::printf("Every test stands in one of %zu sources\n", sources.size());
  return orphans == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  std::string source;
  std::string check;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument.starts_with("--kvi_source="))
      source = argument.substr(argument.find('=') + 1);
    else if (argument.starts_with("--kvi_check_sources="))
      check = argument.substr(argument.find('=') + 1);
    else {
      std::fprintf(stderr, "Unknown option %s\n", argv[i]);
      return 2;
    }
  }
  if (!check.empty()) return CheckSources(check);
  kvi::ErklaerungPruefen(true);
  kvi::ErklaerungsBefundeAn(
      [](const std::string& befund) { ADD_FAILURE() << "Änderung ohne Erklärung: " << befund; });
  if (!source.empty()) {
    if (testing::GTEST_FLAG(filter) != "*") {
      std::fprintf(stderr, "--kvi_source and --gtest_filter do not go together\n");
      return 2;
    }
    if (!SelectSource(source)) return 1;
  }
  return RUN_ALL_TESTS();
}
