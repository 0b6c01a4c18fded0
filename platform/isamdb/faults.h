// Failures on purpose, for tests and scenarios: a record operation, the abort of a transaction
// or a disk operation that answers a chosen status at a chosen call, so that a test can fail
// each step of a unit of work and show that nothing stays half-written. The engine asks its
// Faults before each insert, update, delete and abort, and (when opened with disk faults) its
// file layer asks before each disk operation. Only code that holds the engine reaches them
// (Engine::TestFaults); no argument string of a record operation can arm one.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct sqlite3_vfs;

namespace isam {

// The disk operations of the file layer.
enum class Disk { Open, Read, Write, Sync, Truncate, Delete, Any };

// Where the connection to the office's database server breaks at a commit: before the commit
// reaches the server (nothing of the transaction stays), or after the server has committed and
// before its answer comes back (everything stays, and the workstation does not hear it), and
// then the server out of reach for longer than the workstation tries to ask it (Away; AwayBefore:
// the break before the commit reached the server, and then the server out of reach as well).
enum class CommitBreak { None, Before, After, Away, AwayBefore };

class Faults {
 public:
  // The `at`-th next `operation` (ISAM_INSERT, ISAM_UPDATE or ISAM_DELETE; insert extended
  // counts as an insert) on `table` answers `status` and changes nothing. The records of an
  // office's files and the marks of calls answer so too: a read of a file's record or of a
  // call's mark (ISAM_GET_EQUAL on kvi_vermerke, kvi_dateien), the putting of a call's records
  // into its unit (ISAM_INSERT on kvi_vermerke), and the putting of a spilled piece into the unit
  // and its reading (ISAM_INSERT and ISAM_GET_EQUAL on kvi_stuecke).
  void FailRecord(int operation, const std::string& table, int status, int at = 1);
  // The `at`-th next start of a transaction answers `status` (85: another workstation held the
  // office longer than the wait) and starts none.
  void FailStart(int status, int at = 1);
  // The `at`-th next abort of a running transaction answers `status` and undoes nothing: the
  // transaction keeps running, as after an abort that could not be carried out.
  void FailAbort(int status, int at = 1);
  // The `at`-th next disk operation of `kind` (Any: of any kind) answers `error`, an SQLite
  // result code such as SQLITE_IOERR or SQLITE_FULL. With `fromThen` that operation and every
  // later one that would change a file fail as well: the disk is gone from that point on, as
  // in a power cut.
  void FailDisk(Disk kind, int at, int error, bool fromThen = false);
  // The connection to the database server breaks at the next commit of a write transaction
  // (the server's store only).
  void BreakAtCommit(CommitBreak at) { commitBreak_ = at; }
  // Every hold of an office's file on the database server answers `status` (0: as the server
  // answers) until Clear: a server that refuses it (95 the connection lost, 18 its disk full, 46
  // no right, ...).
  void FailHolds(int status) { holdStatus_ = status; }
  // The connection to the database server breaks before the next statement of the server's
  // store, unknown to libpq, as when the server restarted meanwhile (the server's store only).
  void BreakConnection() { breakConnection_ = true; }
  // After the `at`-th next successful read of `table`, `action` runs before the read returns:
  // a test lets another workstation write between two reads of one step.
  void AfterRead(const std::string& table, int at, std::function<void()> action);
  // Disarms everything and starts the count of disk operations again.
  void Clear();
  // The disk operations since the last Clear, of every kind: a test counts the points of a
  // step once and then fails each of them in turn.
  int DiskOperations() const { return diskCount_; }
  bool Armed() const {
    return !records_.empty() || !aborts_.empty() || !starts_.empty() || !disks_.empty() ||
           !reads_.empty() || commitBreak_ != CommitBreak::None || holdStatus_ != 0 ||
           breakConnection_;
  }

  // Asked by the engine and its file layer: the status (or SQLite error) to answer, 0 to go on.
  int OnRecord(int operation, const std::string& table);
  int OnAbort();
  int OnStart();
  int OnDisk(Disk kind);
  void OnRead(const std::string& table);
  CommitBreak OnCommit() { return std::exchange(commitBreak_, CommitBreak::None); }
  int OnHold() const { return holdStatus_; }
  bool OnStatement() { return std::exchange(breakConnection_, false); }

 private:
  struct RecordFault {
    int operation;
    std::string table;
    int status;
    int remaining;
  };
  struct DiskFault {
    Disk kind;
    int error;
    bool fromThen;
    int remaining;
  };
  struct ReadHook {
    std::string table;
    int remaining;
    std::function<void()> action;
  };
  std::vector<RecordFault> records_;
  std::vector<ReadHook> reads_;
  std::vector<std::pair<int, int>> aborts_;  // status, remaining calls
  std::vector<std::pair<int, int>> starts_;  // status, remaining calls
  std::vector<DiskFault> disks_;
  int diskCount_ = 0;
  int diskGone_ = 0;  // the error every changing disk operation answers after a power cut
  CommitBreak commitBreak_ = CommitBreak::None;
  int holdStatus_ = 0;
  bool breakConnection_ = false;
};

// The file layer of the office's databases (the store's), which the test layer wraps.
sqlite3_vfs* OfficeFiles();

// A file layer over the office's databases' one that asks `faults` before every disk operation;
// registered under a name of its own while the object lives.
class FaultFiles {
 public:
  explicit FaultFiles(Faults& faults);
  ~FaultFiles();
  FaultFiles(const FaultFiles&) = delete;
  FaultFiles& operator=(const FaultFiles&) = delete;
  // The name to open a database with; null when the layer could not be registered.
  const char* Name() const;

  struct Layer;  // the registered layer; its parts are the file layer's own

 private:
  std::unique_ptr<Layer> layer_;
};

}  // namespace isam
