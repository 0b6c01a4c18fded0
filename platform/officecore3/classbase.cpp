// Record objects: one record buffer of a table and record definition, with its own position in
// the table, so that a record object's reads never move the position of the plain record
// operations on the same table (and the other way round).
#include <cstring>
#include <string>
#include <vector>

#include "isamdb/engine.h"
#include "isamdb/field.h"
#include "officecore3/database.h"
#include "officecore3/dates.h"
#include "officecore3/session.h"

// What one record object holds between calls. The field setters and getters work on `buffer`
// alone; DoRecord hands it to the engine together with `position`, so a value that was set reaches
// the table only through a writing operation afterwards. `record` stays null when the constructor
// could not resolve its names, and the methods take that as the sign that there is nothing to work
// on.
struct CKVI_ClassBase::Impl {
  CKVI_IsamKavi* database = nullptr;
  const isam::TableDef* table = nullptr;
  const isam::RecordDef* record = nullptr;
  std::string path;
  void* sequence = nullptr;
  std::vector<char> buffer;        // record length + 1, zeroed
  std::vector<unsigned char> key;  // the longest key of the table + 1
  isam::Position position;

  // Null for a null name, an unknown field and an object without a record definition alike, which
  // is why callers answer ISAM_UNKNOWN_NAME in all three cases.
  const isam::FieldDef* Field(const char* name) const {
    return record && name ? record->FieldByName(name) : nullptr;
  }
  unsigned char* Bytes() { return reinterpret_cast<unsigned char*>(buffer.data()); }
};

// A constructor has no status to return, so each step that fails leaves early with `record` still
// null, and the later calls report it. A null or empty `recordDefinition` selects the table's
// first one. The buffers get their size only once both names are resolved.
CKVI_ClassBase::CKVI_ClassBase(CKVI_IsamKavi* database, const char* table,
                               const char* recordDefinition, const char* dataPath, void* sequence)
    : impl_(std::make_unique<Impl>()) {
  impl_->database = kvi::DatabaseOr(database);
  impl_->path = dataPath ? dataPath : "";
  impl_->sequence = sequence;
  if (!impl_->database || !impl_->database->IsOpen() || !table) return;
  impl_->table = impl_->database->Engine().Dict().Table(table);
  if (!impl_->table) return;
  impl_->record = recordDefinition && *recordDefinition ? impl_->table->Record(recordDefinition)
                                                        : &impl_->table->records.front();
  if (!impl_->record) return;
  impl_->buffer.assign(impl_->table->recordLength + 1, 0);
  // One key buffer serves whichever index DoRecord is given, so it takes the longest: key lengths
  // of 4 and 12 make 13 bytes.
  int longest = 0;
  for (const isam::IndexDef& index : impl_->table->indexes)
    longest = std::max(longest, index.keyLength);
  impl_->key.assign(longest + 1, 0);
}

CKVI_ClassBase::~CKVI_ClassBase() = default;

// Without an index name the table's first index is used, and key number 0 when it has none. A null
// `key` stands for the object's own key buffer, which lives as long as the object and so keeps its
// bytes from one call to the next.
int CKVI_ClassBase::DoRecord(void* key, const char* indexName, int operation) {
  if (!impl_->record) return ISAM_UNKNOWN_NAME;
  int keyNumber = 0;
  if (indexName && *indexName) {
    const isam::IndexDef* index = impl_->table->IndexByName(indexName);
    if (!index) return ISAM_UNKNOWN_NAME;
    keyNumber = index->keyNumber;
  } else if (const isam::IndexDef* first = impl_->table->FirstIndex()) {
    keyNumber = first->keyNumber;
  }
  // A local copy, because the engine takes the length by address while the table definition is
  // constant.
  int length = impl_->table->recordLength;
  return impl_->database->Engine().Operate(
      operation, impl_->path.c_str(), impl_->table->name.c_str(), impl_->buffer.data(), &length,
      key ? key : impl_->key.data(), keyNumber, &impl_->position);
}

// A null value is parsed like an empty text. ISAM_INVALID_OPERATION means that the parser did not
// accept the text for this field.
int CKVI_ClassBase::SetStrField(const char* value, const char* field, bool, void*, void*) {
  const isam::FieldDef* f = impl_->Field(field);
  if (!f) return ISAM_UNKNOWN_NAME;
  return isam::ParseFieldValue(*f, value ? value : "", impl_->Bytes(), nullptr)
             ? ISAM_OK
             : ISAM_INVALID_OPERATION;
}

int CKVI_ClassBase::SetLongField(long value, const char* field, bool, void*, void*) {
  const isam::FieldDef* f = impl_->Field(field);
  if (!f) return ISAM_UNKNOWN_NAME;
  isam::SetFieldInteger(*f, impl_->Bytes(), value);
  return ISAM_OK;
}

// The 16-bit moves give the database's 4-byte dates and times in the form the office core's
// structures carry them: a date as its day number (KVI_NO_DATE for no date), a time as the
// minutes since midnight. Every other field moves as a number.
int CKVI_ClassBase::SetUShortField(unsigned short value, const char* field, bool, void*, void*) {
  const isam::FieldDef* f = impl_->Field(field);
  if (!f) return ISAM_UNKNOWN_NAME;
  unsigned char* at = impl_->Bytes() + f->offset;
  if (f->type == isam::FieldType::Date && f->length == 4) {
    TSQLDATE date{};
    KVI_Datum{}.KVI_JulianToSQLDate(value, &date);
    // Copied bytewise, since a field's offset in the record need not suit the alignment of the
    // structure.
    std::memcpy(at, &date, sizeof date);
    return ISAM_OK;
  }
  if (f->type == isam::FieldType::Time && f->length == 4) {
    TSQLTIME time{};
    // A minute is 6000 units of the time conversion, and whole days are dropped first: 1500
    // minutes become 60, thus 360000 units or 01:00.
    KVI_Zeit{}.KVI_JulianTimeToSQLTime(static_cast<unsigned long>(value % (24 * 60)) * 6000, &time);
    std::memcpy(at, &time, sizeof time);
    return ISAM_OK;
  }
  return SetLongField(value, field);
}

int CKVI_ClassBase::SetDoubleField(double value, const char* field, bool, void*, void*) {
  const isam::FieldDef* f = impl_->Field(field);
  if (!f) return ISAM_UNKNOWN_NAME;
  isam::SetFieldDouble(*f, impl_->Bytes(), value);
  return ISAM_OK;
}

// `size` counts the closing zero: with 5, at most 4 characters are copied. A `size` of 0 or less
// sets no limit, and `out` must then hold the whole text and its zero. A text field brings its
// trailing blanks along.
int CKVI_ClassBase::GetStrField(char* out, const char* field, int size) {
  const isam::FieldDef* f = impl_->Field(field);
  if (!out) return ISAM_DATA_BUFFER_TOO_SHORT;
  if (!f) {
    *out = '\0';
    return ISAM_UNKNOWN_NAME;
  }
  // Texts as their bytes stand; other fields as their value's text.
  std::string text = f->type == isam::FieldType::Text
                         ? std::string(impl_->buffer.data() + f->offset, f->length)
                         : isam::FormatFieldValue(*f, impl_->Bytes());
  std::size_t n = text.size();
  if (size > 0) n = std::min<std::size_t>(n, static_cast<std::size_t>(size - 1));
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
  return ISAM_OK;
}

int CKVI_ClassBase::GetLongField(long* out, const char* field) {
  const isam::FieldDef* f = impl_->Field(field);
  if (!out) return ISAM_DATA_BUFFER_TOO_SHORT;
  if (!f) return ISAM_UNKNOWN_NAME;
  *out = static_cast<long>(isam::FieldAsInteger(*f, impl_->Bytes()));
  return ISAM_OK;
}

int CKVI_ClassBase::GetUShortField(unsigned short* out, const char* field) {
  long value = 0;
  if (!out) return ISAM_DATA_BUFFER_TOO_SHORT;
  const isam::FieldDef* f = impl_->Field(field);
  // Null only when the field is unknown; both branches below are then skipped and GetLongField
  // supplies the status.
  const unsigned char* at = f ? impl_->Bytes() + f->offset : nullptr;
  if (f && f->type == isam::FieldType::Date && f->length == 4) {
    TSQLDATE date{};
    std::memcpy(&date, at, sizeof date);
    *out = SQLDateToJulianDate(date);
    return ISAM_OK;
  }
  // Seconds are dropped: 13:45:59 gives 13 * 60 + 45 = 825.
  if (f && f->type == isam::FieldType::Time && f->length == 4) {
    TSQLTIME time{};
    std::memcpy(&time, at, sizeof time);
    *out = static_cast<unsigned short>(time.hour % 24 * 60 + time.minute % 60);
    return ISAM_OK;
  }
  int status = GetLongField(&value, field);
  // Only the low 16 bits are kept, so 70000 arrives as 4464. On an error `out` stays as it was.
  if (status == ISAM_OK) *out = static_cast<unsigned short>(value);
  return status;
}

int CKVI_ClassBase::GetDoubleField(double* out, const char* field) {
  const isam::FieldDef* f = impl_->Field(field);
  if (!out) return ISAM_DATA_BUFFER_TOO_SHORT;
  if (!f) return ISAM_UNKNOWN_NAME;
  *out = isam::FieldAsDouble(*f, impl_->Bytes());
  return ISAM_OK;
}

// Takes the number from the first four bytes of the record without looking up a field, so it
// relies on an auto-increment table keeping its number at offset 0. Once `number` is not null, it
// is 0 after any failure.
int CKVI_ClassBase::GetIncr(long* number) {
  if (!number) return ISAM_DATA_BUFFER_TOO_SHORT;
  *number = 0;
  if (!impl_->record) return ISAM_UNKNOWN_NAME;
  if (!impl_->table->autoIncrement) return ISAM_UNKNOWN_NAME;
  *number = static_cast<long>(isam::GetInteger(impl_->Bytes(), 0, 4, isam::FieldType::AutoInc));
  return ISAM_OK;
}

// Copies the shorter of the two lengths; bytes of `buffer` beyond the record's length are left
// untouched.
int CKVI_ClassBase::RecordToStruct(void* buffer, int length) {
  if (!buffer || length < 0) return ISAM_DATA_BUFFER_TOO_SHORT;
  if (!impl_->record) return ISAM_UNKNOWN_NAME;
  std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(length),
                                        static_cast<std::size_t>(impl_->table->recordLength));
  std::memcpy(buffer, impl_->buffer.data(), n);
  return ISAM_OK;
}

// The object's own buffer, not a copy: writing through it changes what the next DoRecord passes
// on, and the pointer ends with the object.
char* CKVI_ClassBase::Record() {
  return impl_->buffer.empty() ? nullptr : impl_->buffer.data();
}

// Leaves out the extra byte that the buffer has behind the record.
int CKVI_ClassBase::RecordLength() const {
  return impl_->table && impl_->record ? impl_->table->recordLength : 0;
}
