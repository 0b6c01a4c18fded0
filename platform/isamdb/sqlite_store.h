// The office database in SQLite files, the default store (store.h): one file KVI.DB in each data
// folder. The office folder's file is the connection's main database; every other folder's file
// is attached to the same connection when first used, so that one transaction spans all folders
// and commits atomically (rollback journal). The office's write lock is a byte lock of the file
// KVI.WAIT in the office folder, with turns for the waiting workstations (sqlite_store.cpp). The
// first 8 bytes of that file are the office's stamp of the making of tables (CatalogStamp), which
// every workstation maps: the store of the files serves the workstations of one machine.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "isamdb/store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace isam {

// The file of a folder's tables, and the file of the office's write lock beside the office's.
inline constexpr const char* kDatabaseFile = "KVI.DB";
inline constexpr const char* kWaitFile = "KVI.WAIT";

class Faults;
class FaultFiles;

class SqliteStore : public Store {
 public:
  // Opens (and makes) the office folder's file. `faults`: its files go through a layer that can
  // fail chosen disk operations (faults.h). Null and an error text when that fails.
  // `openMoved`: folders' files that carry the mark of a move are attached all the same (the
  // move's look at a store it left); otherwise they answer ISAM_OFFICE_MOVED.
  static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& officeFolder,
                                           int busyTimeoutMs, Faults* faults, std::string* error,
                                           bool openMoved = false);
  ~SqliteStore() override;

  std::unique_ptr<Statement> Prepare(const std::string& sql, Use use, int* status) override;
  int Exec(const std::string& sql) override;
  int ReadMoveMark(MoveMark* mark) override;
  int WriteMoveMark(const MoveMark& mark) override;
  // Each folder's file, with the application id that marks the office's file.
  int MarkFolders(const std::filesystem::path& root) override;
  int BeginWrite(bool host) override;
  int BeginRead() override;
  int Commit() override;
  int Rollback() override;
  void EndWrite() override;
  bool TransactionLost() const override;
  void StopWaiting() override;
  int Find(const std::filesystem::path& dir, const std::string& key, bool create) override;
  int Attach(const std::filesystem::path& dir, const std::string& key, int ordinal, bool create,
             std::string* schema, bool* made) override;
  int Detach(const std::string& schema) override;
  int AttachLimit() const override { return attachLimit_; }
  int Folders(const std::filesystem::path& root, std::vector<std::string>* keys) override;
  int TableNames(const std::string& schema, std::vector<std::string>* names) override;
  int HoldWriteLock(bool hold) override;
  bool LockHeld() const override { return held_; }
  void KeepTurn() override { keepTurn_ = true; }
  int HasTable(const std::string& schema, const std::string& name, bool* has) override;
  int Columns(const std::string& schema, const std::string& name,
              std::vector<std::string>* columns) override;
  std::string QuerySql(const std::string& table, int keyNumber, Query query,
                       bool duplicates) const override;
  // A taken key fails the statement alone, with SQLITE_CONSTRAINT.
  std::string KeysFreeSql(const std::string&, const std::vector<KeyColumn>&,
                          const std::string&) const override {
    return {};
  }
  int MakeTable(const TableShape& shape, int* id) override;
  int RemakeTable(const TableShape& shape, int oldId, int* id) override;
  int MakeIndex(const std::string& schema, int id, const KeyColumn& key) override;
  int MakeOwnTables(const std::string& schema, OwnTables which, bool* changed) override;
  // The stamp moves to an odd number before a transaction makes a table, and on to the next even
  // one once it has ended, committed or not; an odd stamp is none to remember a table missing by
  // (kNoStamp), so that a workstation that stopped in the middle costs looks, never a table.
  // Read from the map, without a statement of the store.
  int CatalogStamp(const std::string& schema, int64_t* stamp) override;
  // The last commit wrote one folder's file and the sync of its folder failed after it.
  bool OutcomeUnknown() const override { return outcomeUnknown_; }
  // SQLite's secure_delete of the schema: FAST while `zero` is false (a deleted row's bytes are
  // overwritten only in pages written anyway), put back when it is true.
  void ZeroDeleted(const std::string& schema, bool zero) override;

 private:
  SqliteStore() = default;
  // SQLite's busy handler: waits for a lock that another workstation holds.
  static int WaitForLock(void* self, int tries);
  // Waits a short, varying pause; false once the wait since waitStart_ is over. In the queue for
  // the write lock the first tries again soon, the ones behind it less often (they only look
  // whether their turn came), so that their tries leave the processor to the workstation at work.
  enum class Wartend { Frei, Vorne, Hinten };
  bool Pause(Wartend wartend = Wartend::Frei);
  void MarkWaiting();
  int TakeWriteByte();
  void LetWaitingGo();
  // The queue for the office's write lock in KVI.WAIT: Queue takes a place (a free place's byte
  // locked, the next number drawn, the end of the wait noted), Leave gives it up; Turn: no
  // workstation that queued before this one (or, for one without a place, none at all) waits
  // still.
  void Queue();
  void Leave();
  bool Turn();
  // The stamp of the making of tables: moved to odd before this transaction's first table
  // (Making; the status: refused where the stamp is not mapped), to even once the transaction
  // has ended (Made).
  int Making();
  void Made();
  // ISAM_OFFICE_MOVED when the office's file carries the mark of a move (its application id,
  // read within the running transaction), else ISAM_OK or the status of the failed read.
  int MovedAway();

  std::filesystem::path officeFolder_;
  int busyTimeoutMs_ = 5000;
  Faults* faults_ = nullptr;  // of the test layer, when the files go through it
  std::unique_ptr<FaultFiles> faultFiles_;
  // A table of the engine's own, or a statement of a shape, run with the texts `values` bound to
  // ?1, ?2, ...: the status, and the first column of a row it read in `value`.
  int RunBound(const std::string& sql, std::initializer_list<std::string_view> values,
               int64_t* value = nullptr);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* movedCheck_ = nullptr;  // the read of the office file's application id
  uint64_t* stamp_ = nullptr;           // the stamp in KVI.WAIT, mapped; null where it could not be
  uint64_t* places_ = nullptr;          // the queue for the write lock behind it, mapped with it
  int place_ = -1;                      // this workstation's place there while it queues
  uint64_t key_ = 0;                    // and its key (the lower goes first)
  bool keepTurn_ = false;               // its next wait keeps the place of a call that runs again
  bool making_ = false;                 // the running transaction makes a table
  bool openMoved_ = false;              // marked folders' files are attached all the same
  int attachLimit_ = 10;
  std::chrono::steady_clock::time_point waitStart_;
  unsigned waitSeed_ = 1;
  int waitFd_ = -1;       // KVI.WAIT of the office folder
  bool waiting_ = false;  // this workstation's mark there is set
  // Its last write transaction ended then, and the waiting ones have not had their turn since.
  bool turnOwed_ = false;
  std::chrono::steady_clock::time_point writeEnd_;
  bool writeLocked_ = false;  // this workstation holds the office's write lock
  bool outcomeUnknown_ = false;
  bool held_ = false;  // and holds it outside transactions too (HoldWriteLock)
  std::map<std::string, int> zeroingBefore_;
  bool journalsSeen_ = false;  // the marks' table has its column of the journals, committed  //
                               // secure_delete of a schema while ZeroDeleted(false)
};

}  // namespace isam
