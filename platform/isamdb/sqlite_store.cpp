#include "isamdb/sqlite_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

#include "calljournal/stop_points.h"
#include "isamdb/faults.h"
#include "isamdb/status.h"

namespace isam {

namespace {

// The page cache of each folder's file: 8 MB, so that a scan of a large table reads its pages from
// memory while no other workstation has written.
constexpr const char* kCacheSize = "cache_size = -8192";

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

// The status of a failed call, never 0.
int FailureOf(int rc) {
  const int status = StatusOf(rc);
  return status == ISAM_OK ? ISAM_IO_ERROR : status;
}

sqlite3_vfs* System() {
  static sqlite3_vfs* const system = sqlite3_vfs_find(nullptr);
  return system;
}

int OpenKept(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  sqlite3_vfs* system = System();
  if (name && (flags & SQLITE_OPEN_MAIN_JOURNAL) && (flags & SQLITE_OPEN_CREATE) &&
      access(name, F_OK) == 0) {
    const int kept = flags & ~(SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE);
    if (system->xOpen(system, name, file, kept, outFlags) == SQLITE_OK) return SQLITE_OK;
  }
  return system->xOpen(system, name, file, flags, outFlags);
}

}  // namespace

// The file layer of the office's databases: the system's, except that a rollback journal that
// stands already is opened as it stands instead of being made. The journals are kept (emptied at
// each commit, which SQLite syncs: the commit point), so a unit costs no sync of its folder for a
// journal made and none for one removed; only a journal made anew (the first unit of a folder)
// syncs its folder, as its name must be on the disk before the database is written.
sqlite3_vfs* OfficeFiles() {
  static sqlite3_vfs* const layer = []() -> sqlite3_vfs* {
    sqlite3_vfs* system = System();
    if (!system) return nullptr;
    static sqlite3_vfs v = *system;
    v.pNext = nullptr;
    v.zName = "kvi-buero";
    v.xOpen = OpenKept;
    return sqlite3_vfs_register(&v, 0) == SQLITE_OK ? &v : nullptr;
  }();
  return layer;
}

namespace {

int Run(sqlite3* db, const char* sql) {
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  return rc == SQLITE_OK ? ISAM_OK : FailureOf(rc);
}

class SqliteStatement : public Statement {
 public:
  SqliteStatement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
  ~SqliteStatement() override { sqlite3_finalize(stmt_); }

  void Bind(int parameter, const void* bytes, int size) override {
    sqlite3_bind_blob(stmt_, parameter, bytes, size, SQLITE_TRANSIENT);
  }
  void BindStatic(int parameter, const void* bytes, int size) override {
    sqlite3_bind_blob(stmt_, parameter, bytes, size, SQLITE_STATIC);
  }
  void Bind(int parameter, int64_t value) override { sqlite3_bind_int64(stmt_, parameter, value); }
  void BindText(int parameter, std::string_view text) override {
    sqlite3_bind_text(stmt_, parameter, text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
  }
  void BindNull(int parameter) override { sqlite3_bind_null(stmt_, parameter); }
  int Step() override {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return kRow;
    if (rc == SQLITE_DONE) {
      changes_ = sqlite3_changes64(db_);
      return ISAM_OK;
    }
    return FailureOf(rc);
  }
  int64_t Integer(int column) const override { return sqlite3_column_int64(stmt_, column); }
  const unsigned char* Bytes(int column, int* size) const override {
    const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(stmt_, column));
    *size = sqlite3_column_bytes(stmt_, column);
    return bytes;
  }
  std::string Text(int column) const override {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return text ? std::string(text, sqlite3_column_bytes(stmt_, column)) : std::string();
  }
  int64_t Changes() const override { return changes_; }
  int64_t InsertedId() const override { return sqlite3_last_insert_rowid(db_); }
  void Reset() override {
    sqlite3_reset(stmt_);
    changes_ = 0;
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_;
  int64_t changes_ = 0;
};

// The bytes of KVI.WAIT: the marks of waiting workstations, and the office's write lock.
constexpr off_t kWaitingByte = 0;
constexpr off_t kWriteByte = 1;
// What its first bytes hold (their locks above are of other use): the stamp of the making of
// tables, then the queue for the office's write lock: the number of the last place drawn, and
// the places of the workstations that wait for the lock (a key and the end of the wait each).
constexpr off_t kStampBytes = sizeof(uint64_t);
constexpr int kPlaces = 64;
constexpr off_t kWaitBytes = kStampBytes + sizeof(uint64_t) + 2 * kPlaces * sizeof(uint64_t);
// A place is a workstation's while it holds the lock of the place's byte (released by the system
// when its process ends, however it ends).
constexpr off_t kPlaceByte = 64;
// A key: the number drawn, with this bit for one that waits in the ordinary way, so that a call
// that runs once more (KeepTurn) goes before them.
constexpr uint64_t kOrdinary = uint64_t{1} << 62;

uint64_t NowMs() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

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

// ---------------------------------------------------------------------------------------------
// Opening and closing

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::filesystem::path& officeFolder,
                                               int busyTimeoutMs, Faults* faults,
                                               std::string* error, bool openMoved) {
  std::unique_ptr<SqliteStore> store(new SqliteStore());
  store->openMoved_ = openMoved;
  auto fail = [&](const std::string& what, int status = ISAM_OK) {
    if (error) {
      *error = what;
      if (*StatusCause(status)) *error += ". " + std::string(StatusCause(status));
    }
    return nullptr;
  };
  store->officeFolder_ = officeFolder;
  store->busyTimeoutMs_ = busyTimeoutMs;
  sqlite3_vfs* files = OfficeFiles();
  if (!files) return fail("Dateischicht der Datenbankdateien nicht anzumelden");
  const char* vfs = files->zName;
  if (faults) {
    store->faults_ = faults;
    store->faultFiles_ = std::make_unique<FaultFiles>(*faults);
    vfs = store->faultFiles_->Name();
    if (!vfs) return fail("Prüfschicht der Datenbankdateien nicht anzumelden");
  }
  std::string file = (officeFolder / kDatabaseFile).string();
  int rc = sqlite3_open_v2(file.c_str(), &store->db_,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, vfs);
  if (rc != SQLITE_OK) {
    int status = StatusOf(rc);
    if (status == ISAM_FILE_NOT_FOUND && access(officeFolder.c_str(), W_OK) != 0)
      status = ISAM_ACCESS_DENIED;
    return fail("Datenbank nicht zu öffnen: " + file, status);
  }
  store->waitSeed_ = static_cast<unsigned>(getpid()) * 2654435761u ^
                     static_cast<unsigned>(reinterpret_cast<uintptr_t>(store.get()));
  sqlite3_busy_handler(store->db_, &SqliteStore::WaitForLock, store.get());
  store->waitFd_ = open((officeFolder / kWaitFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  // The stamp of the making of tables: a file of the wait file's first bytes is made as long
  // (two workstations doing so at once make it that long both), never shorter.
  struct stat wait {};
  if (store->waitFd_ >= 0 && fstat(store->waitFd_, &wait) == 0 &&
      (wait.st_size >= kWaitBytes || ftruncate(store->waitFd_, kWaitBytes) == 0)) {
    void* map = mmap(nullptr, kWaitBytes, PROT_READ | PROT_WRITE, MAP_SHARED, store->waitFd_, 0);
    if (map != MAP_FAILED) {
      store->stamp_ = static_cast<uint64_t*>(map);
      store->places_ = store->stamp_ + 1;
    }
  }
  sqlite3_extended_result_codes(store->db_, 1);
  store->attachLimit_ = sqlite3_limit(store->db_, SQLITE_LIMIT_ATTACHED, -1);
  // The rollback journal commits a transaction over several folders atomically; it is kept
  // beside its database and emptied by each commit.
  if (int status = Run(store->db_, "PRAGMA journal_mode=TRUNCATE"); status != ISAM_OK)
    return fail("Datenbank nicht zu öffnen: " + file, status);
  Run(store->db_, (std::string("PRAGMA main.") + kCacheSize).c_str());
  return store;
}

SqliteStore::~SqliteStore() {
  sqlite3_finalize(movedCheck_);
  if (stamp_) munmap(stamp_, kWaitBytes);
  if (db_) sqlite3_close_v2(db_);
  if (waitFd_ >= 0) close(waitFd_);
  faultFiles_.reset();
}

// ---------------------------------------------------------------------------------------------
// Statements

std::unique_ptr<Statement> SqliteStore::Prepare(const std::string& sql, Use, int* status) {
  sqlite3_stmt* stmt = nullptr;
  const int rc =
      sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(stmt);
    *status = FailureOf(rc);
    return nullptr;
  }
  *status = ISAM_OK;
  return std::make_unique<SqliteStatement>(db_, stmt);
}

int SqliteStore::Exec(const std::string& sql) {
  return Run(db_, sql.c_str());
}

bool SqliteStore::TransactionLost() const {
  // SQLite rolled the transaction back by itself (after an I/O error, a full disk, ...).
  return sqlite3_get_autocommit(db_) != 0;
}

// ---------------------------------------------------------------------------------------------
// Waiting for locks

// Another workstation holds the lock: try again after a short, varying pause until the wait is
// over. Short pauses give each waiting workstation its turn soon after the lock is free, where
// long ones let a busy writer take it again and again.
int SqliteStore::WaitForLock(void* self, int tries) {
  auto* store = static_cast<SqliteStore*>(self);
  if (tries == 0) {
    store->waitStart_ = std::chrono::steady_clock::now();
    store->MarkWaiting();
  }
  return store->Pause() ? 1 : 0;
}

bool SqliteStore::Pause(Wartend wartend) {
  if (std::chrono::steady_clock::now() - waitStart_ >= std::chrono::milliseconds(busyTimeoutMs_))
    return false;
  waitSeed_ = waitSeed_ * 1103515245u + 12345u;
  const unsigned zufall = waitSeed_ >> 16;
  std::this_thread::sleep_for(
      std::chrono::microseconds(wartend == Wartend::Vorne    ? 50 + zufall % 150
                                : wartend == Wartend::Hinten ? 500 + zufall % 1000
                                                             : 100 + zufall % 900));
  return true;
}

// Workstations that wait for a lock take turns. A waiting one marks itself with a shared lock on
// the first byte of KVI.WAIT in the office folder; one that has committed or rolled back lets the
// marked ones take the lock before it takes it again (up to 100 ms after its end). Without this a
// workstation that saves sheet after sheet would take the lock again at once each time, and one
// that polls for it could wait beyond its time although the lock was free again and again. The
// turn is given at the next take, not at the end: between the two the workstation writes the
// files of its call and lets them go, which a workstation that took the lock meanwhile may wait
// for. Where the queue of KVI.WAIT is mapped (Queue), the queue gives the turns instead: one that
// takes the lock again while others wait queues behind them.
void SqliteStore::MarkWaiting() {
  if (waitFd_ >= 0 && !waiting_) waiting_ = ByteLock(waitFd_, kWaitingByte, F_RDLCK, F_OFD_SETLK);
}

void SqliteStore::StopWaiting() {
  if (!waiting_) return;
  ByteLock(waitFd_, kWaitingByte, F_UNLCK, F_OFD_SETLK);
  waiting_ = false;
}

void SqliteStore::LetWaitingGo() {
  if (waitFd_ < 0 || !turnOwed_ || places_) return;
  turnOwed_ = false;
  while (std::chrono::steady_clock::now() - writeEnd_ < std::chrono::milliseconds(100) &&
         ByteLock(waitFd_, kWaitingByte, F_WRLCK, F_OFD_GETLK))
    std::this_thread::sleep_for(std::chrono::microseconds(200));
}

// ---------------------------------------------------------------------------------------------
// Transactions

// The office's write lock: one workstation writes at a time. Every write transaction (also a
// single write outside one) takes it before it begins and holds it to its end, so that SQLite
// never has to turn another writer's read lock into a write lock (which it refuses at once
// rather than wait), and a transaction that writes one folder's file commits that file alone.
// The lock is an exclusive lock on the second byte of KVI.WAIT. Without that file the
// transaction takes SQLite's write lock of every attached file at once (BEGIN IMMEDIATE).
// The byte of the office's write lock, waited for as long as the wait allows: ISAM_OK when taken,
// 85 when the wait is over, ISAM_FILE_NOT_FOUND when the file can not be locked at all. A lock
// that this workstation holds already (HoldWriteLock) is taken at once.
int SqliteStore::TakeWriteByte() {
  if (waitFd_ < 0) return ISAM_FILE_NOT_FOUND;
  LetWaitingGo();
  waitStart_ = std::chrono::steady_clock::now();
  for (;;) {
    const bool dran = Turn();
    if (dran) {
      if (ByteLock(waitFd_, kWriteByte, F_WRLCK, F_OFD_SETLK)) break;
      if (errno != EAGAIN && errno != EACCES) {
        Leave();
        StopWaiting();
        return ISAM_FILE_NOT_FOUND;
      }
    }
    Queue();
    MarkWaiting();
    kvi::StopPoint("isam.schreibsperre_wartet");
    if (!Pause(!places_ ? Wartend::Frei : dran ? Wartend::Vorne : Wartend::Hinten)) {
      Leave();
      StopWaiting();
      keepTurn_ = false;
      return ISAM_FILE_IN_USE;
    }
  }
  Leave();
  StopWaiting();
  keepTurn_ = false;
  return ISAM_OK;
}

// The workstations that wait for the write lock take it in the order they came, so that none
// waits beyond its bound while later ones take it before it (polling alone serves by chance: at
// 32 workstations one could miss its turn for the whole wait). A place holds the key and the end
// of its wait; a workstation whose place's byte is no longer locked (its process ended) or whose
// wait is over is passed by, its place cleared, so that one frozen while it waits holds the
// others up no longer than its own wait. Without the mapped queue every workstation polls.
void SqliteStore::Queue() {
  if (!places_ || place_ >= 0) return;
  for (int i = 0; i < kPlaces; ++i) {
    if (!ByteLock(waitFd_, kPlaceByte + i, F_WRLCK, F_OFD_SETLK)) continue;
    const uint64_t number = std::atomic_ref<uint64_t>(places_[0]).fetch_add(1) + 1;
    key_ = (number & (kOrdinary - 1)) | (keepTurn_ ? 0 : kOrdinary);
    const uint64_t bis = NowMs() + static_cast<uint64_t>(busyTimeoutMs_ > 0 ? busyTimeoutMs_ : 0);
    std::atomic_ref<uint64_t>(places_[1 + 2 * i + 1]).store(bis);
    std::atomic_ref<uint64_t>(places_[1 + 2 * i]).store(key_);
    place_ = i;
    kvi::StopPoint("isam.schreibsperre_angestellt");
    return;
  }
}

void SqliteStore::Leave() {
  if (place_ < 0) return;
  std::atomic_ref<uint64_t>(places_[1 + 2 * place_]).store(0);
  ByteLock(waitFd_, kPlaceByte + place_, F_UNLCK, F_OFD_SETLK);
  place_ = -1;
}

bool SqliteStore::Turn() {
  if (!places_) return true;
  const uint64_t jetzt = NowMs();
  for (int i = 0; i < kPlaces; ++i) {
    if (i == place_) continue;
    std::atomic_ref<uint64_t> platz(places_[1 + 2 * i]);
    uint64_t key = platz.load();
    if (key == 0 || (place_ >= 0 && key >= key_)) continue;
    const uint64_t bis = std::atomic_ref<uint64_t>(places_[1 + 2 * i + 1]).load();
    if (jetzt < bis && ByteLock(waitFd_, kPlaceByte + i, F_WRLCK, F_OFD_GETLK)) return false;
    // Its process ended, or its wait is over: passed by (the place cleared where it stands so).
    platz.compare_exchange_strong(key, 0);
  }
  return true;
}

int SqliteStore::HoldWriteLock(bool hold) {
  if (!hold) {
    if (held_ && !writeLocked_) ByteLock(waitFd_, kWriteByte, F_UNLCK, F_OFD_SETLK);
    held_ = false;
    return ISAM_OK;
  }
  if (held_) return ISAM_OK;
  const int status = TakeWriteByte();
  if (status == ISAM_OK) held_ = true;
  return status == ISAM_FILE_NOT_FOUND ? ISAM_IO_ERROR : status;
}

int SqliteStore::Folders(const std::filesystem::path& root, std::vector<std::string>* keys) {
  std::error_code ec;
  auto take = [&](const std::filesystem::path& dir) {
    std::error_code missing;
    if (std::filesystem::is_regular_file(dir / kDatabaseFile, missing))
      keys->push_back(dir.lexically_relative(root).generic_string());
  };
  take(root);
  // Links are not followed: a folder of the office lies below the root, where the walk finds it.
  for (auto it = std::filesystem::recursive_directory_iterator(
           root, std::filesystem::directory_options::skip_permission_denied, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (it->is_directory(ec) && !it->is_symlink(ec)) take(it->path());
  if (ec) return ISAM_DIRECTORY_ERROR;
  std::sort(keys->begin(), keys->end());
  return ISAM_OK;
}

int SqliteStore::TableNames(const std::string& schema, std::vector<std::string>* names) {
  sqlite3_stmt* stmt = nullptr;
  const std::string sql = "SELECT name FROM " + schema + ".sqlite_master WHERE type = 'table'";
  int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
  if (rc == SQLITE_OK)
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
      names->emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? ISAM_OK : FailureOf(rc);
}

// Every write transaction reads the mark of a move first, under the lock: a store that the
// office left is written by no workstation.
int SqliteStore::BeginWrite(bool) {
  if (waitFd_ >= 0) {
    const int taken = TakeWriteByte();
    if (taken == ISAM_FILE_IN_USE) return taken;
    const bool locked = taken == ISAM_OK;  // else no lock here: SQLite's own below
    if (locked) {
      int status = Run(db_, "BEGIN");
      if (status == ISAM_OK) status = MovedAway();
      if (status == ISAM_OK) {
        writeLocked_ = true;
        return ISAM_OK;
      }
      if (!sqlite3_get_autocommit(db_)) Run(db_, "ROLLBACK");
      if (!held_) ByteLock(waitFd_, kWriteByte, F_UNLCK, F_OFD_SETLK);
      return status;
    }
  }
  int status = Run(db_, "BEGIN IMMEDIATE");
  StopWaiting();
  if (status == ISAM_OK && (status = MovedAway()) != ISAM_OK) Run(db_, "ROLLBACK");
  return status;
}

// ---------------------------------------------------------------------------------------------
// The mark of a move: a row of the table kvi_umzug in the office's file, and the file's
// application id, which every write transaction reads at its start (it stands in the file's
// first page, which the transaction reads anyway).

namespace {

constexpr int kMovedAway = 0x4B564955;  // "KVIU"
constexpr const char* kMoveTable = "kvi_umzug";

}  // namespace

int SqliteStore::MovedAway() {
  if (!movedCheck_ &&
      sqlite3_prepare_v3(db_, "PRAGMA main.application_id", -1, SQLITE_PREPARE_PERSISTENT,
                         &movedCheck_, nullptr) != SQLITE_OK)
    return FailureOf(sqlite3_errcode(db_));
  const int rc = sqlite3_step(movedCheck_);
  const int id = rc == SQLITE_ROW ? sqlite3_column_int(movedCheck_, 0) : 0;
  sqlite3_reset(movedCheck_);
  if (rc != SQLITE_ROW) return FailureOf(rc);
  return id == kMovedAway ? ISAM_OFFICE_MOVED : ISAM_OK;
}

int SqliteStore::ReadMoveMark(MoveMark* mark) {
  *mark = MoveMark{};
  bool has = false;
  if (int status = HasTable("main", kMoveTable, &has); status != ISAM_OK || !has) return status;
  std::unique_ptr<Statement> read;
  int status = ISAM_OK;
  read = Prepare(std::string("SELECT wohin, zeit FROM main.") + kMoveTable + " LIMIT 1", Use::Read,
                 &status);
  if (!read) return status;
  status = read->Step();
  if (status == kRow) {
    mark->to = read->Text(0);
    mark->when = read->Text(1);
    status = ISAM_OK;
  }
  return status;
}

int SqliteStore::WriteMoveMark(const MoveMark& mark) {
  int status = Run(db_, (std::string("CREATE TABLE IF NOT EXISTS main.") + kMoveTable +
                         "(wohin TEXT NOT NULL, zeit TEXT NOT NULL)")
                            .c_str());
  if (status != ISAM_OK) return status;
  std::unique_ptr<Statement> insert =
      Prepare(std::string("INSERT INTO main.") + kMoveTable + "(wohin, zeit) VALUES (?1, ?2)",
              Use::Change, &status);
  if (!insert) return status;
  insert->BindText(1, mark.to);
  insert->BindText(2, mark.when);
  if ((status = insert->Step()) != ISAM_OK) return status;
  return Run(db_, ("PRAGMA main.application_id = " + std::to_string(kMovedAway)).c_str());
}

void SqliteStore::EndWrite() {
  if (writeLocked_) {
    if (!held_) ByteLock(waitFd_, kWriteByte, F_UNLCK, F_OFD_SETLK);
    writeLocked_ = false;
  }
  turnOwed_ = true;
  writeEnd_ = std::chrono::steady_clock::now();
}

// A deferred transaction: each file's read lock is taken by its first read and held to the end,
// so that a writer's commit waits for the snapshot's end.
int SqliteStore::BeginRead() {
  return Run(db_, "BEGIN");
}

// A transaction over one folder commits by truncating the folder's rollback journal, which SQLite
// syncs (over several folders by removing its super-journal, whose removal it syncs): the
// office's files are written after the commit, and after a power cut the commit stands whenever a
// file written after it does. A commit that failed before the truncation leaves its journal, which
// the next use of the folder plays back: nothing changed. One whose journal was truncated but not
// synced stands until a power cut could take it back: its outcome is not known, and the call says
// so instead of claiming that nothing changed (or that all is kept).
int SqliteStore::Commit() {
  outcomeUnknown_ = false;
  std::string written;
  int files = 0;
  for (int i = 0; const char* schema = sqlite3_db_name(db_, i); ++i)
    if (sqlite3_txn_state(db_, schema) == SQLITE_TXN_WRITE && ++files == 1)
      if (const char* file = sqlite3_db_filename(db_, schema)) written = file;
  // Whether a failed commit stands: SQLite journals a page before it changes it, counts every
  // commit in the database's header (its change counter, the header's bytes 24-27, written with
  // the commit) and empties the journal as the commit's last step, also after a rollback of its
  // own. A unit that had journaled pages, whose journal is empty after the failure and whose
  // counter moved, committed, but its commit may not be on the disk yet.
  auto journalLength = [&written]() -> off_t {
    struct stat journal {};
    return stat((written + "-journal").c_str(), &journal) == 0 ? journal.st_size : 0;
  };
  auto changeCounter = [&written]() -> std::string {
    char counter[4] = {};
    const int fd = open(written.c_str(), O_RDONLY | O_CLOEXEC);
    const bool read = fd >= 0 && pread(fd, counter, sizeof counter, 24) == sizeof counter;
    if (fd >= 0) close(fd);
    return read ? std::string(counter, sizeof counter) : std::string();
  };
  const bool journaled = files == 1 && !written.empty() && journalLength() > 0;
  const std::string before = journaled ? changeCounter() : std::string();
  const int committed = Run(db_, "COMMIT");
  if (making_ && committed == ISAM_OK) kvi::StopPoint("isam.tabelle_festgeschrieben");
  Made();
  if (committed == ISAM_OK || committed == ISAM_FILE_IN_USE || !journaled) return committed;
  if (journalLength() == 0 && changeCounter() != before) {
    outcomeUnknown_ = true;
    return ISAM_IO_ERROR;
  }
  return committed;
}

int SqliteStore::Rollback() {
  const int status = Run(db_, "ROLLBACK");
  Made();
  return status;
}

// ---------------------------------------------------------------------------------------------
// Folders: the office folder's file is the main database, every other one attached as f<n>.

int SqliteStore::Find(const std::filesystem::path& dir, const std::string&, bool create) {
  std::error_code ec;
  if (create || dir == officeFolder_ || std::filesystem::exists(dir / kDatabaseFile, ec))
    return ISAM_OK;
  return ISAM_FILE_NOT_FOUND;
}

int SqliteStore::Attach(const std::filesystem::path& dir, const std::string&, int ordinal, bool,
                        std::string* schema, bool* made) {
  *made = false;
  if (dir == officeFolder_) {
    *schema = "main";
    return ISAM_OK;
  }
  const std::string name = "f" + std::to_string(ordinal);
  sqlite3_stmt* stmt = nullptr;
  std::string sql = "ATTACH DATABASE ?1 AS " + name;
  int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    std::string file = (dir / kDatabaseFile).string();
    sqlite3_bind_text(stmt, 1, file.c_str(), -1, SQLITE_TRANSIENT);
    rc = sqlite3_step(stmt);
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) {
    if ((rc & 0xFF) != SQLITE_CANTOPEN) return FailureOf(rc);
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return ISAM_DIRECTORY_ERROR;
    return access(dir.c_str(), R_OK | W_OK) != 0 ? ISAM_ACCESS_DENIED : ISAM_FILE_NOT_FOUND;
  }
  // A folder's file that a move left carries its mark as the office's does: it is refused, also
  // where the office's file was moved aside.
  if (!openMoved_) {
    sqlite3_stmt* id = nullptr;
    bool moved = false;
    rc = sqlite3_prepare_v2(db_, ("PRAGMA " + name + ".application_id").c_str(), -1, &id, nullptr);
    if (rc == SQLITE_OK && (rc = sqlite3_step(id)) == SQLITE_ROW)
      moved = sqlite3_column_int(id, 0) == kMovedAway;
    sqlite3_finalize(id);
    if (rc != SQLITE_ROW || moved) {
      Run(db_, ("DETACH DATABASE " + name).c_str());
      return moved ? ISAM_OFFICE_MOVED : FailureOf(rc);
    }
  }
  *schema = name;
  Run(db_, ("PRAGMA " + name + "." + kCacheSize).c_str());
  return ISAM_OK;
}

int SqliteStore::MarkFolders(const std::filesystem::path& root) {
  std::vector<std::string> keys;
  if (int status = Folders(root, &keys); status != ISAM_OK) return status;
  for (const std::string& key : keys) {
    const std::filesystem::path dir = (root / key).lexically_normal();
    if (dir == officeFolder_.lexically_normal()) continue;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2((dir / kDatabaseFile).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_busy_timeout(db, busyTimeoutMs_);
      rc = sqlite3_exec(db, ("PRAGMA application_id = " + std::to_string(kMovedAway)).c_str(),
                        nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
    if (rc != SQLITE_OK) return FailureOf(rc);
  }
  return ISAM_OK;
}

// SQLite as the system builds it overwrites every deleted row with zeros, freed pages whole: each
// first goes into the rollback journal (the page cache spilling and syncing it on the way), and is
// then written again as zeros. FAST overwrites only within pages a deletion writes anyway.
void SqliteStore::ZeroDeleted(const std::string& schema, bool zero) {
  if (zero) {
    auto before = zeroingBefore_.find(schema);
    if (before == zeroingBefore_.end()) return;
    Run(db_, ("PRAGMA " + schema + ".secure_delete = " + std::to_string(before->second)).c_str());
    zeroingBefore_.erase(before);
    return;
  }
  if (zeroingBefore_.count(schema)) return;
  sqlite3_stmt* stmt = nullptr;
  const std::string sql = "PRAGMA " + schema + ".secure_delete";
  int setting = -1;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_ROW)
    setting = sqlite3_column_int(stmt, 0);
  sqlite3_finalize(stmt);
  if (setting != 1) return;  // overwrites nothing already, or not to be read
  if (Run(db_, (sql + " = FAST").c_str()) == ISAM_OK) zeroingBefore_[schema] = setting;
}

int SqliteStore::Detach(const std::string& schema) {
  return Run(db_, ("DETACH DATABASE " + schema).c_str());
}

// ---------------------------------------------------------------------------------------------
// The stamp of the making of tables. Only a transaction under the office's write lock makes
// tables, so one workstation at a time moves it. A workstation whose wait file could not be
// mapped keeps none (each read of a missing table looks in the catalog) and moves it through
// the file's bytes.

int SqliteStore::CatalogStamp(const std::string&, int64_t* stamp) {
  *stamp = kNoStamp;
  if (!stamp_) return ISAM_OK;
  const uint64_t value = std::atomic_ref<uint64_t>(*stamp_).load();
  if (value % 2 == 0) *stamp = static_cast<int64_t>(value / 2);
  return ISAM_OK;
}

int SqliteStore::Making() {
  if (making_) return ISAM_OK;
  // A table that the other workstations would not look for is made by none.
  if (!stamp_) return waitFd_ < 0 ? ISAM_ACCESS_DENIED : ISAM_IO_ERROR;
  making_ = true;
  std::atomic_ref<uint64_t> stamp(*stamp_);
  stamp.fetch_add(stamp.load() % 2 == 0 ? 1 : 2);
  return ISAM_OK;
}

void SqliteStore::Made() {
  if (!making_ || !sqlite3_get_autocommit(db_)) return;
  making_ = false;
  std::atomic_ref<uint64_t>(*stamp_).fetch_add(1);
}

int SqliteStore::HasTable(const std::string& schema, const std::string& name, bool* has) {
  sqlite3_stmt* stmt = nullptr;
  std::string sql =
      "SELECT count(*) FROM " + schema + ".sqlite_master WHERE type = 'table' AND name = ?1";
  int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_bind_text(stmt, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    rc = sqlite3_step(stmt);
  }
  if (rc == SQLITE_ROW) *has = sqlite3_column_int(stmt, 0) > 0;
  sqlite3_finalize(stmt);
  return rc == SQLITE_ROW ? ISAM_OK : FailureOf(rc);
}

int SqliteStore::Columns(const std::string& schema, const std::string& table,
                         std::vector<std::string>* columns) {
  sqlite3_stmt* stmt = nullptr;
  int rc =
      sqlite3_prepare_v2(db_, "SELECT name FROM pragma_table_info(?1, ?2)", -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_bind_text(stmt, 1, table.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 2, schema.c_str(), -1, SQLITE_TRANSIENT);
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
      columns->emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? ISAM_OK : FailureOf(rc);
}

// ---------------------------------------------------------------------------------------------
// The words of SQLite's SQL

namespace {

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

}  // namespace

std::string SqliteStore::QuerySql(const std::string& table, int keyNumber, Query query,
                                  bool duplicates) const {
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

// ---------------------------------------------------------------------------------------------
// The office's shape: the statements of each step of the engine's

namespace {

// The index of column `column` of t<id>, named t<id>_<column>, made unless it is there.
std::string IndexSql(const std::string& schema, int id, const std::string& column, bool unique) {
  const std::string t = "t" + std::to_string(id);
  return std::string("CREATE ") + (unique ? "UNIQUE " : "") + "INDEX IF NOT EXISTS " + schema +
         "." + t + "_" + column + " ON " + t + "(" + column + ")";
}

std::string KeyColumnName(const KeyColumn& key) {
  return "k" + std::to_string(key.keyNumber);
}

}  // namespace

int SqliteStore::RunBound(const std::string& sql, std::initializer_list<std::string_view> values,
                          int64_t* value) {
  int status = ISAM_OK;
  std::unique_ptr<Statement> stmt = Prepare(sql, Use::Change, &status);
  if (!stmt) return status;
  int n = 0;
  for (std::string_view text : values) stmt->BindText(++n, text);
  status = stmt->Step();
  if (status == kRow) {
    if (value) *value = stmt->Integer(0);
    return ISAM_OK;
  }
  if (value) *value = 0;
  return status;
}

int SqliteStore::MakeTable(const TableShape& shape, int* id) {
  if (int status = Making(); status != ISAM_OK) return status;
  const std::string& s = shape.schema;
  int status = Run(db_, ("CREATE TABLE IF NOT EXISTS " + s +
                         ".kvi_table(name TEXT PRIMARY KEY, id INTEGER NOT NULL UNIQUE, reclen "
                         "INTEGER NOT NULL, layout TEXT NOT NULL DEFAULT '')")
                            .c_str());
  if (status == ISAM_OK)
    status = Run(db_, ("CREATE TABLE IF NOT EXISTS " + s +
                       ".kvi_index(tid INTEGER NOT NULL, keyno INTEGER NOT NULL, PRIMARY KEY(tid, "
                       "keyno))")
                          .c_str());
  if (status != ISAM_OK) return status;
  int64_t next = 0, old = 0;
  if ((status = RunBound("SELECT coalesce(max(id), 0) + 1 FROM " + s + ".kvi_table", {}, &next)) !=
          ISAM_OK ||
      (status = RunBound("SELECT id FROM " + s + ".kvi_table WHERE name = ?1", {shape.name},
                         &old)) != ISAM_OK)
    return status;
  if (next <= 0 || next > INT32_MAX) return ISAM_IO_ERROR;
  if (old > 0) {
    const std::string o = std::to_string(old);
    if ((status = Run(db_, ("DROP TABLE " + s + ".t" + o).c_str())) != ISAM_OK ||
        (status = Run(db_, ("DELETE FROM " + s + ".kvi_index WHERE tid = " + o).c_str())) !=
            ISAM_OK ||
        (status = Run(db_, ("DELETE FROM " + s + ".kvi_table WHERE id = " + o).c_str())) != ISAM_OK)
      return status;
  }
  *id = static_cast<int>(next);
  // The insertion order, the record, the automatic number a, one key column per index.
  std::string sql = "CREATE TABLE " + s + ".t" + std::to_string(*id) +
                    "(id INTEGER PRIMARY KEY AUTOINCREMENT, rec BLOB NOT NULL, a INTEGER";
  for (const KeyColumn& key : shape.keys) sql += ", " + KeyColumnName(key) + " BLOB";
  if ((status = Run(db_, (sql + ")").c_str())) != ISAM_OK) return status;
  if (shape.autoNumber && (status = Run(db_, IndexSql(s, *id, "a", false).c_str())) != ISAM_OK)
    return status;
  status = RunBound("INSERT INTO " + s + ".kvi_table(name, id, reclen, layout) VALUES (?1, " +
                        std::to_string(*id) + ", " + std::to_string(shape.recordLength) + ", ?2)",
                    {shape.name, shape.layout});
  for (const KeyColumn& key : shape.now) {
    if (status != ISAM_OK) break;
    status = MakeIndex(s, *id, key);
  }
  return status;
}

// In place: the key columns that the layout adds, the indexes dropped until the engine has written
// every row's keys again.
int SqliteStore::RemakeTable(const TableShape& shape, int oldId, int* id) {
  if (int status = Making(); status != ISAM_OK) return status;
  const std::string& s = shape.schema;
  const std::string t = "t" + std::to_string(oldId);
  std::vector<std::string> columns;
  int status = Columns(s, t, &columns);
  if (status != ISAM_OK) return status;
  for (const KeyColumn& key : shape.keys) {
    const std::string k = KeyColumnName(key);
    if (std::find(columns.begin(), columns.end(), k) != columns.end()) continue;
    if ((status =
             Run(db_, ("ALTER TABLE " + s + "." + t + " ADD COLUMN " + k + " BLOB").c_str())) !=
        ISAM_OK)
      return status;
  }
  for (int n = 0; n <= 118; ++n)
    if ((status = Run(
             db_, ("DROP INDEX IF EXISTS " + s + "." + t + "_k" + std::to_string(n)).c_str())) !=
        ISAM_OK)
      return status;
  const std::string o = std::to_string(oldId);
  if ((status = Run(db_, ("DELETE FROM " + s + ".kvi_index WHERE tid = " + o).c_str())) != ISAM_OK)
    return status;
  if (shape.autoNumber && (status = Run(db_, IndexSql(s, oldId, "a", false).c_str())) != ISAM_OK)
    return status;
  status =
      RunBound("UPDATE " + s + ".kvi_table SET reclen = " + std::to_string(shape.recordLength) +
                   ", layout = ?1 WHERE id = " + o,
               {shape.layout});
  if (status == ISAM_OK) *id = oldId;
  return status;
}

int SqliteStore::MakeIndex(const std::string& schema, int id, const KeyColumn& key) {
  int status = Run(db_, IndexSql(schema, id, KeyColumnName(key), key.unique).c_str());
  if (status == ISAM_OK)
    status =
        Run(db_, ("INSERT INTO " + schema + ".kvi_index(tid, keyno) VALUES (" + std::to_string(id) +
                  ", " + std::to_string(key.keyNumber) + ") ON CONFLICT DO NOTHING")
                     .c_str());
  return status;
}

int SqliteStore::MakeOwnTables(const std::string& schema, OwnTables which, bool* changed) {
  *changed = false;
  if (which == OwnTables::Records) {
    // Tables with a row id beside their key (not clustered on it): a key comparison then reads the
    // key's index alone, never a record's or a piece's bytes of up to a megabyte.
    int status = Run(db_, ("CREATE TABLE IF NOT EXISTS " + schema +
                           ".kvi_vermerke(datei BLOB PRIMARY KEY, kennung TEXT, satz BLOB)")
                              .c_str());
    if (status == ISAM_OK)
      status = Run(db_, ("CREATE TABLE IF NOT EXISTS " + schema +
                         ".kvi_stand(datei BLOB PRIMARY KEY, nummer BIGINT)")
                            .c_str());
    if (status == ISAM_OK)
      status = Run(db_, ("CREATE TABLE IF NOT EXISTS " + schema +
                         ".kvi_stuecke(datei BLOB, kennung TEXT, nummer BIGINT, bytes BLOB, "
                         "PRIMARY KEY(datei, kennung, nummer))")
                            .c_str());
    return status;
  }
  // The marks of calls; a table made by an earlier form, without the journals, gets their column.
  int status = Run(db_, ("CREATE TABLE IF NOT EXISTS " + schema +
                         ".kvi_dateien(kennung TEXT PRIMARY KEY, journale BLOB) WITHOUT ROWID")
                            .c_str());
  if (status != ISAM_OK || journalsSeen_) return status;
  std::vector<std::string> columns;
  if ((status = Columns(schema, "kvi_dateien", &columns)) != ISAM_OK) return status;
  // Added in this unit, the column goes again with a rollback: it is looked for once more.
  journalsSeen_ = std::find(columns.begin(), columns.end(), "journale") != columns.end();
  if (journalsSeen_) return ISAM_OK;
  status = Run(db_, ("ALTER TABLE " + schema + ".kvi_dateien ADD COLUMN journale BLOB").c_str());
  *changed = status == ISAM_OK;
  return status;
}

}  // namespace isam
