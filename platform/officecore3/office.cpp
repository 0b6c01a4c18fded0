// Office values: the fields of the current office's record (table BUERO, the first record by
// its first key), and the currency settings read from there.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "isamdb/engine.h"
#include "isamdb/field.h"
#include "officecore3/database.h"
#include "officecore3/session.h"

namespace {

constexpr const char* kOfficeTable = "BUERO";
constexpr const char* kOfficeRecord = "BUEROSA";

// The current office record and the named field of it. `found` tells whether an office record
// is stored; `field` is null when the record definition has no such field.
struct OfficeValue {
  std::vector<unsigned char> record;
  const isam::FieldDef* field = nullptr;
  bool found = false;
};

OfficeValue ReadOffice(CKVI_IsamKavi* database, const char* fieldName) {
  OfficeValue value;
  database = kvi::DatabaseOr(database);
  if (!database || !database->IsOpen() || !fieldName) return value;
  isam::Engine& engine = database->Engine();
  const isam::TableDef* table = engine.Dict().Table(kOfficeTable);
  if (!table) return value;
  const isam::RecordDef* record = table->Record(kOfficeRecord);
  if (!record) record = &table->records.front();
  value.field = record->FieldByName(fieldName);
  const isam::IndexDef* first = table->FirstIndex();
  if (!value.field || !first) return value;
  value.record.assign(table->recordLength + 1, 0);
  int length = table->recordLength;
  isam::Position position;  // its own, so no caller's position moves
  value.found = engine.Operate(ISAM_GET_FIRST, "", kOfficeTable, value.record.data(), &length,
                               nullptr, first->keyNumber, &position) == ISAM_OK;
  return value;
}

}  // namespace

extern "C" {

double KVI_GetOfficeDoubleValue(CKVI_IsamKavi* database, const char* field, int, int) {
  OfficeValue value = ReadOffice(database, field);
  return value.found ? isam::FieldAsDouble(*value.field, value.record.data()) : 0.0;
}

long KVI_GetOfficeLongValue(CKVI_IsamKavi* database, const char* field, int, int) {
  OfficeValue value = ReadOffice(database, field);
  return value.found ? static_cast<long>(isam::FieldAsInteger(*value.field, value.record.data()))
                     : 0;
}

int KVI_GetOfficeStringValue(CKVI_IsamKavi* database, const char* field, char** text, int) {
  if (!text) return ISAM_DATA_BUFFER_TOO_SHORT;
  *text = nullptr;
  OfficeValue value = ReadOffice(database, field);
  if (!value.field) return ISAM_UNKNOWN_NAME;
  std::string content =
      value.found ? isam::FormatFieldValue(*value.field, value.record.data()) : std::string();
  *text = static_cast<char*>(std::malloc(content.size() + 1));
  if (!*text) return ISAM_IO_ERROR;
  std::memcpy(*text, content.c_str(), content.size() + 1);
  return ISAM_OK;
}

}  // extern "C"

int KVI_GetOfficeStringValue(CKVI_IsamKavi* database, const char* field, const char** text, int) {
  // One kept text per field name, so that a text handed out for one field survives the reads
  // of other fields.
  static std::map<std::string, std::string> kept;
  if (!text) return ISAM_DATA_BUFFER_TOO_SHORT;
  static const std::string none;
  *text = none.c_str();
  if (!field) return ISAM_UNKNOWN_NAME;
  OfficeValue value = ReadOffice(database, field);
  if (!value.field) return ISAM_UNKNOWN_NAME;
  std::string& slot = kept[field];
  slot = value.found ? isam::FormatFieldValue(*value.field, value.record.data()) : std::string();
  *text = slot.c_str();
  return ISAM_OK;
}

extern "C" {

// With a null buffer: a non-null text exactly when the office keeps its books in euro, for the
// callers that ask the currency as a truth value.
char* KVI_GetCurrency(char* buffer) {
  static char euro[] = "EUR";
  OfficeValue value = ReadOffice(nullptr, "D_OF_KO_WAEHRUNG");
  std::string currency =
      value.found ? isam::FormatFieldValue(*value.field, value.record.data()) : std::string();
  if (currency.empty()) currency = "EUR";
  if (!buffer) return currency == "EUR" ? euro : nullptr;
  std::snprintf(buffer, 4, "%s", currency.c_str());
  return buffer;
}

int KVI_GetWaehrungsKrzl() {
  return static_cast<int>(KVI_GetOfficeLongValue(nullptr, "D_OF_KO_WKRZL", 0, 0));
}
}
