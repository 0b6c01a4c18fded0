/*
 * Reads table definitions from the line-based "*.table" files of a folder and answers lookups on
 * them by name. Loading first collects the texts in file-name order, then parses each into one
 * TableDef and adds it to a Dictionary, stopping at the first error. The order of the files
 * therefore fixes the tables' ordinals and which entry wins when a record, index or relation name
 * occurs in several tables. Within a file order matters too: "table" comes first, a field belongs
 * to the record above it and a segment to the index above it.
 */
#include "isamdb/dictionary.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "isamdb/words.h"

namespace isam {

namespace {

struct TypeName {
  FieldType type;
  const char* name;
};
// Searched in both directions, by ParseFieldType for the word and by FieldTypeName for the type,
// so each type and each word stands here once.
constexpr TypeName kTypeNames[] = {
    {FieldType::Text, "text"},       {FieldType::Int, "int"},   {FieldType::UInt, "uint"},
    {FieldType::AutoInc, "autoinc"}, {FieldType::Day, "day"},   {FieldType::Double, "double"},
    {FieldType::Date, "date"},       {FieldType::Time, "time"}, {FieldType::Bytes, "bytes"},
};

// Changes a to z alone, whatever the locale; other bytes, such as those of umlauts, stay as they
// are.
std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// The whole word must be a number that fits an int: "12x", "+5" and an empty word are refused. A
// minus sign is accepted, so callers check the range themselves. The value may have been written
// even when the answer is false, as 12 is for "12x".
bool ParseInt(const std::string& word, int& value) {
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  return ec == std::errc() && end == word.data() + word.size();
}

// Names of tables, records, fields and indexes: letters, digits and '_' only, so that a name
// can never carry anything but a name.
bool ValidName(const std::string& name, std::size_t maxLength) {
  if (name.empty() || name.size() > maxLength) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

// The lengths a type allows; 0 means any positive length.
bool ValidLength(FieldType type, int length) {
  switch (type) {
    case FieldType::Int:
    case FieldType::UInt:
      return length == 1 || length == 2 || length == 4;
    case FieldType::AutoInc:
    case FieldType::Date:
    case FieldType::Time:
      return length == 4;
    case FieldType::Day:
      return length == 2;
    case FieldType::Double:
      return length == 8;
    case FieldType::Text:
    case FieldType::Bytes:
      return length > 0;
  }
  return false;
}

// Parses the text of one table file. A parser serves one text, because its line counters run on
// and are not reset. The statement methods fill the TableDef step by step and check what can be
// known at their line; Finish checks what needs the whole text.
class Parser {
 public:
  Parser(const std::filesystem::path& source, std::string* error)
      : source_(source), error_(error) {}

  std::unique_ptr<TableDef> Parse(const std::string& text) {
    auto table = std::make_unique<TableDef>();
    table->source = source_;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
      // Counted before blank lines are skipped, so that messages give the line as an editor shows
      // it.
      ++lineNo_;
      std::vector<std::string> w;
      if (!SplitWords(line, w)) return Fail("unvollständiges Anführungszeichen");
      if (w.empty()) continue;
      if (!Statement(*table, w)) return nullptr;
    }
    // From here on the counter stands at the last line, so errors about the whole text, those of
    // Finish included, carry that line's number.
    if (table->name.empty()) return Fail("keine Zeile \"table\"");
    if (table->records.empty()) return Fail("keine Satzart");
    return Finish(std::move(table));
  }

  // Lets Dictionary::Add point at the "table" line for a duplicate that is noticed after the whole
  // text was parsed.
  int TableLine() const { return tableLine_; }

 private:
  // Writes the message as "FILE:LINE: what" if the caller wants one. The nullptr converts to an
  // empty unique_ptr in Parse and Finish; the methods that return bool write "Fail(...), false",
  // where the comma operator drops it.
  std::nullptr_t Fail(const std::string& what) {
    if (error_) *error_ = source_.filename().string() + ":" + std::to_string(lineNo_) + ": " + what;
    return nullptr;
  }

  bool Statement(TableDef& table, const std::vector<std::string>& w) {
    const std::string& verb = w[0];
    // With the name known before anything else, records, indexes and relations can copy it as they
    // are read.
    if (verb != "table" && table.name.empty())
      return Fail("erste Zeile muss \"table\" sein"), false;
    if (verb == "table") {
      if (w.size() != 2 || !table.name.empty()) return Fail("table NAME"), false;
      tableLine_ = lineNo_;
      // Stored in capitals, the form in which Dictionary::Table looks names up. Names of records,
      // fields, indexes and relations keep their case.
      table.name = Upper(w[1]);
      if (!ValidName(table.name, 11)) return Fail("ungültiger Tabellenname"), false;
      return true;
    }
    // May stand anywhere after "table"; a second "home" line replaces the value of the first.
    if (verb == "home") {
      if (w.size() != 2) return Fail("home office|bookkeeping|user|none"), false;
      if (w[1] == "office")
        table.home = Home::Office;
      else if (w[1] == "bookkeeping")
        table.home = Home::Bookkeeping;
      else if (w[1] == "user")
        table.home = Home::User;
      else if (w[1] == "none")
        table.home = Home::None;
      else
        return Fail("home office|bookkeeping|user|none"), false;
      return true;
    }
    if (verb == "record") return RecordLine(table, w);
    if (verb == "field") return FieldLine(table, w);
    if (verb == "index") return IndexLine(table, w);
    if (verb == "segment") return SegmentLine(table, w);
    if (verb == "relation") return RelationLine(table, w);
    return Fail("unbekannte Anweisung " + verb), false;
  }

  bool RecordLine(TableDef& table, const std::vector<std::string>& w) {
    // Here n is the number of words accounted for so far. "record R 100 kind X marker F" takes it
    // from 3 to 5 to 7, which equals the word count. With "marker" before "kind" it stops at 5 of
    // 7 words, so the line is refused, as it is with a word too many.
    RecordDef record;
    // "record NAME LENGTH [kind TEXT] [marker FIELD]"
    std::size_t n = 3;
    if (w.size() >= n + 2 && w[n] == "kind") {
      record.kind = w[n + 1];
      n += 2;
    }
    if (w.size() >= n + 2 && w[n] == "marker") {
      record.marker = w[n + 1];
      n += 2;
    }
    if (w.size() < 3 || w.size() != n)
      return Fail("record NAME LÄNGE [kind TEXT] [marker FELD]"), false;
    record.name = w[1];
    record.table = table.name;
    if (!ValidName(record.name, 32)) return Fail("ungültiger Satzartname"), false;
    if (!ParseInt(w[2], record.length) || record.length <= 0 || record.length > 65535)
      return Fail("ungültige Satzlänge"), false;
    // Keeps RecordFor, which compares this many leading bytes, inside a record of full length.
    if (static_cast<int>(record.kind.size()) > record.length)
      return Fail("Satzartkennung länger als der Satz"), false;
    if (table.Record(record.name)) return Fail("Satzart doppelt: " + record.name), false;
    // One length for all record definitions lets segments be checked against the table's
    // recordLength, whichever definition a record follows.
    if (!table.records.empty() && table.records.front().length != record.length)
      return Fail("alle Satzarten einer Tabelle haben dieselbe Länge"), false;
    table.recordLength = record.length;
    table.records.push_back(std::move(record));
    return true;
  }

  bool FieldLine(TableDef& table, const std::vector<std::string>& w) {
    if (table.records.empty()) return Fail("field vor record"), false;
    // The latest "record" line owns the field; the reference stays valid because no record is
    // added while this line is handled.
    RecordDef& record = table.records.back();
    FieldDef field;
    if (w.size() != 6 && !(w.size() == 8 && w[6] == "decimals"))
      return Fail("field NAME NUMMER OFFSET LÄNGE TYP [decimals N]"), false;
    field.name = w[1];
    if (!ValidName(field.name, 32)) return Fail("ungültiger Feldname"), false;
    // The length gets no range check of its own here: ValidLength below refuses zero and negative
    // values for each type.
    if (!ParseInt(w[2], field.number) || field.number < 0 || field.number > 65535 ||
        !ParseInt(w[3], field.offset) || field.offset < 0 || !ParseInt(w[4], field.length))
      return Fail("ungültige Zahl"), false;
    if (!ParseFieldType(w[5], field.type)) return Fail("unbekannter Typ " + w[5]), false;
    if (!ValidLength(field.type, field.length))
      return Fail("Länge passt nicht zum Typ " + w[5]), false;
    if (w.size() == 8 &&
        (!ParseInt(w[7], field.decimals) || field.decimals < 0 || field.decimals > 15))
      return Fail("ungültige Nachkommastellen"), false;
    // Compared without overflow: the offset is not negative, the length positive.
    if (field.offset > record.length || field.length > record.length - field.offset)
      return Fail("Feld " + field.name + " liegt außerhalb des Satzes"), false;
    if (field.type == FieldType::AutoInc && field.offset != 0)
      return Fail("die laufende Nummer steht am Satzanfang"), false;
    // Names and numbers are unique within one record definition; another definition of the same
    // table may use them again.
    if (record.FieldByName(field.name)) return Fail("Feld doppelt: " + field.name), false;
    if (record.FieldByNumber(field.number)) return Fail("Feldnummer doppelt: " + w[2]), false;
    // Set by a single such field in one record definition; Finish then demands one of all the
    // others.
    if (field.type == FieldType::AutoInc) table.autoIncrement = true;
    record.fields.push_back(std::move(field));
    return true;
  }

  bool IndexLine(TableDef& table, const std::vector<std::string>& w) {
    IndexDef index;
    if (w.size() < 4 || w.size() > 5 || (w[3] != "unique" && w[3] != "duplicates") ||
        (w.size() == 5 && w[4] != "later"))
      return Fail("index NAME SCHLÜSSELNUMMER unique|duplicates [later]"), false;
    index.name = w[1];
    index.table = table.name;
    if (!ValidName(index.name, 32)) return Fail("ungültiger Indexname"), false;
    // The upper bound is inclusive: 118 is accepted, 119 refused. Gaps between the numbers of a
    // table are allowed.
    if (!ParseInt(w[2], index.keyNumber) || index.keyNumber < 0 || index.keyNumber > 118)
      return Fail("ungültige Schlüsselnummer"), false;
    index.duplicates = w[3] == "duplicates";
    index.later = w.size() == 5;
    if (table.IndexByName(index.name)) return Fail("Index doppelt: " + index.name), false;
    if (table.Index(index.keyNumber)) return Fail("Schlüsselnummer doppelt: " + w[2]), false;
    table.indexes.push_back(std::move(index));
    return true;
  }

  // "segment OFFSET LENGTH TYPE" or "segment FIELD" (a field of the table's record definitions).
  bool SegmentLine(TableDef& table, const std::vector<std::string>& w) {
    // The segment is appended to the latest index, so the order of the lines is the order of the
    // parts in the key.
    if (table.indexes.empty()) return Fail("segment vor index"), false;
    IndexDef& index = table.indexes.back();
    Segment segment;
    if (w.size() == 2) {
      // The first record definition that has the field decides. A field of the same name at
      // another offset in a later definition is not looked at.
      const FieldDef* field = nullptr;
      for (const RecordDef& record : table.records)
        if ((field = record.FieldByName(w[1]))) break;
      if (!field) return Fail("unbekanntes Feld " + w[1]), false;
      segment = {field->offset, field->length, field->type};
    } else if (w.size() == 4) {
      if (!ParseInt(w[1], segment.offset) || !ParseInt(w[2], segment.length) || segment.offset < 0)
        return Fail("ungültige Zahl"), false;
      if (!ParseFieldType(w[3], segment.type)) return Fail("unbekannter Typ " + w[3]), false;
      if (!ValidLength(segment.type, segment.length))
        return Fail("Länge passt nicht zum Typ " + w[3]), false;
    } else {
      return Fail("segment OFFSET LÄNGE TYP | segment FELD"), false;
    }
    // Subtracting instead of adding offset and length avoids an overflow with large numbers. With
    // a record length of 20, offset 16 and length 4 just fit, offset 17 does not. The test for
    // records also refuses a segment written before the first "record" line.
    if (table.records.empty() || segment.offset > table.recordLength ||
        segment.length > table.recordLength - segment.offset)
      return Fail("Segment liegt außerhalb des Satzes"), false;
    index.segments.push_back(segment);
    // The sum of all segments so far: after 4 and 250 bytes it is 254, and a further segment of 2
    // bytes makes 256 and is refused.
    index.keyLength += segment.length;
    if (index.keyLength > 255) return Fail("Schlüssel länger als 255 Bytes"), false;
    return true;
  }

  // "relation NAME TABLE INDEX FIELD..." : the source fields' values are the key of the
  // target table's index.
  bool RelationLine(TableDef& table, const std::vector<std::string>& w) {
    if (w.size() < 5) return Fail("relation NAME TABELLE INDEX FELD..."), false;
    RelationDef relation;
    relation.name = w[1];
    relation.table = table.name;
    relation.targetTable = Upper(w[2]);
    relation.targetIndex = w[3];
    // For the target just the form of the names is checked, since the parser sees one table and
    // not the rest of the dictionary. The source fields below must exist in the records read so
    // far.
    if (!ValidName(relation.name, 32) || !ValidName(relation.targetTable, 11) ||
        !ValidName(relation.targetIndex, 32))
      return Fail("ungültiger Name in relation"), false;
    for (std::size_t i = 4; i < w.size(); ++i) {
      const FieldDef* field = nullptr;
      for (const RecordDef& record : table.records)
        if ((field = record.FieldByName(w[i]))) break;
      if (!field) return Fail("unbekanntes Feld " + w[i]), false;
      relation.sourceFields.push_back(w[i]);
    }
    for (const RelationDef& other : table.relations)
      if (other.name == relation.name) return Fail("Relation doppelt: " + relation.name), false;
    table.relations.push_back(std::move(relation));
    return true;
  }

  // Takes the table over and gives it back complete; on an error it is destroyed with the
  // parameter. These checks wait for the end because segments, marker fields and running numbers
  // stand on lines after the statements that need them.
  std::unique_ptr<TableDef> Finish(std::unique_ptr<TableDef> table) {
    for (const IndexDef& index : table->indexes)
      if (index.segments.empty()) return Fail("Index " + index.name + " ohne Segment");
    for (const RecordDef& record : table->records)
      if (!record.marker.empty() && !record.FieldByName(record.marker))
        return Fail("Kennungsfeld " + record.marker + " fehlt in Satzart " + record.name);
    // The running number must be the first field declared, and FieldLine has already made sure
    // that it lies at offset 0. So its place is the same in all record definitions of the table.
    if (table->autoIncrement) {
      for (const RecordDef& record : table->records)
        if (record.fields.empty() || record.fields.front().type != FieldType::AutoInc)
          return Fail("laufende Nummer fehlt in Satzart " + record.name);
    }
    // Sorting has to wait until the text is read, because SegmentLine relies on the latest index
    // being the last. Key numbers are unique, so the result does not depend on the order in the
    // file.
    std::sort(table->indexes.begin(), table->indexes.end(),
              [](const IndexDef& a, const IndexDef& b) { return a.keyNumber < b.keyNumber; });
    for (RecordDef& record : table->records) record.table = table->name;
    for (IndexDef& index : table->indexes) index.table = table->name;
    return table;
  }

  std::filesystem::path source_;
  // May be null when the caller wants no message.
  std::string* error_;
  int lineNo_ = 0;
  int tableLine_ = 0;  // the line of the "table" statement
};

}  // namespace

// Compares exactly, so "Text" is unknown; on false the type is left untouched.
bool ParseFieldType(std::string_view word, FieldType& type) {
  for (const TypeName& t : kTypeNames)
    if (word == t.name) {
      type = t.type;
      return true;
    }
  return false;
}

const char* FieldTypeName(FieldType type) {
  for (const TypeName& t : kTypeNames)
    if (t.type == type) return t.name;
  return "?";
}

// Gives the first match or nullptr. The pointer leads into the vector itself and holds as long as
// the vector is neither changed nor destroyed.
template <typename T, typename Match>
const T* FindIn(const std::vector<T>& items, Match match) {
  for (const T& item : items)
    if (match(item)) return &item;
  return nullptr;
}

// Unlike table names, the names here and in the lookups below are compared with their case.
const FieldDef* RecordDef::FieldByName(std::string_view name) const {
  return FindIn(fields, [&](const FieldDef& f) { return f.name == name; });
}

const FieldDef* RecordDef::FieldByNumber(int number) const {
  return FindIn(fields, [&](const FieldDef& f) { return f.number == number; });
}

const RecordDef* TableDef::Record(std::string_view name) const {
  return FindIn(records, [&](const RecordDef& r) { return r.name == name; });
}

const IndexDef* TableDef::Index(int keyNumber) const {
  return FindIn(indexes, [&](const IndexDef& i) { return i.keyNumber == keyNumber; });
}

const IndexDef* TableDef::IndexByName(std::string_view name) const {
  return FindIn(indexes, [&](const IndexDef& i) { return i.name == name; });
}

// Picks the definition whose kind equals the record's first bytes. The first match in file order
// wins: with "A" declared before "AB", a record starting "AB" gets "A". Without a match the first
// definition applies, which exists because Parse refuses a table without records. The caller's
// buffer must hold at least as many bytes as the longest kind.
const RecordDef& TableDef::RecordFor(const unsigned char* record) const {
  for (const RecordDef& def : records)
    if (!def.kind.empty() &&
        std::equal(def.kind.begin(), def.kind.end(), record,
                   [](char a, unsigned char b) { return static_cast<unsigned char>(a) == b; }))
      return def;
  return records.front();
}

namespace {

// The texts of the folder's "*.table" files in file-name order; false (and the error) when the
// folder or a file can not be read.
bool TableFiles(const std::filesystem::path& folder,
                std::vector<std::pair<std::filesystem::path, std::string>>* files,
                std::string* error) {
  // If the folder can not be opened, the iterator is at its end at once and the loop does not run;
  // the error code tells this from an empty folder, which is no error.
  std::error_code ec;
  std::vector<std::filesystem::path> paths;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".table")
      paths.push_back(entry.path());
  if (ec) {
    if (error) *error = "Datenlexikon nicht lesbar: " + folder.string();
    return false;
  }
  // A directory is listed in no fixed order; sorting makes ordinals and the choice among equal
  // names the same on each run.
  std::sort(paths.begin(), paths.end());
  for (const auto& file : paths) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Catches a file that could not be opened. An empty file passes here and is refused by the
    // parser for its missing "table" line.
    if (!in && !in.eof()) {
      if (error) *error = "nicht lesbar: " + file.string();
      return false;
    }
    files->emplace_back(file, text.str());
  }
  return true;
}

std::unique_ptr<Dictionary> Parsed(
    const std::vector<std::pair<std::filesystem::path, std::string>>& files, std::string* error) {
  // All or nothing: one bad file discards the tables already added.
  auto dictionary = std::make_unique<Dictionary>();
  for (const auto& [file, text] : files)
    if (!dictionary->Add(text, file, error)) return nullptr;
  return dictionary;
}

}  // namespace

// Builds a new dictionary on each call, owned by the caller; Shared is the variant that reuses
// one.
std::unique_ptr<Dictionary> Dictionary::Load(const std::filesystem::path& folder,
                                             std::string* error) {
  std::vector<std::pair<std::filesystem::path, std::string>> files;
  if (!TableFiles(folder, &files, error)) return nullptr;
  return Parsed(files, error);
}

std::shared_ptr<const Dictionary> Dictionary::Shared(const std::filesystem::path& folder,
                                                     std::string* error) {
  // The texts a dictionary was made from are kept beside it, to tell whether the files have
  // changed since.
  struct Gelesen {
    std::vector<std::pair<std::filesystem::path, std::string>> files;
    std::shared_ptr<const Dictionary> dictionary;
  };
  static std::mutex mutex;
  static std::map<std::filesystem::path, Gelesen> gelesen;
  std::vector<std::pair<std::filesystem::path, std::string>> files;
  // The files are read on each call, before the lock is taken, so a changed file is noticed
  // without a restart. What a call with unchanged files saves is the parsing.
  if (!TableFiles(folder, &files, error)) return nullptr;
  // Held while parsing too, so that threads asking for the same folder at once do not both build a
  // dictionary.
  std::lock_guard<std::mutex> lock(mutex);
  // The key is the path as written: two spellings of one folder get an entry each.
  auto found = gelesen.find(folder);
  if (found != gelesen.end() && found->second.files == files) return found->second.dictionary;
  std::shared_ptr<const Dictionary> dictionary = Parsed(files, error);
  // After an error the earlier entry stays, and is handed out again once the files match its
  // texts.
  if (!dictionary) return nullptr;
  // Replaces an outdated entry. Callers that still hold the earlier dictionary keep it alive
  // through their shared_ptr.
  gelesen[folder] = Gelesen{std::move(files), dictionary};
  return dictionary;
}

// Parses first and changes the dictionary last, so a failed call leaves it as it was.
bool Dictionary::Add(const std::string& text, const std::filesystem::path& source,
                     std::string* error) {
  Parser parser(source, error);
  std::unique_ptr<TableDef> table = parser.Parse(text);
  if (!table) return false;
  if (byName_.count(table->name)) {
    if (error)
      *error = source.filename().string() + ":" + std::to_string(parser.TableLine()) +
               ": Tabelle doppelt: " + table->name;
    return false;
  }
  // The ordinal is the table's position in tables_, counted from 0.
  table->ordinal = static_cast<int>(tables_.size());
  // Must come before the move, which empties the pointer. The definition itself stays at its
  // address when tables_ grows, so the pointers in byName_ and last_ remain valid.
  byName_[table->name] = table.get();
  tables_.push_back(std::move(table));
  return true;
}

// Finds a table whatever the case of the name: "ttext" and "TTEXT" give the same one.
const TableDef* Dictionary::Table(std::string_view name) const {
  // Callers name the same table many times in a row (a scan): the last one is compared first.
  if (const TableDef* last = last_.load(std::memory_order_relaxed))
    if (last->name.size() == name.size() && Upper(name) == last->name) return last;
  auto it = byName_.find(Upper(name));
  if (it == byName_.end()) return nullptr;
  // Just a hint, so relaxed order will do: a value another thread has replaced costs no more than
  // the map lookup, because the name is compared before it is used. A name that is not found
  // leaves it alone.
  last_.store(it->second, std::memory_order_relaxed);
  return it->second;
}

// Searches the tables in the order they were added and gives the first match, since record names
// are checked for duplicates within one table alone. Index and Relation below work the same way.
const RecordDef* Dictionary::Record(std::string_view name) const {
  for (const auto& table : tables_)
    if (const RecordDef* record = table->Record(name)) return record;
  return nullptr;
}

const IndexDef* Dictionary::Index(std::string_view name) const {
  for (const auto& table : tables_)
    if (const IndexDef* index = table->IndexByName(name)) return index;
  return nullptr;
}

const RelationDef* Dictionary::Relation(std::string_view name) const {
  for (const auto& table : tables_)
    for (const RelationDef& relation : table->relations)
      if (relation.name == name) return &relation;
  return nullptr;
}

}  // namespace isam
