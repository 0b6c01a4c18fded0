#include "isamdb/engine.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "isamdb/field.h"

namespace isam {

namespace {

constexpr const char* kFileName = "KVI.DB";
constexpr const char* kWaitFileName = "KVI.WAIT";
// The page cache of each folder's file: 8 MB, so that a scan of a large table reads its pages from
// memory while no other workstation has written.
constexpr const char* kCacheSize = "cache_size = -8192";
constexpr int kMaxKey = 256;

// The writes of every connection of the process (Engine::WritesInProcess).
std::atomic<int64_t> writesInProcess{0};

// The kinds of reading statement each index has.
enum Query {
  kGreaterOrEqual,
  kGreater,
  kLessOrEqual,
  kLess,
  kFirst,
  kLast,
  kNext,
  kPrevious,
  kQueries
};

bool IsForward(Query q) {
  return q == kGreaterOrEqual || q == kGreater || q == kFirst || q == kNext;
}

// The reading statement of one kind for key column k<keyNumber> of a table.
// The condition of each kind of reading statement, K standing for the key column; the order
// follows the key and the insertion id, backwards for the kinds that read towards smaller keys.
// Get next and get previous continue from (key, id). On a unique index that is the next key. On
// an index with duplicates it is first the records of the same key beyond the id, then those of
// the following keys: two searches joined in order, because a search for the pair (key, id)
// would walk through every record of a key shared by many before it found its place, which makes
// a walk that writes as it goes (each write starts the walk's search anew) slow in the square of
// a key's records.
constexpr const char* kCondition[kQueries] = {
    "K >= ?1", "K > ?1", "K <= ?1", "K < ?1", "", "", "K = ?1 AND id > ?2", "K = ?1 AND id < ?2",
};
constexpr const char* kFollowing[kQueries] = {"", "", "", "", "", "", "K > ?1", "K < ?1"};

std::string QuerySql(const std::string& table, int keyNumber, Query query, bool duplicates) {
  std::string k = "k" + std::to_string(keyNumber);
  auto select = [&](const char* condition) {
    std::string sql = "SELECT id, rec, " + k + " FROM " + table;
    if (*condition) {
      sql += " WHERE ";
      for (const char* c = condition; *c; ++c) sql += *c == 'K' ? k : std::string(1, *c);
    }
    return sql;
  };
  std::string sql;
  if (!*kFollowing[query])
    sql = select(kCondition[query]);
  else if (!duplicates)
    sql = select(kFollowing[query]);
  else
    sql = select(kCondition[query]) + " UNION ALL " + select(kFollowing[query]);
  return sql + (IsForward(query) ? " ORDER BY " + k + ", id" : " ORDER BY " + k + " DESC, id DESC");
}

// The layout a stored table was made for: record length and every index with its segments. A
// table whose stored layout differs from the dictionary's is brought up to date when first used.
std::string Layout(const TableDef& table) {
  std::string layout = std::to_string(table.recordLength);
  for (const IndexDef& index : table.indexes) {
    layout += ";" + std::to_string(index.keyNumber) + (index.duplicates ? "d" : "u");
    for (const Segment& segment : index.segments)
      layout += ":" + std::to_string(segment.offset) + "," + std::to_string(segment.length) + "," +
                FieldTypeName(segment.type);
  }
  return layout;
}

// The status that names the cause of a failed SQLite call.
int StatusOf(int rc) {
  switch (rc & 0xFF) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
      return ISAM_OK;
    case SQLITE_BUSY:
      return ISAM_FILE_IN_USE;
    case SQLITE_LOCKED:
      return ISAM_RECORD_IN_USE;
    case SQLITE_FULL:
      return ISAM_DISK_FULL;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return ISAM_ACCESS_DENIED;
    case SQLITE_CANTOPEN:
      return ISAM_FILE_NOT_FOUND;
    case SQLITE_CONSTRAINT:
      return rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY
                 ? ISAM_DUPLICATE_KEY
                 : ISAM_IO_ERROR;
    default:
      return ISAM_IO_ERROR;
  }
}

// The status of a folder that could not be made or opened: missing, or not to be written.
int FolderStatus(const std::error_code& ec) {
  return ec == std::errc::permission_denied || ec == std::errc::read_only_file_system ||
                 ec == std::errc::operation_not_permitted
             ? ISAM_ACCESS_DENIED
             : ISAM_DIRECTORY_ERROR;
}

}  // namespace

struct Stmt {
  sqlite3_stmt* s = nullptr;
  Position* owner = nullptr;  // the position whose scan the statement is running
  bool open = false;          // stepped and not reset
};

struct IndexState {
  const IndexDef* def = nullptr;
  bool created = false;
  Stmt query[kQueries];
};

struct TableState {
  const TableDef* def = nullptr;
  int folder = 0;       // the index of its folder
  bool loaded = false;  // catalog read
  bool exists = false;
  bool stale = false;  // stored for another layout than the dictionary's
  int id = 0;
  std::string sqlName;              // schema.t<id>
  std::vector<IndexState> indexes;  // parallel to def->indexes
  Stmt insert, update, remove, maxAuto, row;
  Position shared;  // the position of plain record operations

  IndexState* Index(int keyNumber) {
    for (IndexState& index : indexes)
      if (index.def->keyNumber == keyNumber) return &index;
    return nullptr;
  }
};

struct Folder {
  std::filesystem::path dir;  // links resolved
  std::string schema;         // "main" for the office folder, else f<n>
  Place place = Place::Other;
  bool attached = false;
  bool catalogKnown = false;  // whether the file has a catalog is known
  bool catalog = false;       // the file has its catalog (kvi_table, kvi_index)
  uint64_t lastUse = 0;
  std::vector<std::unique_ptr<TableState>> tables;  // by dictionary ordinal
};

// ---------------------------------------------------------------------------------------------
// Positions

Position::~Position() {
  if (!engine_) return;
  Forget();
  auto& list = engine_->positions_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Position::Forget() {
  if (engine_ && scan_ && scanEpoch_ == engine_->epoch_ && scan_->owner == this && scan_->open)
    engine_->Release(*scan_);
  scan_ = nullptr;
  valid_ = false;
  open_ = false;
  keyNumber_ = -1;
}

// ---------------------------------------------------------------------------------------------
// Paths

bool IsEngineFile(std::string_view fileName) {
  std::string name(fileName);
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::string database = kFileName;
  // Beside the database the engine writes its journals under the database's name and a suffix
  // of its own ("-journal", "-wal", "-shm", and the super-journal "-mj..." of a commit over
  // several folders, which the next open needs to finish that commit): every such name counts.
  return name == kWaitFileName || name == database || name.starts_with(database + "-");
}

std::filesystem::path MapDataPath(const std::string& path, const std::filesystem::path& root) {
  std::string text = path;
  if (text.find('\0') != std::string::npos) return {};
  if (text.size() >= 2 && text[1] == ':' && std::isalpha(static_cast<unsigned char>(text[0])))
    text = text.substr(2);
  std::filesystem::path out = root;
  std::string part;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\\' || text[i] == '/') {
      if (part == "..") return {};
      if (!part.empty() && part != ".") out /= part;
      part.clear();
    } else {
      part += text[i];
    }
  }
  return out;
}

namespace {

// A folder as it really is: absolute, with every symbolic link of the part that exists
// followed; empty when that fails.
std::filesystem::path Resolved(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(dir, ec);
  if (ec) return {};
  std::filesystem::path real = std::filesystem::weakly_canonical(absolute, ec);
  if (ec) return {};
  std::string text = real.string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

bool Inside(const std::filesystem::path& dir, const std::filesystem::path& root) {
  std::filesystem::path relative = dir.lexically_relative(root);
  if (relative.empty()) return false;
  auto first = relative.begin();
  return first == relative.end() || *first != "..";
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Opening and closing

std::unique_ptr<Engine> Engine::Open(const EngineOptions& options, std::string* error) {
  std::unique_ptr<Engine> engine(new Engine());
  auto fail = [&](const std::string& what, int status = ISAM_OK) {
    if (error) {
      *error = what;
      if (*StatusCause(status)) *error += ". " + std::string(StatusCause(status));
    }
    return nullptr;
  };
  EngineOptions& o = engine->options_;
  o = options;
  std::error_code ec;
  std::filesystem::create_directories(options.officeFolder, ec);
  if (ec)
    return fail("Ordner der Bürodatenbank nicht anzulegen: " + options.officeFolder.string(),
                FolderStatus(ec));
  std::filesystem::create_directories(options.bookFolder, ec);
  if (ec)
    return fail("Ordner der Buchhaltungsdatenbank nicht anzulegen: " + options.bookFolder.string(),
                FolderStatus(ec));
  o.root = Resolved(options.root);
  o.officeFolder = Resolved(options.officeFolder);
  o.bookFolder = Resolved(options.bookFolder);
  if (o.root.empty() || o.officeFolder.empty() || o.bookFolder.empty())
    return fail("Ordner der Datenbank nicht erreichbar", ISAM_DIRECTORY_ERROR);
  engine->fileMarks_ = std::make_unique<FileMarkStore>(*engine);
  std::string dictionaryError;
  engine->dictionary_ = Dictionary::Shared(options.dictionaryDir, &dictionaryError);
  if (!engine->dictionary_) return fail(dictionaryError);

  const char* vfs = nullptr;
  if (options.diskFaults) {
    engine->faultFiles_ = std::make_unique<FaultFiles>(engine->faults_);
    vfs = engine->faultFiles_->Name();
    if (!vfs) return fail("Prüfschicht der Datenbankdateien nicht anzumelden");
  }
  std::string file = (o.officeFolder / kFileName).string();
  int rc = sqlite3_open_v2(file.c_str(), &engine->db_,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, vfs);
  if (rc != SQLITE_OK) {
    int status = StatusOf(rc);
    if (status == ISAM_FILE_NOT_FOUND && access(o.officeFolder.c_str(), W_OK) != 0)
      status = ISAM_ACCESS_DENIED;
    return fail("Datenbank nicht zu öffnen: " + file, status);
  }
  engine->waitSeed_ = static_cast<unsigned>(getpid()) * 2654435761u ^
                      static_cast<unsigned>(reinterpret_cast<uintptr_t>(engine.get()));
  sqlite3_busy_handler(engine->db_, &Engine::WaitForLock, engine.get());
  engine->waitFd_ =
      open((o.officeFolder / kWaitFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  sqlite3_extended_result_codes(engine->db_, 1);
  engine->attachLimit_ = sqlite3_limit(engine->db_, SQLITE_LIMIT_ATTACHED, -1);
  // The rollback journal commits a transaction over several folders atomically.
  rc = engine->Exec("PRAGMA journal_mode=DELETE");
  if (rc != SQLITE_OK) return fail("Datenbank nicht zu öffnen: " + file, StatusOf(rc));
  engine->Exec(std::string("PRAGMA main.") + kCacheSize);

  int office = engine->FolderIndex(o.officeFolder);
  Folder& main = *engine->folders_[office];
  main.schema = "main";
  main.attached = true;
  int book = engine->FolderIndex(o.bookFolder);
  int status = engine->Attach(*engine->folders_[book], true);
  if (status != ISAM_OK)
    return fail("Buchhaltungsdatenbank nicht zu öffnen: " + o.bookFolder.string(), status);
  return engine;
}

Engine::~Engine() {
  for (Position* position : positions_) position->engine_ = nullptr;
  positions_.clear();
  openScans_.clear();
  const bool host = inTransaction_;
  if (Running()) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  inTransaction_ = unitTx_ = false;
  savepoints_ = 0;
  if (host) RunAfterHost(false);
  for (auto& folder : folders_)
    for (auto& state : folder->tables)
      if (state) FinalizeTable(*state);
  if (db_) sqlite3_close_v2(db_);
  if (waitFd_ >= 0) close(waitFd_);
  faultFiles_.reset();
}

// ---------------------------------------------------------------------------------------------
// SQL helpers

// Another workstation holds the lock: try again after a short, varying pause until the wait is
// over. Short pauses give each waiting workstation its turn soon after the lock is free, where
// long ones let a busy writer take it again and again.
int Engine::WaitForLock(void* self, int tries) {
  auto* engine = static_cast<Engine*>(self);
  if (tries == 0) {
    engine->waitStart_ = std::chrono::steady_clock::now();
    engine->MarkWaiting();
  }
  return engine->Pause() ? 1 : 0;
}

bool Engine::Pause() {
  if (std::chrono::steady_clock::now() - waitStart_ >=
      std::chrono::milliseconds(options_.busyTimeoutMs))
    return false;
  waitSeed_ = waitSeed_ * 1103515245u + 12345u;
  std::this_thread::sleep_for(std::chrono::microseconds(100 + (waitSeed_ >> 16) % 900));
  return true;
}

namespace {

// The bytes of KVI.WAIT: the marks of waiting workstations, and the office's write lock.
constexpr off_t kWaitingByte = 0;
constexpr off_t kWriteByte = 1;

// A lock of `type` on one byte of the wait file (F_OFD_SETLK: true when set), or the test whether
// another open file holds one there that conflicts with `type` (F_OFD_GETLK: true when one does).
// Locks of the open file, so that two engines of one process exclude each other too.
bool ByteLock(int fd, off_t byte, short type, int command) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = byte;
  lock.l_len = 1;
  if (fcntl(fd, command, &lock) != 0) return false;
  return command != F_OFD_GETLK || lock.l_type != F_UNLCK;
}

}  // namespace

// Workstations that wait for a lock take turns. A waiting one marks itself with a shared lock on
// the first byte of KVI.WAIT in the office folder; one that has just committed or rolled back
// lets the marked ones take the lock before it goes on (up to 100 ms). Without this a
// workstation that saves sheet after sheet would take the lock again at once each time, and one
// that polls for it could wait beyond its time although the lock was free again and again.
void Engine::MarkWaiting() {
  if (waitFd_ >= 0 && !waiting_) waiting_ = ByteLock(waitFd_, kWaitingByte, F_RDLCK, F_OFD_SETLK);
}

void Engine::StopWaiting() {
  if (!waiting_) return;
  ByteLock(waitFd_, kWaitingByte, F_UNLCK, F_OFD_SETLK);
  waiting_ = false;
}

void Engine::LetWaitingGo() {
  if (waitFd_ < 0) return;
  for (int i = 0; i < 500 && ByteLock(waitFd_, kWaitingByte, F_WRLCK, F_OFD_GETLK); ++i)
    std::this_thread::sleep_for(std::chrono::microseconds(200));
}

// The office's write lock: one workstation writes at a time. Every write transaction (also a
// single write outside one) takes it before it begins and holds it to its end, so that SQLite
// never has to turn another writer's read lock into a write lock (which it refuses at once
// rather than wait), and a transaction that writes one folder's file commits that file alone.
// The lock is an exclusive lock on the second byte of KVI.WAIT. Without that file the
// transaction takes SQLite's write lock of every attached file at once (BEGIN IMMEDIATE).
int Engine::BeginWrite() {
  if (waitFd_ >= 0) {
    waitStart_ = std::chrono::steady_clock::now();
    bool locked;
    while (!(locked = ByteLock(waitFd_, kWriteByte, F_WRLCK, F_OFD_SETLK))) {
      if (errno != EAGAIN && errno != EACCES) break;  // no lock here: SQLite's own below
      MarkWaiting();
      if (!Pause()) {
        StopWaiting();
        return ISAM_FILE_IN_USE;
      }
    }
    StopWaiting();
    if (locked) {
      int rc = sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
      if (rc == SQLITE_OK) {
        writeLocked_ = true;
        return ISAM_OK;
      }
      ByteLock(waitFd_, kWriteByte, F_UNLCK, F_OFD_SETLK);
      return StatusOf(rc);
    }
  }
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  StopWaiting();
  return rc == SQLITE_OK ? ISAM_OK : StatusOf(rc);
}

void Engine::EndWrite() {
  if (writeLocked_) {
    ByteLock(waitFd_, kWriteByte, F_UNLCK, F_OFD_SETLK);
    writeLocked_ = false;
  }
  LetWaitingGo();
}

int Engine::Exec(const std::string& sql) {
  if (failed_) return SQLITE_ABORT;
  int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) Failure(rc);
  return rc;
}

int Engine::Failure(int rc) {
  int status = StatusOf(rc);
  if (status == ISAM_OK) status = ISAM_IO_ERROR;
  if ((Running() || snapshot_) && !failed_ && sqlite3_get_autocommit(db_)) failed_ = status;
  return status;
}

int Engine::Compile(Stmt& stmt, const std::string& sql) {
  if (stmt.s) return SQLITE_OK;
  int rc = sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt.s, nullptr);
  if (rc == SQLITE_OK) return rc;
  sqlite3_finalize(stmt.s);
  stmt.s = nullptr;
  return rc;
}

void Engine::Release(Stmt& stmt) {
  if (stmt.s) sqlite3_reset(stmt.s);
  if (stmt.open) {
    stmt.open = false;
    openScans_.erase(std::remove(openScans_.begin(), openScans_.end(), &stmt), openScans_.end());
  }
  stmt.owner = nullptr;
}

void Engine::Claim(Stmt& stmt) {
  Release(stmt);
}

void Engine::ResetScans() {
  for (Stmt* stmt : openScans_) {
    sqlite3_reset(stmt->s);
    stmt->open = false;
    stmt->owner = nullptr;
  }
  openScans_.clear();
  ++epoch_;
}

void Engine::FinalizeTable(TableState& state) {
  auto finalize = [this](Stmt& stmt) {
    if (stmt.open)
      openScans_.erase(std::remove(openScans_.begin(), openScans_.end(), &stmt), openScans_.end());
    sqlite3_finalize(stmt.s);
    stmt = Stmt{};
  };
  for (IndexState& index : state.indexes)
    for (Stmt& stmt : index.query) finalize(stmt);
  finalize(state.insert);
  finalize(state.update);
  finalize(state.remove);
  finalize(state.maxAuto);
  finalize(state.row);
  ++epoch_;
}

void Engine::ForgetAllStatements() {
  ResetScans();
  for (auto& folder : folders_) {
    folder->catalogKnown = false;
    for (auto& state : folder->tables)
      if (state) {
        FinalizeTable(*state);
        state->loaded = false;
      }
  }
}

int Engine::Atomically(const std::function<int()>& work) {
  if (failed_) return failed_;
  // Inside a guarded call the writes belong to the call's unit.
  if (int status = BeginUnit(); status != ISAM_OK) return status;
  ResetScans();
  // Outside a transaction the unit is a write transaction of its own, which takes the write lock
  // at once; inside one it is a savepoint.
  bool own = !Running();
  std::string name = "kvi" + std::to_string(savepoints_ + 1);
  if (own) {
    if (int status = BeginWrite(); status != ISAM_OK) return status;
  } else if (int rc = sqlite3_exec(db_, ("SAVEPOINT " + name).c_str(), nullptr, nullptr, nullptr);
             rc != SQLITE_OK) {
    return Failure(rc);
  }
  ++savepoints_;
  int status;
  try {
    status = work();
  } catch (...) {
    status = ISAM_IO_ERROR;
  }
  ResetScans();
  if (status == ISAM_OK && failed_) status = failed_;
  if (status == ISAM_OK) {
    int rc =
        sqlite3_exec(db_, own ? "COMMIT" : ("RELEASE " + name).c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) status = Failure(rc);
  }
  StopWaiting();
  if (status != ISAM_OK) {
    if (own) {
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    } else if (!failed_) {
      sqlite3_exec(db_, ("ROLLBACK TO " + name).c_str(), nullptr, nullptr, nullptr);
      sqlite3_exec(db_, ("RELEASE " + name).c_str(), nullptr, nullptr, nullptr);
    }
    // A table made in the unit is undone with it: what the engine knows of the catalog goes.
    if (schemaChanged_) ForgetAllStatements();
  }
  --savepoints_;
  if (own) {
    failed_ = 0;
    schemaChanged_ = false;
    EndWrite();
  }
  return status;
}

// ---------------------------------------------------------------------------------------------
// Folders and tables

std::string Engine::HomePath(const TableDef& table) const {
  if (table.home == Home::User) return options_.userPath ? options_.userPath() : "";
  if (table.home != Home::Bookkeeping) return "";
  std::string path = "\\";
  for (const auto& part : options_.bookFolder.lexically_relative(options_.root))
    if (!part.empty() && part != ".") path += part.string() + "\\";
  return path;
}

int Engine::FolderIndex(const std::filesystem::path& dir) {
  std::string key = dir.string();
  auto it = folderByDir_.find(key);
  if (it != folderByDir_.end()) return it->second;
  auto folder = std::make_unique<Folder>();
  folder->dir = dir;
  if (dir == options_.officeFolder)
    folder->place = Place::Office;
  else if (dir == options_.bookFolder)
    folder->place = Place::Bookkeeping;
  else if (dir.parent_path() == options_.bookFolder)
    folder->place = Place::Month;
  int index = static_cast<int>(folders_.size());
  folder->schema = "f" + std::to_string(index);
  folder->tables.resize(dictionary_->Tables().size());
  folders_.push_back(std::move(folder));
  folderByDir_[key] = index;
  return index;
}

int Engine::FolderOf(const char* path) {
  if (!path || !*path) return 0;
  auto it = folderByPath_.find(path);
  if (it != folderByPath_.end()) return it->second;
  std::filesystem::path dir =
      options_.mapPath ? options_.mapPath(path) : MapDataPath(path, options_.root);
  if (dir.empty()) return -1;
  dir = Resolved(dir);
  if (dir.empty() || !Inside(dir, options_.root)) return -1;
  int index = FolderIndex(dir);
  folderByPath_[path] = index;
  return index;
}

Place Engine::PlaceOf(const char* path) {
  int index = FolderOf(path);
  return index < 0 ? Place::Refused : folders_[index]->place;
}

int Engine::MakeFolder(const char* path) {
  int index = FolderOf(path);
  if (index < 0) return ISAM_FILE_NOT_FOUND;
  const std::filesystem::path& dir = folders_[index]->dir;
  // A link put in since the path was first resolved must not lead outside either.
  if (Resolved(dir) != dir) return ISAM_ACCESS_DENIED;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return ec ? FolderStatus(ec) : ISAM_OK;
}

bool Engine::Implicit(const Folder& folder, const TableDef& table) const {
  switch (table.home) {
    case Home::Office:
      return folder.place == Place::Office;
    case Home::Bookkeeping:
      return folder.place == Place::Bookkeeping || folder.place == Place::Month;
    case Home::User:
      return folder.place == Place::Other || (!options_.userPath && folder.place == Place::Office);
    case Home::None:
      return false;
  }
  return false;
}

// Attaches the folder's file; with `create` the folder and file are made when missing. 12 when
// the file is missing and not to be made.
int Engine::Attach(Folder& folder, bool create) {
  if (folder.attached) return ISAM_OK;
  // The folder was resolved inside the root; a link put in since then must not lead outside.
  if (Resolved(folder.dir) != folder.dir) return ISAM_ACCESS_DENIED;
  std::error_code ec;
  std::filesystem::path file = folder.dir / kFileName;
  if (!std::filesystem::exists(file, ec)) {
    if (!create) return ISAM_FILE_NOT_FOUND;
    std::filesystem::create_directories(folder.dir, ec);
    if (ec) return FolderStatus(ec);
  }
  if (attached_ >= attachLimit_ && !MakeRoom()) {
    // A guarded call whose unit needs more folders than can be attached at once is refused.
    if (unitArmed_) unitFault_ = ISAM_FILE_TABLE_FULL;
    return ISAM_FILE_TABLE_FULL;
  }
  sqlite3_stmt* stmt = nullptr;
  std::string sql = "ATTACH DATABASE ?1 AS " + folder.schema;
  int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    std::string name = file.string();
    sqlite3_bind_text(stmt, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    rc = sqlite3_step(stmt);
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) {
    if ((rc & 0xFF) != SQLITE_CANTOPEN) return Failure(rc);
    if (!std::filesystem::is_directory(folder.dir, ec)) return ISAM_DIRECTORY_ERROR;
    return access(folder.dir.c_str(), R_OK | W_OK) != 0 ? ISAM_ACCESS_DENIED : ISAM_FILE_NOT_FOUND;
  }
  folder.attached = true;
  folder.catalogKnown = false;
  Exec("PRAGMA " + folder.schema + "." + kCacheSize);
  ++attached_;
  return ISAM_OK;
}

// Detaches the folder used longest ago (never the office or bookkeeping folder), outside
// transactions only.
bool Engine::MakeRoom() {
  if (Running()) return false;
  Folder* oldest = nullptr;
  for (std::size_t i = 2; i < folders_.size(); ++i) {
    Folder& folder = *folders_[i];
    if (folder.attached && (!oldest || folder.lastUse < oldest->lastUse)) oldest = &folder;
  }
  if (!oldest) return false;
  Detach(*oldest);
  return !oldest->attached;
}

void Engine::Detach(Folder& folder) {
  ResetScans();
  for (auto& state : folder.tables)
    if (state) {
      FinalizeTable(*state);
      state->loaded = false;
    }
  if (Exec("DETACH DATABASE " + folder.schema) == SQLITE_OK) {
    folder.attached = false;
    --attached_;
  }
}

int Engine::State(int folderIndex, const TableDef& table, TableState** out) {
  Folder& folder = *folders_[folderIndex];
  auto& slot = folder.tables[table.ordinal];
  if (!slot) {
    slot = std::make_unique<TableState>();
    slot->def = &table;
    slot->folder = folderIndex;
    for (const IndexDef& index : table.indexes) {
      IndexState state;
      state.def = &index;
      slot->indexes.push_back(state);
    }
  }
  if (!slot->loaded) {
    int status = LoadCatalog(folder, *slot);
    if (status != ISAM_OK) return status;
  }
  if (slot->exists && slot->stale) {
    int status = Relayout(folder, *slot);
    if (status != ISAM_OK) return status;
  }
  *out = slot.get();
  return ISAM_OK;
}

int Engine::LoadCatalog(Folder& folder, TableState& state) {
  state.exists = false;
  state.stale = false;
  for (IndexState& index : state.indexes) index.created = false;
  // A file gets its catalog with its first table; until then it has no tables.
  if (!folder.catalogKnown) {
    sqlite3_stmt* stmt = nullptr;
    std::string sql = "SELECT count(*) FROM " + folder.schema +
                      ".sqlite_master WHERE type = 'table' AND name = 'kvi_table'";
    int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) folder.catalog = sqlite3_column_int(stmt, 0) > 0;
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return Failure(rc);
    folder.catalogKnown = true;
  }
  if (!folder.catalog) {
    state.loaded = true;
    return ISAM_OK;
  }
  sqlite3_stmt* stmt = nullptr;
  std::string sql = "SELECT id, layout FROM " + folder.schema + ".kvi_table WHERE name = ?1";
  int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_bind_text(stmt, 1, state.def->name.c_str(), -1, SQLITE_STATIC);
    rc = sqlite3_step(stmt);
  }
  if (rc == SQLITE_ROW) {
    state.exists = true;
    state.id = sqlite3_column_int(stmt, 0);
    state.sqlName = folder.schema + ".t" + std::to_string(state.id);
    const auto* layout = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
    state.stale = Layout(*state.def) != (layout ? layout : "");
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return Failure(rc);
  if (state.exists) {
    sql = "SELECT keyno FROM " + folder.schema + ".kvi_index WHERE tid = ?1";
    rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_bind_int(stmt, 1, state.id);
      while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        if (IndexState* index = state.Index(sqlite3_column_int(stmt, 0))) index->created = true;
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return Failure(rc);
  }
  state.loaded = true;
  return ISAM_OK;
}

int Engine::CreateTable(Folder& folder, TableState& state) {
  schemaChanged_ = true;
  ResetScans();
  FinalizeTable(state);
  const TableDef& def = *state.def;
  const std::string& s = folder.schema;
  int status = Atomically([&]() -> int {
    int rc;
    if (!folder.catalog) {
      if ((rc = Exec("CREATE TABLE IF NOT EXISTS " + s +
                     ".kvi_table(name TEXT PRIMARY KEY, id INTEGER NOT NULL UNIQUE, "
                     "reclen INTEGER NOT NULL, layout TEXT NOT NULL DEFAULT '')")) != SQLITE_OK ||
          (rc = Exec("CREATE TABLE IF NOT EXISTS " + s +
                     ".kvi_index(tid INTEGER NOT NULL, keyno INTEGER NOT NULL, "
                     "PRIMARY KEY(tid, keyno))")) != SQLITE_OK)
        return Failure(rc);
      folder.catalog = true;
      folder.catalogKnown = true;
    }
    // A table made anew gets a number that its old one never had, so that the old one's rows
    // are never taken for its own (WatchWrites).
    int id = 1;
    {
      sqlite3_stmt* stmt = nullptr;
      std::string sql = "SELECT coalesce(max(id), 0) + 1 FROM " + s + ".kvi_table";
      rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
      if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
      if (rc == SQLITE_ROW) id = sqlite3_column_int(stmt, 0);
      sqlite3_finalize(stmt);
      if (rc != SQLITE_ROW) return Failure(rc);
    }
    if (state.exists && watching_) {
      sqlite3_stmt* stmt = nullptr;
      std::string sql = "SELECT id FROM " + state.sqlName;
      std::vector<int64_t> ids;
      rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
      while (rc == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        ids.push_back(sqlite3_column_int64(stmt, 0));
      sqlite3_finalize(stmt);
      for (int64_t row : ids) Touch(state, row, true);
      FinalizeTable(state);  // its reading statement, before the table goes
    }
    if (state.exists) {
      if ((rc = Exec("DROP TABLE " + state.sqlName)) != SQLITE_OK ||
          (rc = Exec("DELETE FROM " + s + ".kvi_index WHERE tid = " + std::to_string(state.id))) !=
              SQLITE_OK ||
          (rc = Exec("DELETE FROM " + s + ".kvi_table WHERE id = " + std::to_string(state.id))) !=
              SQLITE_OK)
        return Failure(rc);
    }
    std::string t = "t" + std::to_string(id);
    std::string sql = "CREATE TABLE " + s + "." + t +
                      "(id INTEGER PRIMARY KEY AUTOINCREMENT, rec BLOB NOT NULL, a INTEGER";
    for (const IndexDef& index : def.indexes)
      sql += ", k" + std::to_string(index.keyNumber) + " BLOB";
    sql += ")";
    if ((rc = Exec(sql)) != SQLITE_OK) return Failure(rc);
    if (def.autoIncrement &&
        (rc = Exec("CREATE INDEX " + s + "." + t + "_a ON " + t + "(a)")) != SQLITE_OK)
      return Failure(rc);
    {
      sqlite3_stmt* stmt = nullptr;
      sql = "INSERT INTO " + s + ".kvi_table(name, id, reclen, layout) VALUES (?1, ?2, ?3, ?4)";
      std::string layout = Layout(def);
      rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
      if (rc == SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, def.name.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_int(stmt, 2, id);
        sqlite3_bind_int(stmt, 3, def.recordLength);
        sqlite3_bind_text(stmt, 4, layout.c_str(), -1, SQLITE_STATIC);
        rc = sqlite3_step(stmt);
      }
      sqlite3_finalize(stmt);
      if (rc != SQLITE_DONE) return Failure(rc);
    }
    state.exists = true;
    state.stale = false;
    state.id = id;
    state.sqlName = s + "." + t;
    for (IndexState& index : state.indexes) {
      index.created = false;
      if (index.def->later) continue;
      int st = CreateIndex(folder, state, *index.def);
      if (st != ISAM_OK) return st;
    }
    return ISAM_OK;
  });
  if (status != ISAM_OK) state.loaded = false;
  return status;
}

int Engine::CreateIndex(Folder& folder, TableState& state, const IndexDef& def) {
  schemaChanged_ = true;
  IndexState* index = state.Index(def.keyNumber);
  if (!index) return ISAM_INVALID_KEY_NUMBER;
  if (index->created) return ISAM_OK;
  std::string k = "k" + std::to_string(def.keyNumber);
  std::string t = "t" + std::to_string(state.id);
  std::string sql = std::string("CREATE ") + (def.duplicates ? "" : "UNIQUE ") + "INDEX " +
                    folder.schema + "." + t + "_" + k + " ON " + t + "(" + k + ")";
  int status = Atomically([&]() -> int {
    int rc = Exec(sql);
    if (rc == SQLITE_OK)
      rc = Exec("INSERT INTO " + folder.schema + ".kvi_index(tid, keyno) VALUES (" +
                std::to_string(state.id) + ", " + std::to_string(def.keyNumber) + ")");
    return rc == SQLITE_OK ? ISAM_OK : Failure(rc);
  });
  if (status == ISAM_OK) index->created = true;
  return status;
}

// Brings a stored table to the dictionary's present layout: key columns for new indexes, every
// record's keys computed anew (records of another length cut or filled with zero bytes), the
// indexes made again. Indexes made by create-index stay made.
int Engine::Relayout(Folder& folder, TableState& state) {
  schemaChanged_ = true;
  ResetScans();
  FinalizeTable(state);
  const TableDef& def = *state.def;
  const std::string& s = folder.schema;
  std::string t = "t" + std::to_string(state.id);
  std::vector<bool> made;
  for (const IndexState& index : state.indexes) made.push_back(index.created);
  int status = Atomically([&]() -> int {
    std::vector<std::string> columns;
    {
      sqlite3_stmt* stmt = nullptr;
      std::string sql = "SELECT name FROM pragma_table_info(?1, ?2)";
      int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
      if (rc == SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, t.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, s.c_str(), -1, SQLITE_TRANSIENT);
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
          columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
      }
      sqlite3_finalize(stmt);
      if (rc != SQLITE_DONE) return Failure(rc);
    }
    int rc;
    for (const IndexDef& index : def.indexes) {
      std::string k = "k" + std::to_string(index.keyNumber);
      if (std::find(columns.begin(), columns.end(), k) != columns.end()) continue;
      if ((rc = Exec("ALTER TABLE " + state.sqlName + " ADD COLUMN " + k + " BLOB")) != SQLITE_OK)
        return Failure(rc);
    }
    for (int n = 0; n <= 118; ++n)
      if ((rc = Exec("DROP INDEX IF EXISTS " + s + "." + t + "_k" + std::to_string(n))) !=
          SQLITE_OK)
        return Failure(rc);
    if ((rc = Exec("DELETE FROM " + s + ".kvi_index WHERE tid = " + std::to_string(state.id))) !=
        SQLITE_OK)
      return Failure(rc);
    std::vector<std::pair<int64_t, std::vector<unsigned char>>> rows;
    sqlite3_stmt* stmt = nullptr;
    std::string sql = "SELECT id, rec FROM " + state.sqlName;
    rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
      while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* rec = static_cast<const unsigned char*>(sqlite3_column_blob(stmt, 1));
        std::vector<unsigned char> record(rec, rec + sqlite3_column_bytes(stmt, 1));
        record.resize(def.recordLength, 0);
        rows.emplace_back(sqlite3_column_int64(stmt, 0), std::move(record));
      }
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return Failure(rc);
    for (const auto& [id, record] : rows)
      if ((rc = Rewrite(state, id, record.data())) != SQLITE_DONE) return Failure(rc);
    if (def.autoIncrement && (rc = Exec("CREATE INDEX IF NOT EXISTS " + s + "." + t + "_a ON " + t +
                                        "(a)")) != SQLITE_OK)
      return Failure(rc);
    std::string layout = Layout(def);
    sql = "UPDATE " + s + ".kvi_table SET reclen = ?1, layout = ?2 WHERE id = ?3";
    rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_bind_int(stmt, 1, def.recordLength);
      sqlite3_bind_text(stmt, 2, layout.c_str(), -1, SQLITE_STATIC);
      sqlite3_bind_int(stmt, 3, state.id);
      rc = sqlite3_step(stmt);
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return Failure(rc);
    for (std::size_t i = 0; i < state.indexes.size(); ++i) {
      IndexState& index = state.indexes[i];
      index.created = false;
      if (index.def->later && !made[i]) continue;
      int st = CreateIndex(folder, state, *index.def);
      if (st != ISAM_OK) return st;
    }
    return ISAM_OK;
  });
  FinalizeTable(state);  // statements made for the old columns
  if (status == ISAM_OK) state.stale = false;
  return status;
}
// ---------------------------------------------------------------------------------------------
// Operations

int Engine::Operate(int operation, const char* path, const char* table, void* data, int* length,
                    void* key, int keyNumber, Position* position) {
  struct Done {
    Engine& engine;
    ~Done() { engine.StopWaiting(); }
  } done{*this};
  try {
    switch (operation) {
      case ISAM_OPEN:
      case ISAM_CLOSE:
      case ISAM_INSERT:
      case ISAM_UPDATE:
      case ISAM_DELETE:
      case ISAM_GET_EQUAL:
      case ISAM_GET_NEXT:
      case ISAM_GET_PREVIOUS:
      case ISAM_GET_GREATER:
      case ISAM_GET_GREATER_OR_EQUAL:
      case ISAM_GET_LESS:
      case ISAM_GET_LESS_OR_EQUAL:
      case ISAM_GET_FIRST:
      case ISAM_GET_LAST:
      case ISAM_CREATE:
      case ISAM_CREATE_INDEX:
      case ISAM_INSERT_EXTENDED:
        break;
      default:
        return ISAM_INVALID_OPERATION;
    }
    if (!table || !*table) return ISAM_UNKNOWN_NAME;
    const TableDef* def = dictionary_->Table(table);
    if (!def) return ISAM_UNKNOWN_NAME;
    // Opening a table the dictionary knows: its folder and file are made with its first write.
    if (operation == ISAM_OPEN) return ISAM_OK;
    if (failed_ && operation != ISAM_CLOSE) return failed_;
    const bool writing = operation == ISAM_INSERT || operation == ISAM_INSERT_EXTENDED ||
                         operation == ISAM_UPDATE || operation == ISAM_DELETE ||
                         operation == ISAM_CREATE || operation == ISAM_CREATE_INDEX;
    if (writing && refused_) return refused_;
    if (writing && snapshot_) return ISAM_TRANSACTION_ERROR;
    if (writing)
      if (int status = BeginUnit(); status != ISAM_OK) return status;
    // A table kept per user lives in the signed-on user's folder.
    std::string userPath;
    if (def->home == Home::User && (!path || !*path) && options_.userPath) {
      userPath = options_.userPath();
      path = userPath.c_str();
    }
    if (operation == ISAM_INSERT || operation == ISAM_INSERT_EXTENDED || operation == ISAM_UPDATE ||
        operation == ISAM_DELETE)
      if (int status = faults_.OnRecord(operation, def->name)) return status;

    int folderIndex = FolderOf(path);
    if (folderIndex < 0) return ISAM_FILE_NOT_FOUND;
    Folder& folder = *folders_[folderIndex];
    folder.lastUse = ++useClock_;
    const bool implicit = Implicit(folder, *def);
    const bool making = operation == ISAM_INSERT || operation == ISAM_INSERT_EXTENDED ||
                        operation == ISAM_CREATE_INDEX;

    int status = Attach(folder, operation == ISAM_CREATE || (implicit && making));
    if (status == ISAM_FILE_NOT_FOUND && implicit)
      return EmptyAnswer(operation, *def, data, length, keyNumber);
    if (status != ISAM_OK) return status;
    TableState* state = nullptr;
    status = State(folderIndex, *def, &state);
    if (status != ISAM_OK) return status;

    Position& pos = position ? *position : state->shared;
    if (pos.engine_ != this) {
      pos.engine_ = this;
      positions_.push_back(&pos);
    }
    if (pos.folder_ != folderIndex || pos.table_ != def) {
      pos.Forget();
      pos.folder_ = folderIndex;
      pos.table_ = def;
    }

    if (operation == ISAM_CREATE) {
      pos.Forget();
      status = CreateTable(folder, *state);
      if (status == ISAM_OK) {
        pos.open_ = true;
        writesInProcess.fetch_add(1, std::memory_order_relaxed);
      }
      return status;
    }
    if (!state->exists) {
      if (!implicit) return operation == ISAM_CLOSE ? ISAM_FILE_NOT_OPEN : ISAM_FILE_NOT_FOUND;
      if (!making) return EmptyAnswer(operation, *def, data, length, keyNumber);
    }

    auto* bytes = static_cast<unsigned char*>(data);
    auto* keyBytes = static_cast<unsigned char*>(key);
    auto write = [&]() -> int {
      switch (operation) {
        case ISAM_CREATE_INDEX: {
          const IndexDef* index = def->Index(keyNumber);
          return index ? CreateIndex(folder, *state, *index) : ISAM_INVALID_KEY_NUMBER;
        }
        case ISAM_INSERT:
          return Insert(*state, pos, bytes, length, keyBytes, keyNumber);
        case ISAM_INSERT_EXTENDED:
          return InsertExtended(*state, pos, bytes, length, keyNumber);
        case ISAM_UPDATE:
          return Update(*state, pos, bytes, length, keyBytes);
        default:
          return Delete(*state, pos);
      }
    };
    switch (operation) {
      case ISAM_CLOSE: {
        bool wasOpen = pos.open_;
        pos.Forget();
        return wasOpen ? ISAM_OK : ISAM_FILE_NOT_OPEN;
      }
      case ISAM_CREATE_INDEX:
      case ISAM_INSERT:
      case ISAM_INSERT_EXTENDED:
      case ISAM_UPDATE:
      case ISAM_DELETE:
        if (state->exists && KeepScans()) {
          status = write();
        } else {
          // Outside a transaction a write is a unit of its own under the office's write lock; a
          // table is made inside the commit of its first write: both or neither stay.
          status = Atomically([&]() -> int {
            int made = state->exists ? ISAM_OK : CreateTable(folder, *state);
            return made != ISAM_OK ? made : write();
          });
        }
        break;
      default:
        status = Get(operation, *state, pos, bytes, length, keyBytes, keyNumber);
        if (status == ISAM_OK) faults_.OnRead(def->name);
        break;
    }
    if (status == ISAM_OK) pos.open_ = true;
    if (status == ISAM_OK && writing) writesInProcess.fetch_add(1, std::memory_order_relaxed);
    return status;
  } catch (...) {
    return ISAM_IO_ERROR;
  }
}

int Engine::EmptyAnswer(int operation, const TableDef& table, void* data, int* length,
                        int keyNumber) {
  switch (operation) {
    case ISAM_CLOSE:
      return ISAM_FILE_NOT_OPEN;
    case ISAM_UPDATE:
    case ISAM_DELETE:
    case ISAM_GET_NEXT:
    case ISAM_GET_PREVIOUS:
      return ISAM_INVALID_POSITIONING;
    case ISAM_INSERT:
    case ISAM_INSERT_EXTENDED:
    case ISAM_CREATE_INDEX:
      return ISAM_FILE_NOT_FOUND;  // the folder could not be made
    default:
      break;
  }
  const IndexDef* index = table.Index(keyNumber);
  if (!index || index->later) return ISAM_INVALID_KEY_NUMBER;
  if (!data || !length || *length < table.recordLength) return ISAM_DATA_BUFFER_TOO_SHORT;
  return operation == ISAM_GET_EQUAL ? ISAM_KEY_NOT_FOUND : ISAM_END_OF_FILE;
}

int Engine::BindKeys(sqlite3_stmt* stmt, int first, const TableState& state,
                     const unsigned char* record) {
  unsigned char encoded[kMaxKey];
  for (const IndexState& index : state.indexes) {
    EncodeKey(*index.def, record, true, encoded);
    sqlite3_bind_blob(stmt, first++, encoded, index.def->keyLength, SQLITE_TRANSIENT);
  }
  return first;
}

int Engine::Insert(TableState& state, Position& pos, unsigned char* data, int* length,
                   unsigned char* key, int keyNumber) {
  const TableDef& def = *state.def;
  if (!data || !length) return ISAM_DATA_BUFFER_TOO_SHORT;
  if (*length != def.recordLength) return ISAM_INVALID_RECORD_LENGTH;
  std::vector<unsigned char> record(data, data + def.recordLength);
  ResetScans();
  int rc;
  int64_t number = 0;
  if (def.autoIncrement) {
    number = GetInteger(record.data(), 0, 4, FieldType::AutoInc);
    if (number == 0) {
      if ((rc = Compile(state.maxAuto, "SELECT coalesce(max(a), 0) FROM " + state.sqlName)) !=
          SQLITE_OK)
        return Failure(rc);
      sqlite3_stmt* max = state.maxAuto.s;
      rc = sqlite3_step(max);
      number = rc == SQLITE_ROW ? sqlite3_column_int64(max, 0) + 1 : 0;
      sqlite3_reset(max);
      if (rc != SQLITE_ROW) return Failure(rc);
      if (number > 0x7FFFFFFF) return ISAM_IO_ERROR;
      SetInteger(record.data(), 0, 4, number);
    }
  }
  if (!state.insert.s) {
    std::string sql = "INSERT INTO " + state.sqlName + "(rec, a";
    for (const IndexState& index : state.indexes)
      sql += ", k" + std::to_string(index.def->keyNumber);
    sql += ") VALUES (?1, ?2";
    for (std::size_t i = 0; i < state.indexes.size(); ++i) sql += ", ?" + std::to_string(i + 3);
    sql += ")";
    if ((rc = Compile(state.insert, sql)) != SQLITE_OK) return Failure(rc);
  }
  sqlite3_stmt* stmt = state.insert.s;
  sqlite3_bind_blob(stmt, 1, record.data(), def.recordLength, SQLITE_STATIC);
  if (def.autoIncrement)
    sqlite3_bind_int64(stmt, 2, number);
  else
    sqlite3_bind_null(stmt, 2);
  BindKeys(stmt, 3, state, record.data());
  rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  if (rc != SQLITE_DONE) return Failure(rc);
  std::memcpy(data, record.data(), 4 * def.autoIncrement);
  pos.valid_ = true;
  pos.id_ = sqlite3_last_insert_rowid(db_);
  if (watching_) Touch(state, pos.id_, false);
  pos.record_ = std::move(record);
  pos.keyNumber_ = keyNumber;
  if (key)
    if (const IndexDef* index = def.Index(keyNumber)) ExtractKey(*index, data, key);
  return ISAM_OK;
}

int Engine::InsertExtended(TableState& state, Position& pos, unsigned char* data, int* length,
                           int keyNumber) {
  if (!data || !length || *length < 2) return ISAM_DATA_BUFFER_TOO_SHORT;
  int size = *length;
  int count = static_cast<int>(GetInteger(data, 0, 2, FieldType::UInt));
  return Atomically([&]() -> int {
    int at = 2;
    for (int i = 0; i < count; ++i) {
      if (at + 2 > size) return ISAM_DATA_BUFFER_TOO_SHORT;
      int recordLength = static_cast<int>(GetInteger(data, at, 2, FieldType::UInt));
      at += 2;
      if (at + recordLength > size) return ISAM_DATA_BUFFER_TOO_SHORT;
      int status = Insert(state, pos, data + at, &recordLength, nullptr, keyNumber);
      if (status != ISAM_OK) return status;
      at += recordLength;
    }
    return ISAM_OK;
  });
}

int Engine::Update(TableState& state, Position& pos, unsigned char* data, int* length,
                   unsigned char* key) {
  const TableDef& def = *state.def;
  if (!pos.valid_) return ISAM_INVALID_POSITIONING;
  if (!data || !length) return ISAM_DATA_BUFFER_TOO_SHORT;
  if (*length != def.recordLength) return ISAM_INVALID_RECORD_LENGTH;
  ResetScans();
  if (watching_) Touch(state, pos.id_, true);
  int rc = Rewrite(state, pos.id_, data);
  if (rc != SQLITE_DONE) return Failure(rc);
  if (sqlite3_changes(db_) == 0) return ISAM_INVALID_POSITIONING;
  pos.record_.assign(data, data + def.recordLength);
  if (key)
    if (const IndexDef* index = def.Index(pos.keyNumber_)) ExtractKey(*index, data, key);
  return ISAM_OK;
}

int Engine::Rewrite(TableState& state, int64_t id, const unsigned char* record) {
  const TableDef& def = *state.def;
  int param = 3 + static_cast<int>(state.indexes.size());  // the id's parameter
  if (!state.update.s) {
    std::string sql = "UPDATE " + state.sqlName + " SET rec = ?1, a = ?2";
    int p = 3;
    for (const IndexState& index : state.indexes)
      sql += ", k" + std::to_string(index.def->keyNumber) + " = ?" + std::to_string(p++);
    sql += " WHERE id = ?" + std::to_string(param);
    if (int rc = Compile(state.update, sql); rc != SQLITE_OK) return rc;
  }
  sqlite3_stmt* stmt = state.update.s;
  sqlite3_bind_blob(stmt, 1, record, def.recordLength, SQLITE_STATIC);
  if (def.autoIncrement)
    sqlite3_bind_int64(stmt, 2, GetInteger(record, 0, 4, FieldType::AutoInc));
  else
    sqlite3_bind_null(stmt, 2);
  BindKeys(stmt, 3, state, record);
  sqlite3_bind_int64(stmt, param, id);
  int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return rc;
}

int Engine::Delete(TableState& state, Position& pos) {
  if (!pos.valid_) return ISAM_INVALID_POSITIONING;
  ResetScans();
  if (watching_) Touch(state, pos.id_, true);
  int rc = Compile(state.remove, "DELETE FROM " + state.sqlName + " WHERE id = ?1");
  if (rc != SQLITE_OK) return Failure(rc);
  sqlite3_stmt* stmt = state.remove.s;
  sqlite3_bind_int64(stmt, 1, pos.id_);
  rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  if (rc != SQLITE_DONE) return Failure(rc);
  // The position keeps the deleted record's place: get next goes on after it.
  return sqlite3_changes(db_) == 0 ? ISAM_INVALID_POSITIONING : ISAM_OK;
}

int Engine::ReadRow(TableState& state, int64_t id, std::vector<unsigned char>& bytes) {
  int rc = Compile(state.row, "SELECT rec FROM " + state.sqlName + " WHERE id = ?1");
  if (rc != SQLITE_OK) return Failure(rc);
  sqlite3_stmt* stmt = state.row.s;
  sqlite3_bind_int64(stmt, 1, id);
  rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    const auto* rec = static_cast<const unsigned char*>(sqlite3_column_blob(stmt, 0));
    bytes.assign(rec, rec + sqlite3_column_bytes(stmt, 0));
  }
  sqlite3_reset(stmt);
  if (rc == SQLITE_ROW) return ISAM_OK;
  return rc == SQLITE_DONE ? ISAM_KEY_NOT_FOUND : Failure(rc);
}

void Engine::Touch(TableState& state, int64_t id, bool before) {
  auto [at, added] =
      touchedAt_.try_emplace(std::tuple{state.folder, state.id, id}, touched_.size());
  if (!added) return;
  TouchedRow row;
  row.folder = folders_[state.folder]->dir;
  row.table = state.def;
  row.id = id;
  row.folderIndex = state.folder;
  row.tableId = state.id;
  row.existed = before && ReadRow(state, id, row.before) == ISAM_OK;
  touched_.push_back(std::move(row));
}

void Engine::WatchWrites(bool on) {
  watching_ = on;
  touched_.clear();
  touchedAt_.clear();
}

int Engine::RowNow(const TouchedRow& row, std::vector<unsigned char>& bytes) {
  bytes.clear();
  if (row.folderIndex < 0 || row.folderIndex >= static_cast<int>(folders_.size()))
    return ISAM_KEY_NOT_FOUND;
  if (failed_) return failed_;
  Folder& folder = *folders_[row.folderIndex];
  int status = Attach(folder, false);
  if (status == ISAM_FILE_NOT_FOUND) return ISAM_KEY_NOT_FOUND;
  TableState* state = nullptr;
  if (status == ISAM_OK) status = State(row.folderIndex, *row.table, &state);
  if (status != ISAM_OK) return status;
  // A table made anew since is another table: the old one's rows are gone.
  if (!state->exists || state->id != row.tableId) return ISAM_KEY_NOT_FOUND;
  return ReadRow(*state, row.id, bytes);
}

int Engine::Get(int operation, TableState& state, Position& pos, unsigned char* data, int* length,
                unsigned char* key, int keyNumber) {
  const TableDef& def = *state.def;
  IndexState* index = state.Index(keyNumber);
  if (!index || !index->created) return ISAM_INVALID_KEY_NUMBER;
  if (!data || !length || *length < def.recordLength) return ISAM_DATA_BUFFER_TOO_SHORT;
  const IndexDef& idx = *index->def;

  Query query;
  switch (operation) {
    case ISAM_GET_EQUAL:
    case ISAM_GET_GREATER_OR_EQUAL:
      query = kGreaterOrEqual;
      break;
    case ISAM_GET_GREATER:
      query = kGreater;
      break;
    case ISAM_GET_LESS:
      query = kLess;
      break;
    case ISAM_GET_LESS_OR_EQUAL:
      query = kLessOrEqual;
      break;
    case ISAM_GET_FIRST:
      query = kFirst;
      break;
    case ISAM_GET_LAST:
      query = kLast;
      break;
    case ISAM_GET_NEXT:
      query = kNext;
      break;
    default:
      query = kPrevious;
      break;
  }
  bool moving = query == kNext || query == kPrevious;
  if (moving && !pos.valid_) return ISAM_INVALID_POSITIONING;
  bool searching = !moving && query != kFirst && query != kLast;
  if (searching && !key) return ISAM_KEY_NOT_FOUND;
  int direction = IsForward(query) ? 1 : -1;

  unsigned char wanted[kMaxKey];
  Stmt* stmt;
  bool continuing = moving && pos.scan_ && pos.scanEpoch_ == epoch_ && pos.scan_->owner == &pos &&
                    pos.scan_->open && pos.scanDirection_ == direction && pos.scanKey_ == keyNumber;
  if (continuing) {
    stmt = pos.scan_;
  } else {
    stmt = &index->query[query];
    if (int rc = Compile(*stmt, QuerySql(state.sqlName, keyNumber, query, idx.duplicates));
        rc != SQLITE_OK)
      return Failure(rc);
    Claim(*stmt);
    sqlite3_stmt* s = stmt->s;
    if (searching) {
      EncodeKey(idx, key, false, wanted);
      sqlite3_bind_blob(s, 1, wanted, idx.keyLength, SQLITE_TRANSIENT);
    } else if (moving) {
      EncodeKey(idx, pos.record_.data(), true, wanted);
      sqlite3_bind_blob(s, 1, wanted, idx.keyLength, SQLITE_TRANSIENT);
      sqlite3_bind_int64(s, 2, pos.id_);
    }
  }
  pos.scan_ = nullptr;

  int rc = sqlite3_step(stmt->s);
  if (rc != SQLITE_ROW) {
    Release(*stmt);
    if (rc != SQLITE_DONE) return Failure(rc);
    return operation == ISAM_GET_EQUAL ? ISAM_KEY_NOT_FOUND : ISAM_END_OF_FILE;
  }
  if (!stmt->open) {
    stmt->open = true;
    openScans_.push_back(stmt);
  }
  if (operation == ISAM_GET_EQUAL) {
    const void* found = sqlite3_column_blob(stmt->s, 2);
    if (sqlite3_column_bytes(stmt->s, 2) != idx.keyLength ||
        std::memcmp(found, wanted, idx.keyLength) != 0) {
      Release(*stmt);
      return ISAM_KEY_NOT_FOUND;
    }
  }
  // A stored record of another length than its table's is damaged: it is not handed out.
  int stored = sqlite3_column_bytes(stmt->s, 1);
  const auto* rec = static_cast<const unsigned char*>(sqlite3_column_blob(stmt->s, 1));
  if (stored != def.recordLength || !rec) {
    Release(*stmt);
    return ISAM_IO_ERROR;
  }
  std::memcpy(data, rec, def.recordLength);
  *length = def.recordLength;
  pos.valid_ = true;
  pos.id_ = sqlite3_column_int64(stmt->s, 0);
  pos.record_.assign(data, data + def.recordLength);
  pos.keyNumber_ = keyNumber;
  if (key) ExtractKey(idx, data, key);
  if (KeepScans()) {
    // Keep the statement open as the position's scan: get next is then one step.
    stmt->owner = &pos;
    pos.scan_ = stmt;
    pos.scanEpoch_ = epoch_;
    pos.scanDirection_ = direction;
    pos.scanKey_ = keyNumber;
  } else {
    // No lock may outlast the call: get next seeks again from the remembered record.
    Release(*stmt);
  }
  return ISAM_OK;
}

// ---------------------------------------------------------------------------------------------
// Transactions

int Engine::StartTransaction() {
  if (unitArmed_) {
    // Inside a guarded call a transaction start joins the call's unit as a savepoint of it.
    if (snapshot_) return ISAM_TRANSACTION_ERROR;
    if (refused_) return refused_;
    if (int status = faults_.OnStart()) return status;
    if (int status = BeginUnit(); status != ISAM_OK) return status;
    if (failed_) return failed_;
    ResetScans();
    const std::string name = "kvistufe" + std::to_string(unitLevels_ + 1);
    if (int rc = sqlite3_exec(db_, ("SAVEPOINT " + name).c_str(), nullptr, nullptr, nullptr);
        rc != SQLITE_OK)
      return Failure(rc);
    ++unitLevels_;
    return ISAM_OK;
  }
  if (Running() || snapshot_) return ISAM_TRANSACTION_ERROR;
  if (refused_) return refused_;
  if (int status = faults_.OnStart()) return status;
  ResetScans();
  // The write lock at once: a transaction that could only read first would, under another
  // workstation's write, be refused at its first write without waiting.
  if (int status = BeginWrite(); status != ISAM_OK) return status;
  inTransaction_ = true;
  failed_ = 0;
  return ISAM_OK;
}

int Engine::EndTransaction() {
  if (unitArmed_) {
    // What a start inside the unit began goes into the unit; the guard commits it or not. An
    // end without such a start ends nothing.
    if (unitLevels_ == 0) return ISAM_OK;
    ResetScans();
    const std::string name = "kvistufe" + std::to_string(unitLevels_);
    --unitLevels_;
    if (failed_) return failed_;
    int rc = sqlite3_exec(db_, ("RELEASE " + name).c_str(), nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? ISAM_OK : Failure(rc);
  }
  if (!inTransaction_) return ISAM_END_ABORT_TRANSACTION_ERROR;
  ResetScans();
  int status = failed_;
  if (status == ISAM_OK) {
    int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    StopWaiting();
    if (rc == SQLITE_OK) {
      inTransaction_ = false;
      schemaChanged_ = false;
      EndWrite();
      RunAfterHost(true);
      return ISAM_OK;
    }
    status = StatusOf(rc);
  }
  // Nothing of a failed transaction stays: SQLite rolled it back, or it is rolled back here.
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  inTransaction_ = false;
  failed_ = 0;
  ForgetAllStatements();
  schemaChanged_ = false;
  EndWrite();
  RunAfterHost(false);
  return status;
}

int Engine::AbortTransaction() {
  if (unitArmed_) {
    if (int status = faults_.OnAbort()) return status;
    // An abort without a start of its own would end the unit (or the host's transaction): the
    // unit is given up, and the guard rolls it back at the end of the call.
    if (unitLevels_ == 0) {
      unitDropped_ = true;
      return ISAM_OK;
    }
    ResetScans();
    const std::string name = "kvistufe" + std::to_string(unitLevels_);
    --unitLevels_;
    if (!failed_) {
      sqlite3_exec(db_, ("ROLLBACK TO " + name).c_str(), nullptr, nullptr, nullptr);
      sqlite3_exec(db_, ("RELEASE " + name).c_str(), nullptr, nullptr, nullptr);
    }
    if (schemaChanged_) ForgetAllStatements();
    return ISAM_OK;
  }
  if (!inTransaction_) return ISAM_END_ABORT_TRANSACTION_ERROR;
  if (int status = faults_.OnAbort()) return status;
  ResetScans();
  bool gone = failed_ != 0;  // SQLite rolled it back already
  int rc = sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  inTransaction_ = false;
  failed_ = 0;
  ForgetAllStatements();
  schemaChanged_ = false;
  EndWrite();
  RunAfterHost(false);
  return gone || rc == SQLITE_OK ? ISAM_OK : StatusOf(rc);
}

int Engine::BeginSnapshot() {
  if (Running() || snapshot_) return ISAM_TRANSACTION_ERROR;
  if (failed_) return failed_;
  ResetScans();
  // A deferred transaction: each file's read lock is taken by its first read and held to the end.
  int rc = sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return StatusOf(rc);
  snapshot_ = true;
  return ISAM_OK;
}

void Engine::EndSnapshot() {
  if (!snapshot_) return;
  ResetScans();
  // Nothing was written: giving the read locks back is all that is left.
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  snapshot_ = false;
  failed_ = 0;
  StopWaiting();
}

void Engine::ArmUnit() {
  if (unitArmed_) return;
  unitArmed_ = true;
  unitBegun_ = unitTx_ = unitDropped_ = false;
  unitLevels_ = 0;
  unitFault_ = 0;
}

void Engine::DisarmUnit() {
  if (!unitBegun_) unitArmed_ = false;
}

int64_t Engine::WritesInProcess() {
  return writesInProcess.load(std::memory_order_relaxed);
}

int Engine::BeginUnit() {
  if (!unitArmed_ || unitBegun_) return ISAM_OK;
  if (snapshot_) return ISAM_TRANSACTION_ERROR;
  if (failed_) return failed_;
  if (refused_) return refused_;
  ResetScans();
  if (Running()) {
    // Inside the host's transaction: a savepoint of it.
    if (int rc = sqlite3_exec(db_, "SAVEPOINT kvieinheit", nullptr, nullptr, nullptr);
        rc != SQLITE_OK)
      return unitFault_ = Failure(rc);
    unitTx_ = false;
  } else {
    if (int status = BeginWrite(); status != ISAM_OK) return unitFault_ = status;
    unitTx_ = true;
    failed_ = 0;
  }
  unitBegun_ = true;
  return ISAM_OK;
}

int Engine::EndUnit(bool keep) {
  if (!unitArmed_) return ISAM_OK;
  int status = ISAM_OK;
  if (unitBegun_) {
    ResetScans();
    if (unitDropped_) keep = false;
    if (keep && failed_) {
      status = failed_;
      keep = false;
    }
    if (unitTx_) {
      if (keep) {
        int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        StopWaiting();
        if (rc != SQLITE_OK) {
          status = StatusOf(rc);
          keep = false;
        }
      }
      if (!keep) {
        // Nothing of the unit stays: SQLite rolled it back, or it is rolled back here.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        ForgetAllStatements();
      }
      unitTx_ = false;
      failed_ = 0;
      schemaChanged_ = false;
      EndWrite();
    } else {
      if (keep) {
        if (int rc = sqlite3_exec(db_, "RELEASE kvieinheit", nullptr, nullptr, nullptr);
            rc != SQLITE_OK) {
          status = Failure(rc);
          keep = false;
        }
      }
      if (!keep && !failed_) {
        sqlite3_exec(db_, "ROLLBACK TO kvieinheit", nullptr, nullptr, nullptr);
        sqlite3_exec(db_, "RELEASE kvieinheit", nullptr, nullptr, nullptr);
        if (schemaChanged_) ForgetAllStatements();
      }
    }
  }
  unitArmed_ = unitBegun_ = unitTx_ = unitDropped_ = false;
  unitLevels_ = 0;
  unitFault_ = 0;
  return status;
}

bool Engine::AfterHostTransaction(std::function<void(bool committed)> work) {
  if (!inTransaction_ || !work) return false;
  afterHost_.push_back(std::move(work));
  return true;
}

void Engine::RunAfterHost(bool committed) {
  std::vector<std::function<void(bool)>> work = std::move(afterHost_);
  afterHost_.clear();
  for (auto& w : work) {
    try {
      w(committed);
    } catch (...) {
      // Work that fails leaves what it could not do to the next run.
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Marks of the file journals

namespace {

constexpr const char* kMarkTable = "main.kvi_dateien";

// Runs `sql` with the texts `values` bound to its parameters; the SQLite result code (SQLITE_DONE
// or SQLITE_ROW after the first step).
int WithTexts(sqlite3* db, const std::string& sql, std::initializer_list<std::string_view> values) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
  int n = 0;
  for (std::string_view value : values)
    if (rc == SQLITE_OK)
      rc = sqlite3_bind_text(stmt, ++n, value.data(), static_cast<int>(value.size()),
                             SQLITE_TRANSIENT);
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
  sqlite3_finalize(stmt);
  return rc;
}

}  // namespace

// The marks in the engine's own table of the office file: each with the journals of its call.
// A table made by an earlier form, without the journals, gets their column.
class FileMarkStore final : public kvi::dateijournal::MarkStore {
 public:
  explicit FileMarkStore(Engine& engine) : engine_(engine) {}

  int Insert(const std::string& mark, const std::string& journals,
             const std::vector<std::string>& gone) override {
    Engine& e = engine_;
    if (!e.unitArmed_ && !e.Running()) return ISAM_TRANSACTION_ERROR;
    if (e.snapshot_) return ISAM_TRANSACTION_ERROR;
    if (e.refused_) return e.refused_;
    if (int status = e.BeginUnit(); status != ISAM_OK) return status;
    if (e.failed_) return e.failed_;
    e.ResetScans();
    int rc = sqlite3_exec(e.db_,
                          (std::string("CREATE TABLE IF NOT EXISTS ") + kMarkTable +
                           "(kennung TEXT PRIMARY KEY, journale TEXT) WITHOUT ROWID")
                              .c_str(),
                          nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return e.Failure(rc);
    if (!journalsColumn_) {
      sqlite3_stmt* probe = nullptr;
      rc = sqlite3_prepare_v2(e.db_, (std::string("SELECT journale FROM ") + kMarkTable).c_str(),
                              -1, &probe, nullptr);
      sqlite3_finalize(probe);
      // Added in this unit, the column goes again with a rollback: it is looked for once more.
      journalsColumn_ = rc == SQLITE_OK;
      if (rc != SQLITE_OK) {
        rc = sqlite3_exec(
            e.db_, (std::string("ALTER TABLE ") + kMarkTable + " ADD COLUMN journale TEXT").c_str(),
            nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return e.Failure(rc);
        e.schemaChanged_ = true;
      }
    }
    for (const std::string& old : gone) {
      rc = WithTexts(e.db_, std::string("DELETE FROM ") + kMarkTable + " WHERE kennung = ?", {old});
      if (rc != SQLITE_DONE) return e.Failure(rc);
    }
    rc = WithTexts(
        e.db_,
        std::string("INSERT OR REPLACE INTO ") + kMarkTable + "(kennung, journale) VALUES(?, ?)",
        {mark, journals});
    return rc == SQLITE_DONE ? ISAM_OK : e.Failure(rc);
  }

  int Recorded(const std::string& mark) override {
    Engine& e = engine_;
    struct Done {
      Engine& engine;
      ~Done() { engine.StopWaiting(); }
    } done{e};
    if (e.failed_) return -1;
    e.ResetScans();
    int rc = WithTexts(e.db_, "SELECT 1 FROM main.sqlite_master WHERE type = 'table' AND name = ?",
                       {"kvi_dateien"});
    if (rc == SQLITE_DONE) return 0;  // no mark was ever recorded
    if (rc != SQLITE_ROW) return -1;
    rc =
        WithTexts(e.db_, std::string("SELECT 1 FROM ") + kMarkTable + " WHERE kennung = ?", {mark});
    return rc == SQLITE_ROW ? 1 : rc == SQLITE_DONE ? 0 : -1;
  }

  int ReadAll(std::vector<std::pair<std::string, std::string>>& marks) override {
    Engine& e = engine_;
    if (e.Running() || e.snapshot_) return ISAM_TRANSACTION_ERROR;
    struct Done {
      Engine& engine;
      ~Done() { engine.StopWaiting(); }
    } done{e};
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(e.db_, (std::string("SELECT * FROM ") + kMarkTable).c_str(), -1, &stmt,
                           nullptr) != SQLITE_OK) {
      sqlite3_finalize(stmt);
      return ISAM_OK;  // no mark was ever recorded
    }
    const bool mitJournalen = sqlite3_column_count(stmt) > 1;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      const auto* mark = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      const auto* journals =
          mitJournalen ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)) : nullptr;
      marks.emplace_back(mark ? mark : "", journals ? journals : "");
    }
    sqlite3_finalize(stmt);
    return ISAM_OK;
  }

  int Remove(const std::vector<std::string>& marks) override {
    Engine& e = engine_;
    return e.Atomically([&]() -> int {
      for (const std::string& mark : marks)
        if (int rc = WithTexts(
                e.db_, std::string("DELETE FROM ") + kMarkTable + " WHERE kennung = ?", {mark});
            rc != SQLITE_DONE)
          return e.Failure(rc);
      return ISAM_OK;
    });
  }

 private:
  Engine& engine_;
  bool journalsColumn_ = false;  // the table has the column of the journals
};

kvi::dateijournal::MarkStore& Engine::FileMarks() {
  return *fileMarks_;
}

std::filesystem::path Engine::DatabaseFile() const {
  return options_.officeFolder / kFileName;
}

int Engine::RefuseWrites(int status) {
  const int before = refused_;
  refused_ = status;
  return before;
}

// ---------------------------------------------------------------------------------------------
// Whole tables

int Engine::Scan(const char* path, const char* table,
                 const std::function<void(const unsigned char*, int)>& visit) {
  struct Done {
    Engine& engine;
    ~Done() { engine.StopWaiting(); }
  } done{*this};
  try {
    const TableDef* def = table ? dictionary_->Table(table) : nullptr;
    if (!def) return ISAM_UNKNOWN_NAME;
    if (failed_) return failed_;
    int folderIndex = FolderOf(path);
    if (folderIndex < 0) return ISAM_FILE_NOT_FOUND;
    Folder& folder = *folders_[folderIndex];
    const bool implicit = Implicit(folder, *def);
    int status = Attach(folder, false);
    if (status == ISAM_FILE_NOT_FOUND && implicit) return ISAM_OK;
    if (status != ISAM_OK) return status;
    TableState* state = nullptr;
    status = State(folderIndex, *def, &state);
    if (status != ISAM_OK) return status;
    if (!state->exists) return implicit ? ISAM_OK : ISAM_FILE_NOT_FOUND;
    std::string order = " ORDER BY id";
    for (const IndexState& index : state->indexes)
      if (index.created) {
        order = " ORDER BY k" + std::to_string(index.def->keyNumber) + ", id";
        break;
      }
    ResetScans();
    sqlite3_stmt* stmt = nullptr;
    std::string sql = "SELECT rec FROM " + state->sqlName + order;
    int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
      sqlite3_finalize(stmt);
      return Failure(rc);
    }
    std::vector<unsigned char> record(def->recordLength);
    bool damaged = false;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      if (sqlite3_column_bytes(stmt, 0) != def->recordLength) {
        damaged = true;
        break;
      }
      std::memcpy(record.data(), sqlite3_column_blob(stmt, 0), def->recordLength);
      visit(record.data(), def->recordLength);
    }
    sqlite3_finalize(stmt);
    if (damaged) return ISAM_IO_ERROR;
    return rc == SQLITE_DONE ? ISAM_OK : Failure(rc);
  } catch (...) {
    return ISAM_IO_ERROR;
  }
}

}  // namespace isam
