// Document stores and document heads. A stored document is a run of records of its store
// table, keyed by its number and the part's index; each part carries up to 4,000 bytes.
#include "officecore3/documents.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "isamdb/engine.h"
#include "officecore3/keys.h"
#include "officecore3/session.h"
#include "officecore3/texts.h"
#include "winapi/files.h"
#include "winapi/services.h"

namespace {

// The size bounds both directions: Put cuts the content into pieces of at most this length, and
// Content never appends more than this from one part, whatever D_DOC_LENGTH says.
constexpr int kPartSize = 4000;
constexpr int kNumberKey = 1;  // the key over the document's number and the part's index
constexpr int kFileExists = 80;
constexpr int kWriteFault = 29;

// The key of one part: the document's number (4 bytes) and the part's index (2 bytes).
std::vector<unsigned char> PartKey(int32_t number, unsigned short part) {
  // NumberKey supplies 256 zeroed bytes with the number in front, so the index lands directly
  // behind it. Number 5 and part 2 give 05 00 00 00 02 00 on a little-endian machine, with zeros
  // after.
  std::vector<unsigned char> key = kvi::NumberKey(number);
  std::memcpy(key.data() + sizeof number, &part, sizeof part);
  return key;
}

// A status the script answers for the call `service`, 0 when none.
}  // namespace

namespace kvi {

// A null name is looked up as an empty one. When the path does not map, is no regular file or can
// not be opened, the result is false and `content` keeps its old value. The error_code overload
// keeps a failed file check from throwing.
bool ReadDocumentFile(const char* fileName, std::string& content) {
  std::filesystem::path path = kvi::MapBelowRoot(fileName ? fileName : "");
  std::error_code error;
  if (path.empty() || !std::filesystem::is_regular_file(path, error)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace kvi

CKVI_DocDB::CKVI_DocDB(CKVI_IsamKavi* database, const char* table, const char* dataPath)
    : database_(kvi::DatabaseOr(database)),
      table_(table ? table : ""),
      path_(dataPath ? dataPath : "") {}

int CKVI_DocDB::WriteDoc(const char* fileName, int32_t number, const char* kind, void*, bool) {
  const std::string service = "CKVI_DocDB::WriteDoc";
  // WriteDoc leaves through this helper on each path, so refused and scripted calls get their
  // journal line just as successful ones do.
  auto done = [&](int status) {
    kvi::RecordServiceCall(service,
                           {kvi::Quoted(table_.c_str()), kvi::Quoted(fileName),
                            std::to_string(number), kvi::Quoted(kind)},
                           std::to_string(status));
    return status;
  };
  if (int status = kvi::ScriptedStatus(service)) return done(status);
  std::string content;
  if (!kvi::ReadDocumentFile(fileName, content)) return done(ISAM_FILE_NOT_FOUND);

  // Only the last path component is stored with the document: \OUT\B1a-1.txt is kept as B1a-1.txt.
  const std::string name = kvi::MapBelowRoot(fileName).filename().string();
  return done(Put(number, content, kind, name));
}

int CKVI_DocDB::Put(int32_t number, const std::string& content, const char* kind,
                    const std::string& name) {
  if (!database_ || !database_->IsOpen()) return ISAM_FILE_NOT_OPEN;
  CKVI_ClassBase record(database_, table_.c_str(), "", path_.c_str());
  if (!record.Record()) return ISAM_UNKNOWN_NAME;
  // A store the folder lacks is created before the step: a new folder is not made inside a
  // running transaction.
  std::vector<unsigned char> probe = PartKey(number, 0);
  // This read only finds out whether the table file exists. ISAM_FILE_NOT_FOUND alone leads to the
  // create; the record read here is not used, and the buffer is cleared before the first part is
  // built.
  int status = record.DoRecord(probe.data(), "", ISAM_GET_FIRST);
  if (status == ISAM_FILE_NOT_FOUND) {
    int length = record.RecordLength();
    status = database_->KVI_isamkavi(ISAM_CREATE, path_.c_str(), table_.c_str(), record.Record(),
                                     &length, probe.data(), 0);
    if (status != ISAM_OK) return status;
  }

  TRECORDFIELD data{};
  database_->KVI_GetRecFieldInfo(0, table_.c_str(), "", "D_DOC_DATA", 0, data);
  // Deleting the old parts and inserting the new ones share one atomic step. A failed delete or
  // insert returns its status from the step at once, and no further parts are written.
  return database_->Engine().Atomically([&]() -> int {
    int removed = DeleteDoc(number);
    if (removed != ISAM_OK) return removed;
    std::size_t at = 0;
    unsigned short part = 0;
    // The body runs once before the size is tested, so empty content still gets a part 0 of length
    // 0, which lets Content tell an empty document from a missing one. 9001 bytes become parts 0,
    // 1 and 2 with 4000, 4000 and 1001 bytes.
    do {
      std::size_t n = std::min<std::size_t>(kPartSize, content.size() - at);
      // The buffer is reused for the next part. Without clearing, a shorter last part would carry
      // bytes of the part before it behind its own data.
      std::memset(record.Record(), 0, static_cast<std::size_t>(record.RecordLength()));
      record.SetLongField(number, "D_DOC_NUMBER");
      record.SetUShortField(part, "D_DOC_PART");
      record.SetUShortField(static_cast<unsigned short>(n), "D_DOC_LENGTH");
      record.SetStrField(kind ? kind : "", "D_DOC_KIND");
      record.SetStrField(name.c_str(), "D_DOC_NAME");
      std::memcpy(record.Record() + data.offset, content.data() + at, n);
      std::vector<unsigned char> key = PartKey(number, part);
      int inserted = record.DoRecord(key.data(), "", ISAM_INSERT);
      if (inserted != ISAM_OK) return inserted;
      at += n;
      ++part;
    } while (at < content.size());
    return ISAM_OK;
  });
}

bool CKVI_DocDB::Content(int32_t number, std::string& content) {
  content.clear();
  if (!database_ || !database_->IsOpen()) return false;
  CKVI_ClassBase record(database_, table_.c_str(), "", path_.c_str());
  if (!record.Record()) return false;
  TRECORDFIELD data{};
  database_->KVI_GetRecFieldInfo(0, table_.c_str(), "", "D_DOC_DATA", 0, data);
  bool found = false;
  // Parts are numbered from 0 without gaps, so the loop needs no stored count: it asks for the
  // next index until a read no longer succeeds. Finding part 0 is enough to report the document as
  // present, even when it is empty.
  for (unsigned short part = 0;; ++part) {
    std::vector<unsigned char> key = PartKey(number, part);
    int length = record.RecordLength();
    if (database_->Engine().Operate(ISAM_GET_EQUAL, path_.c_str(), table_.c_str(), record.Record(),
                                    &length, key.data(), kNumberKey) != ISAM_OK)
      break;
    unsigned short n = 0;
    record.GetUShortField(&n, "D_DOC_LENGTH");
    content.append(record.Record() + data.offset, std::min<int>(n, kPartSize));
    found = true;
  }
  return found;
}

int CKVI_DocDB::ReadDoc(int32_t number, const char* fileName, bool overwrite) {
  const std::string service = "CKVI_Doc::ReadDoc";
  auto done = [&](int status) {
    kvi::RecordServiceCall(service, {std::to_string(number), kvi::Quoted(fileName)},
                           std::to_string(status));
    return status;
  };
  // Both the script and the journal know this call as CKVI_Doc::ReadDoc, also when it is made
  // directly on a store.
  if (int status = kvi::ScriptedStatus(service)) return done(status);
  std::string content;
  if (!Content(number, content)) return done(ISAM_KEY_NOT_FOUND);
  // The target path is checked after the lookup, so an unknown number is reported as such even
  // when the path is bad too.
  if (kvi::MapBelowRoot(fileName ? fileName : "").empty()) return done(kWriteFault);
  // Through the file stand-in: inside a guarded call the document is journaled and held for the
  // call (calljournal/file_journal.h). Without leave to overwrite, an existing file stays.
  HANDLE file = CreateFileA(fileName, GENERIC_WRITE, 0, nullptr,
                            overwrite ? CREATE_ALWAYS : CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return done(GetLastError() == static_cast<DWORD>(ERROR_FILE_EXISTS) ? kFileExists
                                                                        : kWriteFault);
  DWORD written = 0;
  // A write counts as good only when the number of bytes written equals the content's size.
  const bool ok =
      WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr) &&
      written == content.size();
  // CloseHandle stands first in the test so that the handle is closed even after a failed write; a
  // failing close also makes the call fail.
  if (!CloseHandle(file) || !ok) return done(kWriteFault);
  return done(ISAM_OK);
}

// Put calls this inside its atomic step, before the new parts go in. Part 0 missing at the first
// pass means nothing was stored, and that returns ISAM_OK like a finished removal.
int CKVI_DocDB::DeleteDoc(int32_t number) {
  if (!database_ || !database_->IsOpen()) return ISAM_FILE_NOT_OPEN;
  CKVI_ClassBase record(database_, table_.c_str(), "", path_.c_str());
  if (!record.Record()) return ISAM_UNKNOWN_NAME;
  for (unsigned short part = 0;; ++part) {
    std::vector<unsigned char> key = PartKey(number, part);
    int length = record.RecordLength();
    // The position filled by the get is handed to the delete, so the delete acts on the part just
    // read.
    isam::Position position;
    int status =
        database_->Engine().Operate(ISAM_GET_EQUAL, path_.c_str(), table_.c_str(), record.Record(),
                                    &length, key.data(), kNumberKey, &position);
    if (status == ISAM_KEY_NOT_FOUND || status == ISAM_FILE_NOT_FOUND) return ISAM_OK;
    if (status != ISAM_OK) return status;
    status =
        database_->Engine().Operate(ISAM_DELETE, path_.c_str(), table_.c_str(), record.Record(),
                                    &length, key.data(), kNumberKey, &position);
    if (status != ISAM_OK) return status;
  }
}

// The store is built without a data path, so its documents lie in the table's home folder.
CKVI_Doc::CKVI_Doc(CKVI_IsamKavi* database, const char* storeTable, const char*)
    : CKVI_ClassBase(database, "DOCHEAD", "DOCHEADSA", ""),
      database_(kvi::DatabaseOr(database)),
      store_(database, storeTable) {}

// With part 0 the key is simply the number followed by zeros, which serves either index. A null or
// empty index name means I_DH_AUTO.
int CKVI_Doc::ReadDocHeader(int32_t number, const char* indexName) {
  std::vector<unsigned char> key = PartKey(number, 0);
  return DoRecord(key.data(), indexName && *indexName ? indexName : "I_DH_AUTO", ISAM_GET_EQUAL);
}

char* CKVI_Doc::GetFilename(char* buffer, int size) {
  // Nothing is written without a usable buffer, and the pointer comes back as given. The size
  // includes the closing NUL: 5 characters of room turn Rechnung.doc into Rech.
  if (!buffer || size <= 0) return buffer;
  GetStrField(buffer, "D_DH_FILENAME", size);
  Strip(buffer);
  return buffer;
}

int CKVI_Doc::ReadDoc(int32_t number, const char* fileName, bool overwrite) {
  return store_.ReadDoc(number, fileName, overwrite);
}

// Changes the record in memory only; WriteDocHeader must follow to store the title. A null title
// is set as an empty one.
void CKVI_Doc::SetHITEMSName(const char* title) {
  SetStrField(title ? title : "", "D_DH_HE_NAME");
}

// The key comes from the number in the record itself, so a head must have been read before. A head
// found through I_DH_HISTO is therefore still updated under its own D_DH_AUTO number.
int CKVI_Doc::WriteDocHeader() {
  long number = 0;
  GetLongField(&number, "D_DH_AUTO");
  std::vector<unsigned char> key = PartKey(static_cast<int32_t>(number), 0);
  // A scripted status takes the place of the update, leaving the table as it was; the journal line
  // is written in both cases.
  int status = kvi::ScriptedStatus("CKVI_Doc::WriteDocHeader");
  if (status == ISAM_OK) status = DoRecord(key.data(), "I_DH_AUTO", ISAM_UPDATE);
  char title[81] = {};
  GetStrField(title, "D_DH_HE_NAME", sizeof title);
  Strip(title);
  kvi::RecordServiceCall("CKVI_Doc::WriteDocHeader", {std::to_string(number), kvi::Quoted(title)},
                         std::to_string(status));
  return status;
}
