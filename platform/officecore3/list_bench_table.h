// A table for the benchmarks of the list source and the list view: the list-source test table
// testdata/list/LISTE with `records` records numbered by D_ZAHL from 0 (D_CODE the number in base
// 36), in a database of its own in a temporary folder; one table of each size for the
// whole program.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "isamdb/fixture.h"
#include "officecore3/database.h"
#include "owl/owl.h"

namespace kvi::testing {

struct ListenTabelle {
  std::filesystem::path root;
  std::unique_ptr<CKVI_IsamKavi> database;
  TWindow owner{nullptr, "Liste"};

  explicit ListenTabelle(int records) {
    root = std::filesystem::temp_directory_path() /
           ("kvi-list-bench-" + std::to_string(getpid()) + "-" + std::to_string(records));
    database = std::make_unique<CKVI_IsamKavi>(root, Woerterbuch());
    std::string fixture = "table LISTE record LISTEA\n";
    char line[64];
    for (int i = 0; i < records; ++i) {
      std::snprintf(line, sizeof line, "D_CODE=%s D_ZAHL=%d\n", Code(i).c_str(), i);
      fixture += line;
    }
    std::string error;
    if (!isam::LoadFixture(*database, fixture, &error)) std::fprintf(stderr, "%s\n", error.c_str());
  }
  ~ListenTabelle() {
    database.reset();
    std::filesystem::remove_all(root);
  }
  // The code of record `i`: its number in four digits of base 36, so that the key of kind and
  // code (a unique index) stays unique up to 1,679,616 records.
  static std::string Code(int i) {
    std::string code(4, '0');
    for (int stelle = 3; stelle >= 0; --stelle, i /= 36)
      code[static_cast<std::size_t>(stelle)] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[i % 36];
    return code;
  }
  // The dictionary of the test table.
  static std::string Woerterbuch() {
    return std::string(KVI_SOURCE_DIR) + "/platform/officecore3/testdata/list";
  }
};

inline ListenTabelle& ListenTabelleMit(int records) {
  static std::map<int, std::unique_ptr<ListenTabelle>> tabellen;
  auto& t = tabellen[records];
  if (!t) t = std::make_unique<ListenTabelle>(records);
  return *t;
}

}  // namespace kvi::testing
