// The single-record read of the office database: one record of a table, found through an index
// object and held by a record object, for page headers, probes and the office record.
#include <algorithm>
#include <cstring>
#include <vector>

#include "isamdb/engine.h"
#include "officecore3/database.h"
#include "officecore3/list_source.h"

namespace {

// Fetches one record per call. KVI_IO settles table, index and record definition from the names
// its two caller objects carry, binds both objects to them, turns the key text into key bytes and
// leaves the bytes read in the record object. KVI_GetFieldFromRecord builds such a pair for an
// exact lookup and asks the filled record for one field. Names are settled before anything is
// bound, so an unknown one returns with neither object changed.
constexpr int kReadOne = 10000;

}  // namespace

int CKVI_IsamKavi::KVI_IO(int operation, int, int, int, int, void* data, int dataLength, int,
                          const char* key, const char* dataPath, CKVI_TUebSeq* index,
                          CKVI_TUebSeq* record, int, void*, int, const char*, void*, bool, int,
                          void*) {
  if (!engine_) return ISAM_FILE_NOT_OPEN;
  if (!index || !record) return ISAM_INVALID_OPERATION;
  if (operation != kReadOne && operation != ISAM_GET_EQUAL &&
      operation != ISAM_GET_GREATER_OR_EQUAL)
    return ISAM_INVALID_OPERATION;
  // The index object's table name wins here; for the record definition below it is the other way
  // round, the record object first, then the index object, then the table's first definition.
  const std::string& tableName = index->Table().empty() ? record->Table() : index->Table();
  const isam::TableDef* table = engine_->Dict().Table(tableName);
  if (!table) return ISAM_UNKNOWN_NAME;
  const isam::IndexDef* byIndex =
      index->IndexName().empty() ? table->FirstIndex() : table->IndexByName(index->IndexName());
  if (!byIndex) return ISAM_UNKNOWN_NAME;
  const std::string& recordName =
      record->RecordDefinition().empty() ? index->RecordDefinition() : record->RecordDefinition();
  const isam::RecordDef* definition =
      recordName.empty() ? &table->records.front() : table->Record(recordName);
  if (!definition) return ISAM_UNKNOWN_NAME;
  index->Bind(this, table->name, definition->name, byIndex->name);
  record->Bind(this, table->name, definition->name, "");

  // The index object declares the start key from the key text (room for a key of the index's
  // full length behind it).
  const char* text = key ? key : "";
  // With a key length of 8 the text "12" gives 9 bytes: "12" and seven zeros.
  std::vector<char> keyText(std::max<std::size_t>(std::strlen(text), byIndex->keyLength) + 1, 0);
  std::memcpy(keyText.data(), text, std::strlen(text));
  index->ForgetDeclarations();
  // A null key is handed on as null, so it stays distinct from an empty text.
  index->KVI_UebSEQINDEX(key ? keyText.data() : nullptr);
  std::vector<unsigned char> keyBuffer = kvi::PositionKey(
      definition, byIndex->keyLength,
      !byIndex->segments.empty() && byIndex->segments.front().offset == 0, index->StartKey());

  std::vector<char>& bytes = record->Record();
  bytes.assign(static_cast<std::size_t>(table->recordLength) + 1, 0);
  int length = table->recordLength;
  isam::Position position;  // its own: no caller's position moves
  // Without a start key the first record in index order is read, whatever operation was asked for;
  // with one, kReadOne means an exact match.
  const int how = !index->HasStartKey()                    ? ISAM_GET_FIRST
                  : operation == ISAM_GET_GREATER_OR_EQUAL ? ISAM_GET_GREATER_OR_EQUAL
                                                           : ISAM_GET_EQUAL;
  int status = engine_->Operate(how, dataPath ? dataPath : "", table->name.c_str(), bytes.data(),
                                &length, keyBuffer.data(), byIndex->keyNumber, &position);
  if (status != ISAM_OK) {
    // A failed read leaves the record object empty and the caller's `data` untouched.
    bytes.clear();
    return status;
  }
  // The shorter length counts: 200 record bytes in a 300 byte buffer leave its last 100 bytes as
  // they were.
  if (data && dataLength > 0)
    std::memcpy(data, bytes.data(),
                std::min<std::size_t>(static_cast<std::size_t>(dataLength),
                                      static_cast<std::size_t>(table->recordLength)));
  return ISAM_OK;
}

char* KVI_GetFieldFromRecord(const char* key, const char* field, CKVI_IsamKavi* database,
                             const char* table, const char* recordDefinition, const char* index) {
  if (!database || !field || !key || !*key) return nullptr;
  TBtrDefaultIndex byIndex(table, recordDefinition, index);
  CKVI_TUebSeq record(table, recordDefinition);
  if (database->KVI_IO(ISAM_GET_EQUAL, 0, 0, 0, 0, nullptr, 0, 0, key, nullptr, &byIndex, &record,
                       0, nullptr, 0, nullptr, nullptr, false, 0, nullptr) != ISAM_OK)
    return nullptr;
  char* value = nullptr;
  record.KVI_GetFieldInfo(field, &value, nullptr);
  return value;
}
