// The move of an office's database between its SQLite files and a PostgreSQL server, and back
// (the program kvimove; docs/office_database.md, "Moving an office between its files and a
// server").
//
// The source is opened as a workstation opens the office (CKVI_IsamKavi), which finishes what
// killed calls left; then its write lock is held for the whole move, so that no workstation
// writes meanwhile. An office with pending hand-overs of files (table UEBERGABE) is refused, and
// so is one whose database still holds unfinished work that its opening could not finish
// (isam::CopyOffice). The copy goes through isam::CopyOffice: every folder, table and record,
// each table checked by count and check sum. A server target is filled in one transaction; the
// files are written beside the office, in the folder ".kvimove" below its root, and put into the
// office's folders only after their check. The source is only read.
#pragma once

#include <filesystem>
#include <string>

#include "isamdb/office_copy.h"

namespace kvi {

struct Umzug {
  std::filesystem::path root;        // the office's root folder ("\sys\sys.ini" below it)
  std::filesystem::path dictionary;  // the data dictionary
  std::string von;                   // the source: the connection string of its server, "" files
  std::string nach;                  // the target: likewise
};

// The folder below the office's root in which the move to the files writes them first.
inline constexpr const char* kUmzugOrdner = ".kvimove";

// Moves the database of the office as `umzug` says; the office's system ini stays as it is. False
// and the reason (German, Windows-1252; never a part of a connection string) when the move is
// refused or fails: the source is then as it was, and so is the target (a server target empty,
// the files' target not touched).
bool DatenbankUmziehen(const Umzug& umzug, const isam::Progress& progress, std::string* error);

// The move as the office's administrator makes it: from the files to the server that
// `connection` names (without a password), or from the server that the system ini names back to
// the files; the entry Server= of the system ini's section [SYSTEM_DB] is written (or removed) as
// the last step, after the check. Sets the session's root to `root`.
bool ZumServer(const std::filesystem::path& root, const std::filesystem::path& dictionary,
               const std::string& connection, const isam::Progress& progress, std::string* error);
bool ZuDenDateien(const std::filesystem::path& root, const std::filesystem::path& dictionary,
                  const isam::Progress& progress, std::string* error);

}  // namespace kvi
