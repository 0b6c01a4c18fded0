// The office database object: the engine over the office and bookkeeping folders below the
// session's root, the layout look-ups of the data dictionary and the transactions.
#include "officecore3/database.h"

#include <cstdio>
#include <cstring>
#include <optional>

#include "calljournal/file_journal.h"
#include "isamdb/engine.h"
#include "isamdb/fixture.h"
#include "officecore3/parameters.h"
#include "officecore3/session.h"
#include "winapi/files.h"
#include "winapi/paths.h"
#include "winapi/profile.h"
#include "winapi/winapi.h"

namespace {

// Both texts are root-relative data paths handed to callers, while Open builds the real folders
// from root / "DATA" and root / "FIBU". A changed folder name has to be changed in both places.
constexpr const char* kDataPath = "\\DATA\\";
constexpr const char* kBookKeepingPath = "\\FIBU\\";

// The office's database server as its system ini names it ("" for the files). The first office
// database opened sets the session's root; the ini below it is this office's only where the root
// is the office's. False, with the message, when the ini is there but can not be read (another
// workstation writes it at this moment, beyond the wait): the files are never opened in place of
// a server the ini may name.
bool ServerOfOffice(const std::filesystem::path& root, std::string& server, std::string& error) {
  // Cleared first, so that the early success below, for a root other than the session's, already
  // means "the files".
  server.clear();
  kvi::Session& session = kvi::CurrentSession();
  if (session.root.empty()) session.root = root;
  // Paths compare by their text, without a look at the disk, so one folder spelled in two ways
  // counts as two roots here.
  if (session.root != root) return true;
  std::optional<std::string> value;
  if (!kvi::ReadSetting("SYSTEM_DB", "Server", kvi::kSystemIni, value)) {
    error = std::string(
                "Die Einstellungen der Kanzlei zu ihrer Datenbank (Abschnitt [SYSTEM_DB] "
                "der Datei ") +
            kvi::kSystemIni + ") sind nicht zu lesen" +
            (GetLastError() == static_cast<DWORD>(ERROR_SHARING_VIOLATION)
                 ? ": ein anderer Arbeitsplatz ändert sie gerade"
                 : "") +
            ". Ohne sie ist nicht bekannt, wo die Daten der Kanzlei liegen; die Kanzlei wird "
            "nicht geöffnet. Bitte versuchen Sie es in einem Augenblick noch einmal.";
    return false;
  }
  // A missing key and a key with an empty value both end as "", which selects the files.
  server = value.value_or("");
  return true;
}

// Copies a name into a fixed char array, cut to fit and NUL-terminated.
template <std::size_t N>
void CopyName(char (&out)[N], const std::string& name) {
  // The name goes through "%s" so that a percent sign in it stays text. A 40-character name in a
  // char[33] keeps its first 32 characters.
  std::snprintf(out, N, "%s", name.c_str());
}

// Copies as much as fits even when it reports a short buffer. "\DATA\" has 6 characters and needs
// 7 bytes: with size 6 the buffer gets "\DATA" and the status is ISAM_DATA_BUFFER_TOO_SHORT.
int CopyPath(char* buffer, int size, const char* path) {
  if (!buffer || size <= 0) return ISAM_DATA_BUFFER_TOO_SHORT;
  std::snprintf(buffer, static_cast<std::size_t>(size), "%s", path);
  return static_cast<int>(std::strlen(path)) < size ? ISAM_OK : ISAM_DATA_BUFFER_TOO_SHORT;
}

}  // namespace

// Not a pure query: when the session has no root yet, the call makes `root` the session's root. An
// empty text in the result means the files; only nullopt means failure, and `error` may be null.
std::optional<std::string> kvi::OfficeServer(const std::filesystem::path& root,
                                             std::string* error) {
  std::string server, why;
  if (!ServerOfOffice(root, server, why)) {
    if (error) *error = why;
    return std::nullopt;
  }
  return server;
}

// A failed open is not thrown for a std::exception: the object then exists without an engine,
// IsOpen is false and OpenError holds the reason. Both paths are kept because Reopen uses them
// again.
CKVI_IsamKavi::CKVI_IsamKavi(const std::filesystem::path& root,
                             const std::filesystem::path& dictionaryDir,
                             const DatabaseSettings& settings)
    : root_(root), dictionaryDir_(dictionaryDir) {
  Open(settings);
}

// The journals are closed while the engine still exists, and the engine goes last. Reopen and the
// destructor call this without asking IsOpen, so it also runs on an object that never opened or is
// closed already.
void CKVI_IsamKavi::Close() {
  kvi::dateijournal::CloseOffice(this);
  kvi::Session& session = kvi::CurrentSession();
  // Another database object opened later may be the session's current one by now; its entry must
  // survive the closing of this one.
  if (session.database == this) session.database = nullptr;
  engine_.reset();
}

bool CKVI_IsamKavi::Reopen(const DatabaseSettings& settings) {
  Close();
  error_.clear();
  Open(settings);
  return IsOpen();
}

// Expects engine_ to be null, as after construction or Close, because a refused server look-up or
// an exception leaves engine_ as it was. The session learns of the database only once the engine
// stands.
void CKVI_IsamKavi::Open(const DatabaseSettings& settings) {
  const std::filesystem::path& root = root_;
  const std::filesystem::path& dictionaryDir = dictionaryDir_;
  try {
    isam::EngineOptions options;
    options.diskFaults = settings.diskFaults;
    options.busyTimeoutMs = settings.busyTimeoutMs;
    options.server = settings.server;
    // A server given in the settings wins, and the ini is then not read. In that case
    // ServerOfOffice does not run, so the session's root is not set here either.
    if (options.server.empty() && !ServerOfOffice(root, options.server, error_)) return;
    options.root = root;
    options.officeFolder = root / "DATA";
    options.bookFolder = root / "FIBU";
    options.dictionaryDir = dictionaryDir;
    // The lambda holds its own copy of the root, since the options stay with the engine after this
    // function returns.
    options.mapPath = [root](const std::string& path) { return kvi::MapPath(path, root); };
    // The folder is looked up at each call, so a later change of the session's tempFolder takes
    // effect without a reopen.
    options.userPath = [] { return kvi::CurrentSession().tempFolder; };
    engine_ = isam::Engine::Open(options, &error_);
  } catch (const std::exception& e) {
    error_ = e.what();
  }
  // Reached with a null engine both when Engine::Open returned none and when an exception was
  // caught; error_ is the only trace.
  if (!engine_) return;
  kvi::Session& session = kvi::CurrentSession();
  // Replaces whichever database was current: the last one opened is the session's.
  session.database = this;
  // The journals of files that killed calls left (calljournal/file_journal.h) are finished or
  // undone as this office's database decided, and the marks that no journal needs any more go.
  // The journals found damaged are kept, and listed to the clerk, and so is an earlier file that
  // the finishing of a pending hand-over kept beside its target.
  for (const kvi::dateijournal::Schaden& schaden :
       kvi::dateijournal::OpenOffice(this, engine_->Options().root, engine_->Options().officeFolder,
                                     engine_->DatabaseFile(), engine_->FileMarks())) {
    // An entry may name no file of its own; its empty path is then passed on as an empty text and
    // not through WindowsName.
    const std::string text = kvi::dateijournal::HinderungsText(
        schaden.was, schaden.datei.empty() ? std::string() : kvi::WindowsName(schaden.datei),
        kvi::WindowsName(schaden.journal));
    // A kept earlier file is titled as a notice, all other findings as an error. One box appears
    // per finding, and the opening waits for each answer.
    const bool hinweis = schaden.was == kvi::dateijournal::Hinderung::UebergabeBehalten;
    MessageBoxExA(nullptr, text.c_str(), hinweis ? "Systemmeldung" : "Fehler",
                  MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL, 0);
  }
}

CKVI_IsamKavi::~CKVI_IsamKavi() {
  Close();
}

bool CKVI_IsamKavi::IsOpen() const {
  return engine_ != nullptr;
}

const std::string& CKVI_IsamKavi::OpenError() const {
  return error_;
}

// May be called only while IsOpen is true, as the pointer is dereferenced unchecked; LoadFixture
// and DumpTable below test that first.
isam::Engine& CKVI_IsamKavi::Engine() {
  return *engine_;
}

int CKVI_IsamKavi::KVI_isamkavi(int operation, const char* path, const char* table, void* data,
                                int* length, void* key, int keyNumber) {
  if (!engine_) return ISAM_FILE_NOT_OPEN;
  return engine_->Operate(operation, path, table, data, length, key, keyNumber);
}

// The record definition serves only as a check: an unknown one gives 0, a known one still gives
// the length of the table's record, not its own. Zero also stands for a closed database or an
// unknown table.
int CKVI_IsamKavi::KVI_GetRecordLng(const char* table, const char* recordDefinition) {
  if (!engine_ || !table) return 0;
  const isam::TableDef* def = engine_->Dict().Table(table);
  if (!def) return 0;
  if (recordDefinition && *recordDefinition && !def->Record(recordDefinition)) return 0;
  return def->recordLength;
}

int CKVI_IsamKavi::KVI_GetIndexLng(const char* table, int keyNumber) {
  if (!engine_ || !table) return 0;
  const isam::TableDef* def = engine_->Dict().Table(table);
  const isam::IndexDef* index = def ? def->Index(keyNumber) : nullptr;
  return index ? index->keyLength : 0;
}

// `info` is written only on success, so a caller's earlier contents survive ISAM_UNKNOWN_NAME.
int CKVI_IsamKavi::KVI_GetRecFieldInfo(int flag, const char* table, const char* recordDefinition,
                                       const char* fieldName, int fieldNumber, TRECORDFIELD& info) {
  if (!engine_ || !table) return ISAM_UNKNOWN_NAME;
  const isam::TableDef* def = engine_->Dict().Table(table);
  if (!def) return ISAM_UNKNOWN_NAME;
  // A field name settles the look-up whatever the flag (callers pass 0 or 1 with a name); only
  // without a name is the field found by its number. Without a record definition every
  // definition of the table is searched in order.
  const bool named = fieldName && *fieldName;
  for (const isam::RecordDef& record : def->records) {
    // The name must match exactly. With no definition given, a field number such as 3 yields the
    // first definition that has a field 3, so numbers are only unambiguous together with a
    // definition.
    if (recordDefinition && *recordDefinition && record.name != recordDefinition) continue;
    const isam::FieldDef* field =
        named ? record.FieldByName(fieldName) : record.FieldByNumber(fieldNumber);
    if (!field) continue;
    info = TRECORDFIELD{};
    CopyName(info.name, field->name);
    // The dictionary's numbers are narrowed to the widths of the struct: number, offset and length
    // must stay within 65535, type and decimals within 255, or they wrap silently.
    info.number = static_cast<unsigned short>(field->number);
    info.offset = static_cast<unsigned short>(field->offset);
    info.length = static_cast<unsigned short>(field->length);
    info.type = static_cast<unsigned char>(field->type);
    info.decimals = static_cast<unsigned char>(field->decimals);
    return ISAM_OK;
  }
  return ISAM_UNKNOWN_NAME;
}

// The header is reset and filled only after the index is found; on failure it stays untouched.
int CKVI_IsamKavi::KVI_GetIndexFromName(TINDEXHEADER* header, const char* indexName,
                                        const char* table) {
  if (!engine_ || !header || !indexName) return ISAM_UNKNOWN_NAME;
  const isam::IndexDef* index = nullptr;
  if (table && *table) {
    const isam::TableDef* def = engine_->Dict().Table(table);
    index = def ? def->IndexByName(indexName) : nullptr;
  } else {
    index = engine_->Dict().Index(indexName);  // the first table in dictionary order
  }
  if (!index) return ISAM_UNKNOWN_NAME;
  *header = TINDEXHEADER{};
  header->keyNumber = static_cast<unsigned char>(index->keyNumber);
  CopyName(header->name, index->name);
  CopyName(header->table, index->table);
  header->keyLength = static_cast<unsigned short>(index->keyLength);
  header->segments = static_cast<unsigned char>(index->segments.size());
  header->duplicates = index->duplicates ? 1 : 0;
  return ISAM_OK;
}

int CKVI_IsamKavi::KVI_GetRecordFieldName(const char* table, const char* recordDefinition,
                                          const char* fieldName, TRECORDFIELD* info) {
  // An empty name has to be stopped here, because KVI_GetRecFieldInfo would take it as a request
  // by number and look for field 0.
  if (!fieldName || !*fieldName) return ISAM_UNKNOWN_NAME;
  TRECORDFIELD found{};
  const int status =
      KVI_GetRecFieldInfo(1, table, recordDefinition, fieldName ? fieldName : "", 0, found);
  // `info` may be null when the caller only asks whether the field exists.
  if (status == ISAM_OK && info) *info = found;
  return status == ISAM_OK ? ISAM_OK : ISAM_UNKNOWN_NAME;
}

int CKVI_IsamKavi::KVI_GetRecordFromName(TRECORD* record, const char* recordDefinition) {
  if (!engine_ || !record || !recordDefinition) return ISAM_UNKNOWN_NAME;
  const isam::RecordDef* def = engine_->Dict().Record(recordDefinition);
  if (!def) return ISAM_UNKNOWN_NAME;
  *record = TRECORD{};
  CopyName(record->name, def->name);
  CopyName(record->table, def->table);
  // Unlike name and table, this text is not copied: the pointer leads into the dictionary's own
  // string, so do not use it after Close or Reopen.
  record->recordKind = def->kind.c_str();
  record->length = static_cast<unsigned short>(def->length);
  return ISAM_OK;
}

int CKVI_IsamKavi::KVI_StartTransaction() {
  return engine_ ? engine_->StartTransaction() : ISAM_FILE_NOT_OPEN;
}

int CKVI_IsamKavi::KVI_EndTransaction() {
  return engine_ ? engine_->EndTransaction() : ISAM_FILE_NOT_OPEN;
}

int CKVI_IsamKavi::KVI_AbortTransaction() {
  return engine_ ? engine_->AbortTransaction() : ISAM_FILE_NOT_OPEN;
}

int CKVI_IsamKavi::KVI_BeginReadSnapshot() {
  return engine_ ? engine_->BeginSnapshot() : ISAM_FILE_NOT_OPEN;
}

void CKVI_IsamKavi::KVI_EndReadSnapshot() {
  if (engine_) engine_->EndSnapshot();
}

// ISAM_TRANSACTION_ERROR is taken to mean that a transaction or snapshot already runs: own_ stays
// false and the status stays 0. A null database gives an object that does nothing.
CKVI_IsamKavi::ReadSnapshot::ReadSnapshot(CKVI_IsamKavi* database) : database_(database) {
  if (!database_) return;
  const int status = database_->KVI_BeginReadSnapshot();
  own_ = status == ISAM_OK;
  if (status != ISAM_OK && status != ISAM_TRANSACTION_ERROR) status_ = status;
}

// Ends only a snapshot this object began. Clearing own_ keeps the destructor, after an explicit
// End, from ending a snapshot begun by someone else since. The database object must outlive this
// one.
void CKVI_IsamKavi::ReadSnapshot::End() {
  if (own_) database_->KVI_EndReadSnapshot();
  own_ = false;
}

// Without an engine the result is 0, not ISAM_FILE_NOT_OPEN as in the transaction calls.
int CKVI_IsamKavi::KVI_RefuseWrites(int status) {
  return engine_ ? engine_->RefuseWrites(status) : 0;
}

// Translates the engine's places so that the header needs no engine types. A closed database
// answers Refused, the same as a path that leaves the root.
CKVI_IsamKavi::Folder CKVI_IsamKavi::FolderOf(const char* path) {
  if (!engine_) return Folder::Refused;
  switch (engine_->PlaceOf(path)) {
    case isam::Place::Office:
      return Folder::Office;
    case isam::Place::Bookkeeping:
      return Folder::Bookkeeping;
    case isam::Place::Month:
      return Folder::Month;
    case isam::Place::Other:
      return Folder::Other;
    case isam::Place::Refused:
      break;
  }
  return Folder::Refused;
}

int CKVI_IsamKavi::MakeFolder(const char* path) {
  return engine_ ? engine_->MakeFolder(path) : ISAM_FILE_NOT_OPEN;
}

// A null or unknown table and a closed database all give false, so false alone does not prove that
// the dictionary lists the table without a home.
bool CKVI_IsamKavi::IsDatabaseTable(const char* table) {
  const isam::TableDef* def = engine_ && table ? engine_->Dict().Table(table) : nullptr;
  return def && def->home != isam::Home::None;
}

namespace isam {

// The inner call picks the overload for isam::Engine by its argument type and does not recurse.
bool LoadFixture(CKVI_IsamKavi& database, const std::string& text, std::string* error) {
  if (!database.IsOpen()) {
    if (error) *error = database.OpenError();
    return false;
  }
  return LoadFixture(database.Engine(), text, error);
}

bool DumpTable(CKVI_IsamKavi& database, const std::string& table, const std::string& path,
               std::string* out, std::string* error) {
  if (!database.IsOpen()) {
    if (error) *error = database.OpenError();
    return false;
  }
  return DumpTable(database.Engine(), table, path, out, error);
}

}  // namespace isam

extern "C" {

// Reads neither the database nor the two numbers, so a closed or null database still gets the
// path. The size is taken as 260.
int KVI_GetBookKeepingPath(CKVI_IsamKavi*, char* buffer, int, int) {
  return CopyPath(buffer, 260, kBookKeepingPath);
}

// A size of zero or less counts as 260. A positive one is obeyed: size 4 gives "\DA" and
// ISAM_DATA_BUFFER_TOO_SHORT.
int KVI_GetDataDB(CKVI_IsamKavi*, char* buffer, int size) {
  return CopyPath(buffer, size > 0 ? size : 260, kDataPath);
}
}
