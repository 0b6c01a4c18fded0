// Lines of a list filled from a table through record sequences (CKVI_IsamKavi::KVI_FillListBox).
#include <cstring>
#include <vector>

#include "isamdb/dictionary.h"
#include "isamdb/engine.h"
#include "isamdb/status.h"
#include "officecore3/database.h"
#include "officecore3/list_source.h"

// Returns the number of lines delivered, or a failure as the negated status, so the sign tells the
// two apart. The call-backs run first and only declare the start key and terms; the scan then
// applies them. A failure during the scan returns negative even though lines may already have
// reached the callback.
int CKVI_IsamKavi::KVI_FillListBox(HWND__* window, const char* table, const char* recordDefinition,
                                   const char* index, const char* dataPath,
                                   CKVI_TUebSeq* indexObject, CKVI_TUebSeq* conditionObject,
                                   CKVI_TUebSeq* recordObject, const char* key, int keyLength,
                                   const char* condition, int firstLine, int maxLines,
                                   FillCallback callback, void** result) {
  if (!engine_) return -ISAM_FILE_NOT_OPEN;
  const isam::TableDef* tabelle = engine_->Dict().Table(table ? table : "");
  if (!tabelle || tabelle->records.empty()) return -ISAM_UNKNOWN_NAME;
  // A missing record definition or index name falls back to the table's first one; a name that is
  // given but unknown ends the call.
  const isam::RecordDef* satzart = recordDefinition && *recordDefinition
                                       ? tabelle->Record(recordDefinition)
                                       : &tabelle->records.front();
  const isam::IndexDef* nachIndex =
      index && *index ? tabelle->IndexByName(index) : tabelle->FirstIndex();
  if (!satzart || !nachIndex) return -ISAM_UNKNOWN_NAME;

  // The call-backs declare the start key and the terms.
  for (CKVI_TUebSeq* objekt : {indexObject, conditionObject, recordObject})
    if (objekt) objekt->Bind(this, tabelle->name, satzart->name, nachIndex->name);
  std::string startKey;
  bool vonSchluessel = false;
  if (indexObject) {
    // Declarations of an earlier fill are dropped first, or its start key would still apply when
    // the call-back declares none.
    indexObject->ForgetDeclarations();
    // The buffer covers the longer of the caller's key and the index's full key, plus a NUL. A
    // call-back that reads a whole key thus finds zeros behind a short one.
    std::vector<char> text(
        std::max<std::size_t>(keyLength > 0 ? keyLength : 0, nachIndex->keyLength) + 1, '\0');
    if (key && keyLength > 0) std::memcpy(text.data(), key, static_cast<std::size_t>(keyLength));
    indexObject->KVI_UebSEQINDEX(key ? text.data() : nullptr);
    vonSchluessel = indexObject->HasStartKey();
    startKey = indexObject->StartKey();
  }
  if (conditionObject) {
    conditionObject->ForgetDeclarations();
    // The call-back takes a writable text, so it gets a copy, and an empty text in place of null.
    std::string text = condition ? condition : "";
    conditionObject->KVI_UebSEQBEDI(text.data());
  }

  std::vector<unsigned char> schluessel = kvi::PositionKey(
      satzart, nachIndex->keyLength,
      !nachIndex->segments.empty() && nachIndex->segments.front().offset == 0, startKey);
  // The spare byte behind the record keeps a NUL there; it is left off again when the record is
  // handed to recordObject.
  std::vector<char> satz(static_cast<std::size_t>(tabelle->recordLength) + 1, '\0');
  // One state of the database for the lines of the fill, ended with it.
  CKVI_IsamKavi::ReadSnapshot snapshot(this);
  if (snapshot.Status() != ISAM_OK) return -snapshot.Status();
  isam::Position position;  // its own: no caller's position moves
  int zeilen = 0;
  int gefunden = 0;
  int laenge = tabelle->recordLength;
  int status = engine_->Operate(vonSchluessel ? ISAM_GET_GREATER_OR_EQUAL : ISAM_GET_FIRST,
                                dataPath ? dataPath : "", tabelle->name.c_str(), satz.data(),
                                &laenge, schluessel.data(), nachIndex->keyNumber, &position);
  for (; status == ISAM_OK && zeilen < maxLines;
       status = engine_->Operate(ISAM_GET_NEXT, dataPath ? dataPath : "", tabelle->name.c_str(),
                                 satz.data(), &laenge, schluessel.data(), nachIndex->keyNumber,
                                 &position)) {
    // The length is passed by pointer and reset to the full record length before the next read,
    // also when the record is then skipped.
    laenge = tabelle->recordLength;
    if (!kvi::MeetsConditions(this, tabelle->name, satzart->name, conditionObject,
                              reinterpret_cast<const unsigned char*>(satz.data())))
      continue;
    if (gefunden++ < firstLine) continue;
    std::vector<char> zeile(kFillLineSize, '\0');
    if (recordObject) {
      recordObject->Record().assign(satz.begin(), satz.end() - 1);
      recordObject->KVI_UebSEQSTRING(zeile.data());
      // Guarantees an end for the strlen below even when the call-back filled the whole line.
      zeile.back() = '\0';
    }
    if (callback)
      callback(window, static_cast<short>(zeilen), result, zeile.data(),
               static_cast<unsigned long>(std::strlen(zeile.data())), 0, 0, 0, 0, recordObject);
    // A line counts even when its text is empty or no callback is given.
    ++zeilen;
  }
  if (isam::ReadFailed(status)) return -status;
  return zeilen;
}
