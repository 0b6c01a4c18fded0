// The data dictionary of the office database: tables, record definitions, fields and indexes,
// read at run time from text files (one file per table, format in dictionary/README.md).
//
// Every name that a caller passes (table, record definition, field, index) is resolved here and
// nowhere else; the storage only ever sees the dictionary's own entries.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace isam {

// Field and key-segment types. The numbers are what TRECORDFIELD::type reports.
enum class FieldType : unsigned char {
  Text = 0,     // bytes compared bytewise over the length, blank- or NUL-padded
  Int = 1,      // signed little-endian integer of 1, 2 or 4 bytes
  UInt = 2,     // unsigned little-endian integer of 1, 2 or 4 bytes
  AutoInc = 3,  // signed 4-byte automatic number at the start of the record
  Day = 4,      // unsigned 16-bit day number, 0 = 01.01.1900, 65535 = no date
  Double = 5,   // IEEE double, 8 bytes
  Date = 6,     // 4-byte database date: day, month, 16-bit year
  Time = 7,     // 4-byte database time: hundredths, second, minute, hour
  Bytes = 8,    // uninterpreted bytes, compared bytewise
};

// "text", "int", ... as written in the dictionary files; false for an unknown word.
bool ParseFieldType(std::string_view word, FieldType& type);
const char* FieldTypeName(FieldType type);

struct FieldDef {
  std::string name;
  int number = 0;
  int offset = 0;
  int length = 0;
  FieldType type = FieldType::Text;
  int decimals = 0;
};

struct RecordDef {
  std::string name;
  std::string table;  // name of the owning table
  std::string kind;   // key prefix text of the record kind, "" when none
  // The field that holds the record kind (a list's kind-1 condition tests it), "" when none.
  std::string marker;
  int length = 0;
  std::vector<FieldDef> fields;  // in dictionary order

  const FieldDef* FieldByName(std::string_view name) const;
  const FieldDef* FieldByNumber(int number) const;
};

struct Segment {
  int offset = 0;
  int length = 0;
  FieldType type = FieldType::Text;
};

struct IndexDef {
  std::string name;
  std::string table;
  int keyNumber = 0;
  bool duplicates = false;
  // An index that the table file gets only through the create-index operation, not when the
  // table is created.
  bool later = false;
  std::vector<Segment> segments;
  int keyLength = 0;  // sum of the segment lengths
};

// A relation from this table to another: the values of the source fields, one after the
// other, are the key of the target table's index (a list joins the target's record to a row).
struct RelationDef {
  std::string name;
  std::string table;        // the owning (source) table
  std::string targetTable;  // resolved by name when the relation is used
  std::string targetIndex;
  std::vector<std::string> sourceFields;  // fields of the source table's record definitions
};

// Where a table lives: the office folder, the bookkeeping folders, the signed-on user's own folder
// (a work table of one clerk), or only where it was created.
enum class Home { None, Office, Bookkeeping, User };

struct TableDef {
  std::string name;
  int ordinal = 0;  // position in dictionary order
  Home home = Home::None;
  int recordLength = 0;
  bool autoIncrement = false;  // the record begins with a 4-byte automatic number
  std::vector<RecordDef> records;
  std::vector<IndexDef> indexes;  // in key-number order
  std::vector<RelationDef> relations;
  std::filesystem::path source;

  const RecordDef* Record(std::string_view name) const;
  const IndexDef* Index(int keyNumber) const;
  const IndexDef* IndexByName(std::string_view name) const;
  // The index with the lowest key number (the table's own order), null when none.
  const IndexDef* FirstIndex() const { return indexes.empty() ? nullptr : &indexes.front(); }
  // The record definition whose kind prefix the record starts with, else the first one.
  const RecordDef& RecordFor(const unsigned char* record) const;
};

class Dictionary {
 public:
  // Reads every "*.table" file of the folder in file-name order. Returns null and an error text
  // naming file and line when a file is not valid.
  static std::unique_ptr<Dictionary> Load(const std::filesystem::path& folder, std::string* error);
  // The same, read once per process as long as the files read alike: every office opened on
  // the folder shares one dictionary (it is never changed once read), and a table file that was
  // changed, added or removed since is read anew.
  static std::shared_ptr<const Dictionary> Shared(const std::filesystem::path& folder,
                                                  std::string* error);
  // Parses one table file's text (for tests and for Load).
  bool Add(const std::string& text, const std::filesystem::path& source, std::string* error);

  // Table names are compared without regard to case (file names of the office are upper-case
  // words); record, field and index names exactly.
  const TableDef* Table(std::string_view name) const;
  // First record definition of that name in dictionary order.
  const RecordDef* Record(std::string_view name) const;
  // First index of that name in dictionary order.
  const IndexDef* Index(std::string_view name) const;
  // The relation of that name (exact), of whichever table declares it.
  const RelationDef* Relation(std::string_view name) const;
  const std::vector<std::unique_ptr<TableDef>>& Tables() const { return tables_; }

 private:
  std::vector<std::unique_ptr<TableDef>> tables_;
  std::unordered_map<std::string, const TableDef*> byName_;  // upper-case name
  mutable std::atomic<const TableDef*> last_{nullptr};       // the table found last
};

}  // namespace isam
