// The copy of an office's database from one store into another (the move of an office between
// its SQLite files and a server, officecore3/office_move.h), through the engine's view of the
// office as its store holds it (Engine::StoredFolders and its siblings): every folder, every table
// of the dictionary with the indexes made for it, and every record byte for byte in the order of
// insertion. Each table is read back from the target and compared with the source by its count
// of records and a check sum over them, before the target's transaction commits.
//
// A table that the copy can not carry (one of the engine's own, such as the marks of the file
// journals, or one that the dictionary no longer names) must hold no row, else the copy is
// refused: such rows are unfinished work of a workstation, which the office's opening finishes.
// A target that holds a table is refused. The source is only read; its write lock must be held
// (Engine::HoldWriteLock) and is checked to be held still before anything of the target commits.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "isamdb/engine.h"

namespace isam {

// What a table holds, to compare two copies: its number of records and a check sum over their
// bytes in the order of insertion.
struct TableSum {
  int64_t records = 0;
  uint64_t sum = 14695981039346656037ULL;
  void Add(const unsigned char* record, int length);
  bool operator==(const TableSum&) const = default;
};

// One line of progress (Windows-1252), as the copy goes.
using Progress = std::function<void(const std::string& line)>;

// Copies every folder, table and record of `source` into `target`, checks each table and commits.
// On the target the copy is one transaction where it reaches every folder at once (a server),
// else a transaction for each folder (the files, which the caller writes beside the office and
// puts in place after the copy). False and the reason (German, Windows-1252) when it is refused or
// fails; the target then holds nothing of it, or (a transaction for each folder) the folders done.
// `beforeCommit` runs, where the copy is one transaction, just before its commit: false (and its
// reason) refuses the copy, and nothing of it commits.
bool CopyOffice(Engine& source, Engine& target, const Progress& progress, std::string* error,
                const std::function<bool(std::string* why)>& beforeCommit = {});

// What a store holds that a copy must not meet in its target: in each folder (by its data path,
// "\\DATA\\") the first table found there, a table of the engine's own only with rows; and the
// mark of a move away from the store (an entry of its own where no folder holds a table).
struct Held {
  std::string path;
  std::string table;
};
// The folders of the engine's store that hold something, in `held` (none: the store is empty);
// false and why when the question failed.
bool HoldsTables(Engine& engine, std::vector<Held>* held, std::string* error);
// A count of things as a clerk reads it: "1 Satz", "2 Sätze", "10.000 Sätze".
std::string Anzahl(int64_t count, const char* one, const char* several);

}  // namespace isam
