/*
 * Keeps lists of planned failures and hands each one out when the matching call comes round, so
 * that error paths can be run on demand. Faults holds the lists and counters: the Fail methods and
 * AfterRead queue entries, and the On methods count them down, remove the one that is due and
 * return its status, with 0 meaning carry on. FaultFiles puts the same decision under SQLite by
 * registering a VFS whose open, read, write, sync, truncate and delete calls ask OnDisk before
 * they reach the real layer. The Faults object is held by plain pointer, so it must outlive the
 * FaultFiles built on it and the connections opened through it.
 */
#include "isamdb/faults.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>

#include "isamdb/dictionary.h"
#include "isamdb/status.h"

namespace isam {

namespace {

// Table names compare as the dictionary compares them: without regard to case.
bool SameTable(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // Folds ASCII letters only, independent of the locale; other bytes, such as those of
           // accented letters, must match exactly.
           auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
           return up(x) == up(y);
         });
}

// These are the kinds that go on failing once a lasting disk fault has struck. Open belongs to
// them, while reads still work, so existing data stays readable through files already open.
bool Changes(Disk kind) {
  return kind == Disk::Write || kind == Disk::Sync || kind == Disk::Truncate ||
         kind == Disk::Delete || kind == Disk::Open;
}

}  // namespace

// The count is of matching calls from now on: 1 hits the next one, 3 lets two pass first. Zero and
// negative values are raised to 1.
void Faults::FailRecord(int operation, const std::string& table, int status, int at) {
  records_.push_back({operation, table, status, std::max(at, 1)});
}

void Faults::FailAbort(int status, int at) {
  aborts_.emplace_back(status, std::max(at, 1));
}

void Faults::FailStart(int status, int at) {
  starts_.emplace_back(status, std::max(at, 1));
}

void Faults::FailDisk(Disk kind, int at, int error, bool fromThen) {
  disks_.push_back({kind, error, fromThen, std::max(at, 1)});
}

void Faults::AfterRead(const std::string& table, int at, std::function<void()> action) {
  reads_.push_back({table, std::max(at, 1), std::move(action)});
}

// Also ends a lasting disk fault, so changes reach the real files again, and restarts the count of
// disk calls.
void Faults::Clear() {
  records_.clear();
  reads_.clear();
  aborts_.clear();
  starts_.clear();
  disks_.clear();
  diskCount_ = 0;
  diskGone_ = 0;
  commitBreak_ = CommitBreak::None;
  holdStatus_ = 0;
  breakConnection_ = false;
}

int Faults::OnRecord(int operation, const std::string& table) {
  // Only the operation asked about is folded, so a fault meant for either kind of insert has to be
  // queued as ISAM_INSERT.
  if (operation == ISAM_INSERT_EXTENDED) operation = ISAM_INSERT;
  for (auto it = records_.begin(); it != records_.end(); ++it) {
    if (it->operation != operation || !SameTable(it->table, table)) continue;
    // A call counts down the matching entries in queue order and stops at the first that is due,
    // leaving later ones untouched. With counts 2 and 3 on the same table, the first fires on call
    // 2 and the second, still at 2, fires on call 4.
    if (--it->remaining > 0) continue;
    int status = it->status;
    records_.erase(it);
    return status;
  }
  return 0;
}

void Faults::OnRead(const std::string& table) {
  for (auto it = reads_.begin(); it != reads_.end(); ++it) {
    if (!SameTable(it->table, table) || --it->remaining > 0) continue;
    // The action is moved out and its entry erased before it runs, because it may read the same
    // table or queue further actions. That could otherwise run it again or invalidate the
    // iterator; for the same reason the loop is left straight afterwards.
    std::function<void()> action = std::move(it->action);
    reads_.erase(it);
    action();
    return;
  }
}

namespace {

// In each pair, first is the status to return and second the calls left until it is due. The entry
// is removed as it fires, so each fault strikes once. A queued status of 0 would be used up but
// look like no fault.
int Naechster(std::vector<std::pair<int, int>>& faults) {
  for (auto it = faults.begin(); it != faults.end(); ++it) {
    if (--it->second > 0) continue;
    int status = it->first;
    faults.erase(it);
    return status;
  }
  return 0;
}

}  // namespace

int Faults::OnAbort() {
  return Naechster(aborts_);
}

int Faults::OnStart() {
  return Naechster(starts_);
}

int Faults::OnDisk(Disk kind) {
  ++diskCount_;
  // Once the disk is gone the queue is no longer consulted, so entries still waiting neither count
  // down nor fire.
  if (diskGone_) return Changes(kind) ? diskGone_ : 0;
  for (auto it = disks_.begin(); it != disks_.end(); ++it) {
    if (it->kind != Disk::Any && it->kind != kind) continue;
    if (--it->remaining > 0) continue;
    int error = it->error;
    // Turns a single failure into a lasting one. Queued for Disk::Write with a count of 2, the
    // first write passes, the second fails, and from then on changing calls of any kind return the
    // same error until Clear.
    if (it->fromThen) diskGone_ = error;
    disks_.erase(it);
    return error;
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------
// The file layer: every file of the layer is the default layer's file behind a small header
// that knows the Faults to ask.

struct FaultFiles::Layer {
  // SQLite keeps a pointer to this struct while it is registered, and its pAppData points back to
  // the Layer, so the Layer must not move in memory.
  sqlite3_vfs vfs{};
  sqlite3_vfs* real = nullptr;
  Faults* faults = nullptr;
  std::string name;
  bool registered = false;
};

namespace {

// SQLite allocates one block of szOsFile bytes per file. This header comes first, with base as its
// first member so that the sqlite3_file pointer can be cast to it, and the real layer's own file
// object starts right behind it.
struct File {
  sqlite3_file base;
  Faults* faults;
  sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
static_assert(sizeof(File) % 8 == 0, "the default layer's file follows aligned");

File* Of(sqlite3_file* file) {
  return reinterpret_cast<File*>(file);
}

// The real layer's methods must be given their own sqlite3_vfs, not this wrapper, since they may
// rely on its fields.
sqlite3_vfs* RealOf(sqlite3_vfs* vfs) {
  return static_cast<FaultFiles::Layer*>(vfs->pAppData)->real;
}

int Close(sqlite3_file* file) {
  sqlite3_file* real = Of(file)->Real();
  return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
}

int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
  // A planned error returns before the real file is touched, so the buffer is left unfilled; in
  // the same way a failed write, truncate or sync has no effect on the file.
  if (int error = Of(file)->faults->OnDisk(Disk::Read)) return error;
  sqlite3_file* real = Of(file)->Real();
  return real->pMethods->xRead(real, buffer, amount, offset);
}

int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
  if (int error = Of(file)->faults->OnDisk(Disk::Write)) return error;
  sqlite3_file* real = Of(file)->Real();
  return real->pMethods->xWrite(real, buffer, amount, offset);
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
  if (int error = Of(file)->faults->OnDisk(Disk::Truncate)) return error;
  sqlite3_file* real = Of(file)->Real();
  return real->pMethods->xTruncate(real, size);
}

int Sync(sqlite3_file* file, int flags) {
  if (int error = Of(file)->faults->OnDisk(Disk::Sync)) return error;
  sqlite3_file* real = Of(file)->Real();
  return real->pMethods->xSync(real, flags);
}

// Size, lock and control calls go straight through: they cannot be made to fail and do not add to
// the disk call count.
int FileSize(sqlite3_file* file, sqlite3_int64* size) {
  sqlite3_file* real = Of(file)->Real();
  return real->pMethods->xFileSize(real, size);
}

int Lock(sqlite3_file* file, int level) {
  sqlite3_file* real = Of(file)->Real();
  return real->pMethods->xLock(real, level);
}

int Unlock(sqlite3_file* file, int level) {
  sqlite3_file* real = Of(file)->Real();
  return real->pMethods->xUnlock(real, level);
}

int CheckReservedLock(sqlite3_file* file, int* out) {
  sqlite3_file* real = Of(file)->Real();
  return real->pMethods->xCheckReservedLock(real, out);
}

int FileControl(sqlite3_file* file, int op, void* arg) {
  sqlite3_file* real = Of(file)->Real();
  return real->pMethods->xFileControl(real, op, arg);
}

int SectorSize(sqlite3_file* file) {
  sqlite3_file* real = Of(file)->Real();
  return real->pMethods->xSectorSize(real);
}

int DeviceCharacteristics(sqlite3_file* file) {
  sqlite3_file* real = Of(file)->Real();
  return real->pMethods->xDeviceCharacteristics(real);
}

// Version 1: no shared memory and no memory mapping, which the rollback journal does not need.
const sqlite3_io_methods kMethods = [] {
  sqlite3_io_methods m{};
  m.iVersion = 1;
  m.xClose = Close;
  m.xRead = Read;
  m.xWrite = Write;
  m.xTruncate = Truncate;
  m.xSync = Sync;
  m.xFileSize = FileSize;
  m.xLock = Lock;
  m.xUnlock = Unlock;
  m.xCheckReservedLock = CheckReservedLock;
  m.xFileControl = FileControl;
  m.xSectorSize = SectorSize;
  m.xDeviceCharacteristics = DeviceCharacteristics;
  return m;
}();

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  auto* layer = static_cast<FaultFiles::Layer*>(vfs->pAppData);
  File* f = Of(file);
  // SQLite calls xClose on a file whose pMethods is set, even if opening failed. Both pointers are
  // therefore cleared before the first possible return, and the outer one is set only after the
  // real open succeeds.
  f->base.pMethods = nullptr;
  f->faults = layer->faults;
  f->Real()->pMethods = nullptr;
  if (int error = layer->faults->OnDisk(Disk::Open)) return error;
  int rc = layer->real->xOpen(layer->real, name, f->Real(), flags, outFlags);
  if (rc == SQLITE_OK) f->base.pMethods = &kMethods;
  return rc;
}

int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
  auto* layer = static_cast<FaultFiles::Layer*>(vfs->pAppData);
  if (int error = layer->faults->OnDisk(Disk::Delete)) return error;
  return layer->real->xDelete(layer->real, name, syncDir);
}

int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
  return RealOf(vfs)->xAccess(RealOf(vfs), name, flags, out);
}

int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
  return RealOf(vfs)->xFullPathname(RealOf(vfs), name, size, out);
}

void* DlOpen(sqlite3_vfs* vfs, const char* name) {
  return RealOf(vfs)->xDlOpen(RealOf(vfs), name);
}

void DlError(sqlite3_vfs* vfs, int size, char* out) {
  RealOf(vfs)->xDlError(RealOf(vfs), size, out);
}

void (*DlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void) {
  return RealOf(vfs)->xDlSym(RealOf(vfs), handle, symbol);
}

void DlClose(sqlite3_vfs* vfs, void* handle) {
  RealOf(vfs)->xDlClose(RealOf(vfs), handle);
}

int Randomness(sqlite3_vfs* vfs, int size, char* out) {
  return RealOf(vfs)->xRandomness(RealOf(vfs), size, out);
}

int Sleep(sqlite3_vfs* vfs, int microseconds) {
  return RealOf(vfs)->xSleep(RealOf(vfs), microseconds);
}

int CurrentTime(sqlite3_vfs* vfs, double* out) {
  return RealOf(vfs)->xCurrentTime(RealOf(vfs), out);
}

int GetLastError(sqlite3_vfs* vfs, int size, char* out) {
  return RealOf(vfs)->xGetLastError ? RealOf(vfs)->xGetLastError(RealOf(vfs), size, out) : 0;
}

int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
  return RealOf(vfs)->xCurrentTimeInt64(RealOf(vfs), out);
}

}  // namespace

FaultFiles::FaultFiles(Faults& faults) : layer_(std::make_unique<Layer>()) {
  static std::atomic<int> counter{0};
  Layer& layer = *layer_;
  layer.real = OfficeFiles();
  layer.faults = &faults;
  // Version 2 is the first with xCurrentTimeInt64, which is forwarded below. Without a suitable
  // real layer nothing is registered and Name returns null.
  if (!layer.real || layer.real->iVersion < 2) return;
  // The counter gives each instance its own name, starting with kvi-faults-1, so several can be
  // registered side by side.
  layer.name = "kvi-faults-" + std::to_string(++counter);
  sqlite3_vfs& v = layer.vfs;
  v.iVersion = 2;
  // Room for both parts of the block: with 8-byte pointers the header takes 16 bytes, so a real
  // file object of 120 bytes gives 136.
  v.szOsFile = static_cast<int>(sizeof(File)) + layer.real->szOsFile;
  v.mxPathname = layer.real->mxPathname;
  // SQLite keeps this pointer rather than a copy, so the name must not change while the layer is
  // registered.
  v.zName = layer.name.c_str();
  v.pAppData = &layer;
  v.xOpen = Open;
  v.xDelete = Delete;
  v.xAccess = Access;
  v.xFullPathname = FullPathname;
  v.xDlOpen = DlOpen;
  v.xDlError = DlError;
  v.xDlSym = DlSym;
  v.xDlClose = DlClose;
  v.xRandomness = Randomness;
  v.xSleep = Sleep;
  v.xCurrentTime = CurrentTime;
  v.xGetLastError = GetLastError;
  v.xCurrentTimeInt64 = CurrentTimeInt64;
  // The 0 keeps the default VFS as it is; only connections opened with this name pass through the
  // faults.
  layer.registered = sqlite3_vfs_register(&v, 0) == SQLITE_OK;
}

// Connections using this layer must be closed first, because their open files still lead to the
// Layer that is freed here.
FaultFiles::~FaultFiles() {
  if (layer_->registered) sqlite3_vfs_unregister(&layer_->vfs);
}

// Check for null before opening: sqlite3_open_v2 takes a null VFS name as the default one, and no
// disk fault would then strike.
const char* FaultFiles::Name() const {
  return layer_->registered ? layer_->name.c_str() : nullptr;
}

}  // namespace isam
