/*
 * Turns table records into tab-separated list rows. Call-back objects declare a start key and
 * condition terms, CKVI_DBList::KVI_DbInit binds them and runs their declarations, and
 * VisitRecords then scans the index in one database snapshot, filters, looks up joined records and
 * hands out record and row. ReadRows, KVI_DBStart and the free KVI_FillListBox differ only in what
 * they do with those rows. KVI_DbInit has to come before reading for declared keys and conditions
 * to apply, and VisitRecords leaves its outcome in status_.
 */
#include "officecore3/list_source.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "isamdb/dictionary.h"
#include "isamdb/engine.h"
#include "isamdb/field.h"
#include "officecore3/session.h"
#include "officecore3/texts.h"

namespace {

// Blanks and NUL bytes compare alike: a field or value is filled with either.
std::string Comparable(const char* bytes, std::size_t available, std::size_t length) {
  // The result has exactly `length` characters: AB at length 4 becomes AB and two blanks, and a
  // longer text is cut.
  std::string text(length, ' ');
  for (std::size_t i = 0; i < length && i < available; ++i)
    if (bytes[i] != '\0') text[i] = bytes[i];
  return text;
}

// `length` bytes of `value`, zero bytes behind what it holds.
std::string Padded(const std::string& value, std::size_t length) {
  // Gives the number and date readers a full field's width even when the declared value is
  // shorter, so they do not read past its end.
  std::string bytes(length, '\0');
  std::memcpy(bytes.data(), value.data(), std::min(length, value.size()));
  return bytes;
}

const isam::Dictionary* DictionaryOf(CKVI_IsamKavi* database) {
  // A null or closed database gives null, which callers take as nothing known.
  return database && database->IsOpen() ? &database->Engine().Dict() : nullptr;
}

// The record definition of a table by name (the table's first one for an empty name).
const isam::RecordDef* RecordOf(const isam::TableDef* table, const std::string& name) {
  if (!table || table->records.empty()) return nullptr;
  return name.empty() ? &table->records.front() : table->Record(name);
}

const isam::FieldDef* FieldOfTable(const isam::TableDef& table, const std::string& name) {
  // A relation's source field may lie in another record definition than the one listed, so the
  // table's definitions are searched in order and the first hit is used.
  for (const isam::RecordDef& record : table.records)
    if (const isam::FieldDef* field = record.FieldByName(name)) return field;
  return nullptr;
}

// Returns -1, 0 or 1 for the record's field below, equal to or above the value. Numbers and dates
// are compared by their meaning only when the whole field takes part; a shorter length falls
// through to a text comparison of the leading bytes.
int Order(const isam::FieldDef& field, std::size_t length, const unsigned char* record,
          const std::string& value) {
  const bool whole = length == static_cast<std::size_t>(field.length);
  if (whole && isam::IsIntegerType(field.type)) {
    std::string bytes = Padded(value, length);
    int64_t a = isam::GetInteger(record, field.offset, field.length, field.type);
    int64_t b = isam::GetInteger(reinterpret_cast<const unsigned char*>(bytes.data()), 0,
                                 field.length, field.type);
    return a < b ? -1 : a > b ? 1 : 0;
  }
  if (whole && field.type == isam::FieldType::Double) {
    std::string bytes = Padded(value, length);
    double a = isam::GetDouble(record, field.offset);
    double b = isam::GetDouble(reinterpret_cast<const unsigned char*>(bytes.data()), 0);
    return a < b ? -1 : a > b ? 1 : 0;
  }
  if (whole && field.type == isam::FieldType::Date) {
    // Year (bytes 2 and 3), month, day.
    std::string bytes = Padded(value, length);
    auto sortable = [](const unsigned char* d) {
      // Puts the year in front so that plain integer order is date order: 05.03.2025 becomes
      // 20250305.
      return (static_cast<int>(d[2]) | static_cast<int>(d[3]) << 8) * 10000 + d[1] * 100 + d[0];
    };
    int a = sortable(record + field.offset);
    int b = sortable(reinterpret_cast<const unsigned char*>(bytes.data()));
    return a < b ? -1 : a > b ? 1 : 0;
  }
  // Both sides are brought to the compared length first, so ABCD and ABC are equal at length 3.
  std::string f =
      Comparable(reinterpret_cast<const char*>(record) + field.offset, field.length, length);
  std::string v = Comparable(value.data(), value.size(), length);
  int order = f.compare(v);  // bytewise on unsigned characters
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// A key or condition text as the call-back objects receive it: `length` bytes (the text's own
// length when 0 or less; cut at the first NUL unless `raw`), zero bytes up to at least
// `minimum`, and a closing NUL.
std::vector<char> CallbackText(const char* text, int length, bool raw, std::size_t minimum) {
  std::size_t n = 0;
  if (text) {
    n = length > 0 ? static_cast<std::size_t>(length) : std::strlen(text);
    // A raw text keeps NUL bytes within the given length, as binary keys need; otherwise the first
    // NUL ends it.
    if (!raw) n = strnlen(text, n);
  }
  std::vector<char> copy(std::max(n, minimum) + 1, '\0');
  if (n) std::memcpy(copy.data(), text, n);
  return copy;
}

}  // namespace

namespace kvi {

// The text of one field as a list column shows it. `record` must reach to the field's end, since
// no length is passed; KVI_GetFieldInfo and KVI_UebSeqString check that before calling.
std::string RowFieldText(const isam::FieldDef& field, const unsigned char* record) {
  const unsigned char* bytes = record + field.offset;
  switch (field.type) {
    case isam::FieldType::Text: {
      // A field filled to its last byte has no NUL, so the search is limited to the field's
      // length.
      std::string text(reinterpret_cast<const char*>(bytes),
                       strnlen(reinterpret_cast<const char*>(bytes), field.length));
      while (!text.empty() && text.back() == ' ') text.pop_back();
      return text;
    }
    case isam::FieldType::Bytes:
      return std::string(reinterpret_cast<const char*>(bytes),
                         strnlen(reinterpret_cast<const char*>(bytes), field.length));
    case isam::FieldType::Int:
    case isam::FieldType::UInt:
    case isam::FieldType::AutoInc:
      return std::to_string(isam::GetInteger(record, field.offset, field.length, field.type));
    case isam::FieldType::Day:
    case isam::FieldType::Date: {
      int day = 0, month = 0, year = 0;
      bool known = false;
      if (field.type == isam::FieldType::Day) {
        known = isam::DayToDate(
            static_cast<unsigned>(isam::GetInteger(record, field.offset, 2, field.type)), day,
            month, year);
      } else {
        day = bytes[0];
        month = bytes[1];
        year = bytes[2] | bytes[3] << 8;
        known = day || month || year;
      }
      // An unknown date takes ten blanks, the width of 05.03.2025.
      if (!known) return std::string(10, ' ');
      char text[16];
      // The remainders hold the parts to two, two and four digits, so even damaged bytes fit the
      // buffer.
      std::snprintf(text, sizeof text, "%02d.%02d.%04d", day % 100, month % 100, year % 10000);
      return text;
    }
    case isam::FieldType::Time: {
      char text[8];
      // The hour is in byte 3 and the minute in byte 2: bytes 0, 0, 30, 14 give 14:30.
      std::snprintf(text, sizeof text, "%02d:%02d", bytes[3] % 100, bytes[2] % 100);
      return text;
    }
    case isam::FieldType::Double:
      return kvi::DoubleText(isam::GetDouble(record, field.offset), 0, 2);
  }
  return "";
}

// Builds the buffer a scan starts from, one byte longer than the key and zero filled. When the
// index begins at the record's start, the record kind is put in front unless the key has it or
// already fills the key length: with kind 10 and length 8, ABC becomes 10ABC and 10ABC stays.
// Longer keys are cut.
std::vector<unsigned char> PositionKey(const isam::RecordDef* record, int keyLength,
                                       bool indexAtRecordStart, const std::string& key) {
  std::vector<unsigned char> out(static_cast<std::size_t>(std::max(keyLength, 0)) + 1, 0);
  std::string bytes = key;
  if (record && !record->kind.empty() && indexAtRecordStart &&
      static_cast<int>(bytes.size()) < keyLength &&
      bytes.compare(0, record->kind.size(), record->kind) != 0)
    bytes = record->kind + bytes;
  std::memcpy(
      out.data(), bytes.data(),
      std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(std::max(keyLength, 0))));
  return out;
}

}  // namespace kvi

// Releases the text of KVI_GetFieldInfo or the rows of KVI_DBStart, which both come from malloc.
// The caller's pointer is cleared, so a repeated call frees null, which does nothing.
extern "C" void KVI_FreeMemory(char** memory) {
  if (!memory) return;
  std::free(*memory);
  *memory = nullptr;
}

// The database is replaced in any case, but an empty name leaves the earlier one standing.
// KVI_FillListBox relies on this when it binds the record object without an index name.
void CKVI_TUebSeq::Bind(CKVI_IsamKavi* database, const std::string& table,
                        const std::string& recordDefinition, const std::string& index) {
  database_ = database;
  if (!table.empty()) table_ = table;
  if (!recordDefinition.empty()) recordDefinition_ = recordDefinition;
  if (!index.empty()) indexName_ = index;
}

// Null when no open database is bound or the table, record definition or field is unknown. The
// dictionary is asked anew on each call, so a later Bind takes effect at once.
const isam::FieldDef* CKVI_TUebSeq::BoundField(const std::string& name) const {
  const isam::Dictionary* dictionary = DictionaryOf(database_);
  if (!dictionary) return nullptr;
  const isam::RecordDef* record = RecordOf(dictionary->Table(table_), recordDefinition_);
  return record ? record->FieldByName(name) : nullptr;
}

// Part 0 clears the start key and part 1 sets it from exactly `length` bytes, NULs included. Other
// parts, a null key or a negative length change nothing, and the answer is 0 in each case.
int CKVI_TUebSeq::KVI_UebIDX(short part, short, const char* key, short, short length, const char*,
                             short) {
  if (part == 0) {
    hasStartKey_ = false;
    startKey_.clear();
  } else if (part == 1 && key && length >= 0) {
    hasStartKey_ = true;
    startKey_.assign(key, static_cast<std::size_t>(length));
  }
  return 0;
}

// Returns 0 while the index can not be resolved, so Bind has to come first for a useful length.
int CKVI_TUebSeq::KVI_GetIndexLength() const {
  const isam::Dictionary* dictionary = DictionaryOf(database_);
  const isam::TableDef* table = dictionary ? dictionary->Table(table_) : nullptr;
  const isam::IndexDef* index = table ? table->IndexByName(indexName_) : nullptr;
  return index ? index->keyLength : 0;
}

// Adds one term to the list that MeetsConditions later evaluates in this order. The object must be
// bound by then, because the field's type decides how the value is copied.
int CKVI_TUebSeq::KVI_UebBED(short kind, const char* field, int, short length, short comparison,
                             const char* value, int, short link) {
  Term term{kind, field ? field : "", length, comparison, "", link};
  if (value) {
    const isam::FieldDef* def = BoundField(term.field);
    // The length is the one given, else the field's, else the text's own. For a four-byte integer
    // field the value 5 is stored as its four bytes; ending it at the first NUL would keep only
    // one of them.
    std::size_t n = length > 0 ? static_cast<std::size_t>(length)
                    : def      ? static_cast<std::size_t>(def->length)
                               : std::strlen(value);
    // A value on a field that is not a text is raw bytes of the compared length; a text ends
    // at its NUL.
    if (!def || def->type == isam::FieldType::Text) n = strnlen(value, n);
    term.value.assign(value, n);
  }
  terms_.push_back(std::move(term));
  return 0;
}

// The text is allocated for the caller, who returns it with KVI_FreeMemory. On failure `value`
// holds null. The bytes come from the record currently held, which must be long enough to contain
// the field.
int CKVI_TUebSeq::KVI_GetFieldInfo(const char* fieldName, char** value, void*) {
  if (!value) return ISAM_INVALID_OPERATION;
  *value = nullptr;
  const isam::FieldDef* field = fieldName ? BoundField(fieldName) : nullptr;
  if (!field || record_.size() < static_cast<std::size_t>(field->offset + field->length))
    return ISAM_UNKNOWN_NAME;
  std::string text =
      kvi::RowFieldText(*field, reinterpret_cast<const unsigned char*>(record_.data()));
  *value = static_cast<char*>(std::malloc(text.size() + 1));
  if (!*value) return ISAM_INVALID_OPERATION;
  std::memcpy(*value, text.c_str(), text.size() + 1);
  return ISAM_OK;
}

// Drops the terms and the start key but keeps the binding and the held record, so the object can
// declare afresh for the next filling.
void CKVI_TUebSeq::ForgetDeclarations() {
  terms_.clear();
  hasStartKey_ = false;
  startKey_.clear();
}

// The key is taken as text up to its first NUL. A null or empty one only clears the start key, and
// the scan then begins at the first record.
void TBtrDefaultIndex::KVI_UebSEQINDEX(char* key) {
  KVI_UebIDX(0, 0, nullptr, 0, -1, nullptr, 0);
  if (key && *key) KVI_UebIDX(1, 0, key, 0, static_cast<short>(std::strlen(key)), nullptr, -1);
}

// Names are copied into strings of the list, so the caller's texts need not outlive the
// constructor. The call-back objects are taken over by pointer and deleted by the destructor
// unless ReleaseObjects is called.
CKVI_DBList::CKVI_DBList(HWND page, const _INITDBLIST* init, HINSTANCE)
    : TWindow(TWindow::FromHandle(page)),
      database_(init ? init->database : nullptr),
      indexObject_(init ? init->indexObject : nullptr),
      conditions_{init ? init->condition1 : nullptr, init ? init->condition2 : nullptr} {
  if (!init) return;
  auto text = [](const char* name) { return std::string(name ? name : ""); };
  table_ = text(init->table);
  recordDefinition_ = text(init->recordDefinition);
  index_ = text(init->index);
  dataPath_ = text(init->dataPath);
  flag_ = init->flag;
  value_ = init->value;
  for (int i = 0; init->fields && i < init->fieldCount; ++i)
    fields_.push_back(text(init->fields[i].name));
  for (int i = 0; init->joins && i < init->joinCount; ++i)
    joins_.push_back({text(init->joins[i].table), text(init->joins[i].recordDefinition),
                      text(init->joins[i].dataPath), text(init->joins[i].relation)});
  // The same object given twice is kept once; otherwise its terms would be checked twice and the
  // destructor would delete it twice.
  if (conditions_[1] == conditions_[0]) conditions_[1] = nullptr;
}

CKVI_DBList::~CKVI_DBList() {
  // A condition object that is also the index object is left to the last delete, so it is freed
  // only once.
  for (CKVI_TUebSeq* object : conditions_)
    if (object != indexObject_) delete object;
  delete indexObject_;
}

// Resets, binds and then calls the objects, in that order: the key length and the field types that
// the declarations depend on are known only after Bind. No record is read here.
int CKVI_DBList::KVI_DbInit(const char* key, int keyLength, const char* condition,
                            int conditionLength, void*, int, void*, int) {
  if (indexObject_) {
    indexObject_->ForgetDeclarations();
    indexObject_->Bind(database_, table_, recordDefinition_, index_);
    // Room for a key of the index's full length, whatever the caller passed.
    std::vector<char> copy = CallbackText(
        key, keyLength, true, static_cast<std::size_t>(indexObject_->KVI_GetIndexLength()));
    indexObject_->KVI_UebSEQINDEX(key ? copy.data() : nullptr);
  }
  for (CKVI_TUebSeq* object : conditions_) {
    if (!object) continue;
    object->ForgetDeclarations();
    object->Bind(database_, table_, recordDefinition_, index_);
    // With flag 1 the condition is passed as raw bytes, so a binary key with NULs arrives whole;
    // otherwise it ends at its first NUL. The call-back gets a valid text even for a null
    // condition.
    std::vector<char> copy = CallbackText(condition, conditionLength, flag_ == 1, 0);
    object->KVI_UebSEQBEDI(copy.data());
  }
  return 0;
}

std::vector<std::string> CKVI_DBList::ReadRows() {
  std::vector<std::string> rows;
  VisitRecords([&rows](const std::vector<unsigned char>&, std::string row) {
    rows.push_back(std::move(row));
    return true;
  });
  return rows;
}

// Calls `visit` for the accepted records in index order until it returns false. Callers learn of a
// failure only through status_, as rows read before it have already been handed out.
void CKVI_DBList::VisitRecords(
    const std::function<bool(const std::vector<unsigned char>& record, std::string row)>& visit) {
  const isam::Dictionary* dictionary = DictionaryOf(database_);
  const isam::TableDef* table = dictionary ? dictionary->Table(table_) : nullptr;
  const isam::RecordDef* definition = RecordOf(table, recordDefinition_);
  const isam::IndexDef* index = !table           ? nullptr
                                : index_.empty() ? table->FirstIndex()
                                                 : table->IndexByName(index_);
  if (!definition || !index) {
    status_ = ISAM_UNKNOWN_NAME;
    return;
  }

  // Where each column comes from: the record (-1), a joined record, or nowhere.
  struct Column {
    int source = -2;
    const isam::FieldDef* field = nullptr;
  };
  struct Joined {
    const isam::RelationDef* relation = nullptr;
    const isam::TableDef* table = nullptr;
    const isam::RecordDef* definition = nullptr;
    const isam::IndexDef* index = nullptr;
    std::vector<unsigned char> record;
    bool found = false;
  };
  std::vector<Joined> joined(joins_.size());
  for (std::size_t j = 0; j < joins_.size(); ++j) {
    Joined& t = joined[j];
    t.relation = dictionary->Relation(joins_[j].relation);
    t.table = dictionary->Table(joins_[j].table);
    t.definition = RecordOf(t.table, joins_[j].recordDefinition);
    // A join whose relation does not lead to the joined table gets no index. Its lookups are
    // skipped and its columns stay empty.
    if (t.relation && t.table && t.relation->targetTable == t.table->name)
      t.index = t.table->IndexByName(t.relation->targetIndex);
  }
  std::vector<Column> columns(fields_.size());
  for (std::size_t c = 0; c < fields_.size(); ++c) {
    // The listed record's own field comes before one of the same name in a join, and among joins
    // the first wins. A name found nowhere keeps source -2 and gives an empty column.
    if ((columns[c].field = definition->FieldByName(fields_[c]))) {
      columns[c].source = -1;
      continue;
    }
    for (std::size_t j = 0; j < joined.size(); ++j)
      if (joined[j].definition &&
          (columns[c].field = joined[j].definition->FieldByName(fields_[c]))) {
        columns[c].source = static_cast<int>(j);
        break;
      }
  }

  // The filling reads one state of the database, and each row costs one step of the scan; the
  // snapshot ends with the filling, so another workstation's commit waits no longer than that.
  CKVI_IsamKavi::ReadSnapshot snapshot(database_);
  if (snapshot.Status() != ISAM_OK) {
    status_ = snapshot.Status();
    return;
  }
  CKVI_ClassBase record(database_, table_.c_str(), definition->name.c_str(),
                        dataPath_.empty() ? nullptr : dataPath_.c_str());
  bool fromKey = indexObject_ && indexObject_->HasStartKey();
  // Without a declared start key the buffer may still carry the record kind, while the operation
  // chosen below is then a get first.
  std::vector<unsigned char> key = kvi::PositionKey(
      definition, index->keyLength, !index->segments.empty() && index->segments.front().offset == 0,
      fromKey ? indexObject_->StartKey() : std::string());
  int status = record.DoRecord(key.data(), index->name.c_str(),
                               fromKey ? ISAM_GET_GREATER_OR_EQUAL : ISAM_GET_FIRST);
  // The reads refill the same record buffer, so this pointer is taken once and shows the current
  // record in each pass.
  const auto* bytes = reinterpret_cast<const unsigned char*>(record.Record());
  for (; status == ISAM_OK;
       status = record.DoRecord(key.data(), index->name.c_str(), ISAM_GET_NEXT)) {
    // Conditions are tested before the joins, so a refused record costs no joined reads.
    if (!Accepts(conditions_[0], bytes) || !Accepts(conditions_[1], bytes)) continue;
    // The joined records of this row, each found by the values of its relation's fields in
    // the record or in a record joined before it.
    for (std::size_t j = 0; j < joined.size(); ++j) {
      Joined& t = joined[j];
      t.found = false;
      if (!t.index) continue;
      const unsigned char* from = nullptr;
      const isam::TableDef* fromTable = nullptr;
      if (t.relation->table == table->name) {
        from = bytes;
        fromTable = table;
      } else {
        // Only joins before this one are looked at, so a chain must be listed in order: the join
        // that supplies the source fields comes first. If that one found nothing, this one finds
        // nothing either.
        for (std::size_t k = 0; k < j; ++k)
          if (joined[k].found && joined[k].table->name == t.relation->table) {
            from = joined[k].record.data();
            fromTable = joined[k].table;
          }
      }
      if (!from) continue;
      std::vector<unsigned char> joinKey(static_cast<std::size_t>(t.index->keyLength) + 1, 0);
      std::size_t at = 0;
      for (const std::string& name : t.relation->sourceFields) {
        const isam::FieldDef* field = FieldOfTable(*fromTable, name);
        if (!field) break;
        // The source fields are packed one behind the other and cut at the key's length: two
        // four-byte fields fill a six-byte key with four bytes and two.
        std::size_t n =
            std::min<std::size_t>(field->length, static_cast<std::size_t>(t.index->keyLength) - at);
        std::memcpy(joinKey.data() + at, from + field->offset, n);
        at += n;
      }
      t.record.assign(static_cast<std::size_t>(t.table->recordLength) + 1, 0);
      int length = t.table->recordLength;
      isam::Position position;
      const std::string& path = joins_[j].dataPath;
      // A missing joined record does not drop the row; its columns merely stay empty.
      t.found = database_->Engine().Operate(ISAM_GET_EQUAL, path.c_str(), t.table->name.c_str(),
                                            t.record.data(), &length, joinKey.data(),
                                            t.index->keyNumber, &position) == ISAM_OK;
    }
    std::string row;
    for (std::size_t c = 0; c < columns.size(); ++c) {
      // The tab is written even beside an empty column, so a column keeps its place, which
      // FindStringInBox counts on.
      if (c > 0) row += '\t';
      const Column& column = columns[c];
      if (column.source == -1) {
        row += kvi::RowFieldText(*column.field, bytes);
      } else if (column.source >= 0 && joined[column.source].found) {
        row += kvi::RowFieldText(*column.field, joined[column.source].record.data());
      }
    }
    // The visitor gets a copy cut to the record's length, because the next read overwrites the
    // buffer.
    const std::vector<unsigned char> current(bytes, bytes + table->recordLength);
    if (!visit(current, std::move(row))) {
      // A visitor that has enough ends the scan like the end of the table, so status_ becomes
      // ISAM_OK below.
      status = ISAM_END_OF_FILE;
      break;
    }
  }
  status_ = status == ISAM_END_OF_FILE ? ISAM_OK : status;
}

// Returns the rows as one allocated text with bars between them; KVI_FreeMemory releases it. With
// no rows or a failed scan, count stays 0 and the pointer null.
int CKVI_DBList::KVI_DBStart(_DBLISTGETDATA* data) {
  if (!data) return ISAM_INVALID_OPERATION;
  data->count = 0;
  data->rows = nullptr;
  std::string text;
  int count = 0;
  VisitRecords([&](const std::vector<unsigned char>&, std::string row) {
    // A bar inside a row would look like a row's end, so it becomes a blank: rows a and c|d give
    // a|c d.
    std::replace(row.begin(), row.end(), '|', ' ');
    text += (count++ ? "|" : "") + row;
    return true;
  });
  if (status_ != ISAM_OK || count == 0) return status_;
  data->rows = static_cast<char*>(std::malloc(text.size() + 1));
  if (!data->rows) return ISAM_IO_ERROR;
  std::memcpy(data->rows, text.c_str(), text.size() + 1);
  data->count = count;
  return ISAM_OK;
}

// Gives the call-back objects back to the caller. Without this call, destroying the list would
// delete them.
void CKVI_DBList::ReleaseObjects() {
  indexObject_ = nullptr;
  conditions_[0] = conditions_[1] = nullptr;
}

// Writes the named fields of the held record, separated by tabs, and returns the length without
// the NUL. Values AB and 12 give five characters; with size 4 the text is cut to AB and the tab,
// and 3 is returned.
int CKVI_TUebSeq::KVI_UebSeqString(char* text, int size, const char* fields) {
  if (!text || size <= 0) return 0;
  std::string row;
  const std::string list = fields ? fields : fieldList_;
  std::size_t start = 0;
  // The bound includes the list's end, so an empty list or a closing comma yields one more, empty
  // name. Names that do not resolve give empty columns and keep the later ones in place.
  for (bool first = true; start <= list.size(); first = false) {
    std::size_t comma = list.find(',', start);
    if (comma == std::string::npos) comma = list.size();
    const std::string name = list.substr(start, comma - start);
    start = comma + 1;
    if (!first) row += '\t';
    const isam::FieldDef* field = BoundField(name);
    if (field && record_.size() >= static_cast<std::size_t>(field->offset + field->length))
      row += kvi::RowFieldText(*field, reinterpret_cast<const unsigned char*>(record_.data()));
  }
  const std::size_t n = std::min(row.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(text, row.data(), n);
  text[n] = '\0';
  return static_cast<int>(n);
}

// Declares one term of kind 5, which Holds accepts for any record, so a list with this object is
// not filtered.
void TBtrDefaultBedi::KVI_UebSEQBEDI(char*) {
  KVI_UebBED(5, "", 0, 0, 0, "", 0, 0);
}

// Finds and selects the first entry whose column `field`, counted from 0, equals `text` exactly;
// for field 1 the entry 7, tab, offen matches offen. Returns its index, or -1 with the selection
// unchanged.
int FindStringInBox(HWND window, int control, int field, const char* text) {
  TWindow* owner = window ? TWindow::FromHandle(window) : nullptr;
  auto* box = owner ? dynamic_cast<TListBox*>(owner->ChildWithId(control)) : nullptr;
  if (!box || !text || field < 0) return -1;
  for (int i = 0; i < box->GetCount(); ++i) {
    const std::string& entry = box->Items()[static_cast<std::size_t>(i)];
    std::size_t start = 0;
    for (int f = 0; f < field && start != std::string::npos; ++f) {
      start = entry.find('\t', start);
      if (start != std::string::npos) ++start;
    }
    // An entry with too few columns can not match, not even an empty text.
    if (start == std::string::npos) continue;
    if (entry.substr(start, entry.find('\t', start) - start) == text) {
      box->SetSelIndex(i);
      return i;
    }
  }
  return -1;
}

// Fills a list box, or feeds a callback, through a temporary CKVI_DBList. The table comes from the
// record object, or from the index object when that one names none. Returns the number of lines
// delivered, without `firstEntry`.
int KVI_FillListBox(HWND window, int control, const char* firstEntry, bool, bool, const char*,
                    const char* key, const char* conditionKey, CKVI_TUebSeq* condition,
                    CKVI_TUebSeq* index, CKVI_TUebSeq* record, int maxLines,
                    KVI_FILLCALLBACK callback, void** context, int, bool, int) {
  if (!record) return 0;
  CKVI_IsamKavi* database = record->BoundDatabase()           ? record->BoundDatabase()
                            : index && index->BoundDatabase() ? index->BoundDatabase()
                                                              : kvi::DatabaseOr(nullptr);
  const std::string table = record->Table().empty() && index ? index->Table() : record->Table();
  const std::string definition = record->RecordDefinition();
  const std::string indexName = index ? index->IndexName() : std::string();
  _INITDBLIST init{};
  init.database = database;
  init.table = table.c_str();
  init.recordDefinition = definition.c_str();
  init.index = indexName.c_str();
  init.indexObject = index;
  init.condition1 = condition;
  init.flag = 1;  // the condition text is the key's bytes
  CKVI_DBList list(nullptr, &init);
  int length = 0;
  if (index) {
    // Bound ahead of KVI_DbInit because the index's key length has to be passed to it as the
    // length of key and condition.
    index->Bind(database, table, definition, indexName);
    length = index->KVI_GetIndexLength();
  }
  // Without a condition text of its own, the condition object receives the start key.
  list.KVI_DbInit(key, length, conditionKey ? conditionKey : key, length, nullptr, 0, nullptr, 0);
  record->Bind(database, table, definition, "");

  TWindow* owner = window ? TWindow::FromHandle(window) : nullptr;
  auto* box =
      owner ? dynamic_cast<TListBox*>(control ? owner->ChildWithId(control) : owner) : nullptr;
  // The heading entry goes into a list box only, not to a callback.
  if (box && !callback && firstEntry) box->AddString(firstEntry);
  int lines = 0;
  list.VisitRecords([&](const std::vector<unsigned char>& bytes, std::string) {
    record->Record().assign(bytes.begin(), bytes.end());
    char line[kKVI_ZeilenText] = {};
    record->KVI_UebSEQSTRING(line);
    // An empty line is the record object's way to leave a record out: it is neither delivered nor
    // counted, and the scan goes on.
    if (line[0] == '\0') return true;
    if (callback)
      callback(window, 0, context, line, 0, 0, 0, 0, 0, record);
    else if (box)
      box->AddString(line);
    ++lines;
    // A negative limit means no limit; a limit of 3 ends the scan with the third delivered line.
    return maxLines < 0 || lines < maxLines;
  });
  // The objects belong to the caller, so the list must let go of them before it is destroyed on
  // return.
  list.ReleaseObjects();
  return lines;
}

bool CKVI_DBList::Accepts(const CKVI_TUebSeq* conditions, const unsigned char* record) const {
  return kvi::MeetsConditions(database_, table_, recordDefinition_, conditions, record);
}

namespace {

// Decides one term. Kind 5 holds for any record, kind 1 tests the record definition's kind field
// and kind 2 a field by name. Other kinds, unknown fields and unknown comparison codes do not
// hold, so they refuse the record unless another term of their OR group holds.
bool Holds(CKVI_IsamKavi* database, const std::string& table, const std::string& recordDefinition,
           const CKVI_TUebSeq::Term& term, const unsigned char* record) {
  if (term.kind == 5) return true;
  if (term.kind != 1 && term.kind != 2) return false;
  const isam::Dictionary* dictionary = DictionaryOf(database);
  const isam::RecordDef* definition =
      dictionary ? RecordOf(dictionary->Table(table), recordDefinition) : nullptr;
  const isam::FieldDef* field = definition ? definition->FieldByName(term.field) : nullptr;
  if (!field) return false;
  std::string value = term.value;
  if (term.kind == 1) {
    // The record definition's kind field, against its kind text when the term gives none.
    if (definition->marker != term.field) return false;
    if (value.empty()) value = definition->kind;
  }
  // A negative length compares the whole field, and one beyond the field is cut to it.
  std::size_t length =
      term.length < 0 ? field->length : std::min<std::size_t>(term.length, field->length);
  int order = Order(*field, length, record, value);
  switch (term.comparison) {
    case 1:
      return order == 0;
    case 2:
      return order > 0;
    case 3:
      return order < 0;
    case 4:
      return order != 0;
    case 5:
      return order >= 0;
    case 6:
      return order <= 0;
    default:
      return false;
  }
}

}  // namespace

namespace kvi {

// The terms in the order declared: a run of terms joined by OR (link 2) is one group, the
// groups are joined by AND (link 1), and link 0 ends the terms.
bool MeetsConditions(CKVI_IsamKavi* database, const std::string& table,
                     const std::string& recordDefinition, const CKVI_TUebSeq* conditions,
                     const unsigned char* record) {
  // No object and an object without terms both accept the record. For A OR B AND C with A false, B
  // true and C false, the first group becomes true at B, C forms a group of its own that is false,
  // and the result is false.
  if (!conditions) return true;
  bool all = true;
  bool group = false;
  bool inGroup = false;
  for (const CKVI_TUebSeq::Term& term : conditions->Terms()) {
    const bool holds = Holds(database, table, recordDefinition, term, record);
    // The first term of a group replaces the finished group's result; the following ones are
    // joined to it by OR.
    group = inGroup ? group || holds : holds;
    inGroup = term.link == 2;
    if (inGroup) continue;
    all = all && group;
    if (term.link == 0) return all;
  }
  // When the last term still has link 2, its group was never closed in the loop and is counted
  // here.
  return inGroup ? all && group : all;
}

}  // namespace kvi
