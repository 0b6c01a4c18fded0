// The ISAM engine of the office database: record operations with the classic operation codes
// and statuses over one of two stores (store.h): the SQLite files in the office's folders, the
// default (sqlite_store.h), or one PostgreSQL database per office on a server (server_store.h).
// What follows holds for both; what differs between them is said where it does.
//
// Storage. Every data folder (office, bookkeeping, month folders of the journal, report folders)
// has its own place in the store: a file KVI.DB in the folder, or a schema of its own on the
// server. All folders are reached through one connection, so that one transaction spans them
// and commits atomically. A table of the dictionary is stored as the SQL table t<n>, n a number
// the folder's catalog assigns; each row holds an insertion-ordered id, the record bytes and, per
// index, the memcmp-ordered key (field.h; a BLOB on the files, a bytea on the server, both
// ordered byte by byte). SQL text is built from these numbers and fixed words only: no name,
// key or value that a caller passes ever reaches it.
//
// Where tables live. A table whose dictionary home is the office lives in the office folder, a
// bookkeeping table in the bookkeeping folder and in each month folder directly below it. Such a
// table is made with its first write (inside that write's commit); until then a read answers as
// from an empty table (4, 9), also where the month folder does not exist yet. Every other table
// exists in a folder once record operation 14 has created it there; a read before gives 12. Data
// paths are resolved below the root with symbolic links followed: a path that leads outside is
// refused.
//
// Positions. Every position (a record object's own, or the shared one of each folder and table
// that plain record operations use) remembers the record last read or written: its id, its bytes
// and the key number it was read by. Get next and get previous continue in the order of the key
// number they are given from that record's place, computed from the remembered bytes: after a
// delete they continue after the deleted record's old place, after an update that changed the
// key from the record's new place (as the classic engine does), after an insert from the new
// record. Update and delete act on the remembered record; without one, or when it no longer
// exists, they give status 8.
//
// Several workstations. Other processes work on the same store. Outside a transaction a read
// holds no lock once it returns (its statement is reset; get next seeks again from the
// remembered record), so an idle workstation never blocks another one's writes. Inside a
// transaction a running scan keeps its statement open, so get next costs one step (on the
// server one step of the rows fetched at once); any write and the end of the transaction reset
// the open scans. Every write transaction starts with the office's write lock; a lock that
// another workstation holds longer than the busy timeout comes back as status 85 (84 for a lock
// within the connection of the files). Reads that belong together (the chunks of one stored
// sheet) run in a read snapshot, which takes no write lock and in which none of the reads sees
// another workstation's commit half (on the files a writer's commit waits for the snapshot's
// end; on the server the snapshot sees the state of its start). A unit of work whose transaction
// could not start can make the engine refuse every write until the unit ends, so that no caller
// goes on with writes that would each stand alone.
//
// Failures. The store's failures become the statuses that name the cause (status.h: 85/84 in
// use, 18 disk full, 46 access denied, 12/35 file or folder missing, 2 read or write error or a
// damaged file, 95 the connection to the server lost, 91 a statement the server stopped at its
// time bound, 5 only for a duplicate key). When the store has ended a running transaction by
// itself (SQLite after an I/O error or a full disk, the server after any failure), the
// transaction is failed: every further operation and its end answer the status of that failure
// and nothing more is written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "calljournal/file_journal.h"
#include "isamdb/dictionary.h"
#include "isamdb/faults.h"
#include "isamdb/status.h"
#include "isamdb/store.h"

namespace isam {

class Engine;
class FileMarkStore;
struct Folder;
struct TableState;
struct Stmt;

// A place in one table of one folder; see the comment at the top.
class Position {
 public:
  Position() = default;
  ~Position();
  Position(const Position&) = delete;
  Position& operator=(const Position&) = delete;

 private:
  friend class Engine;
  void Forget();

  Engine* engine_ = nullptr;
  int folder_ = -1;
  const TableDef* table_ = nullptr;
  bool open_ = false;   // used since the last close
  bool valid_ = false;  // holds a record
  int64_t id_ = 0;
  int keyNumber_ = -1;
  std::vector<unsigned char> record_;
  // The open scan: its statement, direction (+1 forward, -1 backward), key and the engine's
  // epoch when it was left; any other epoch means the scan is gone.
  Stmt* scan_ = nullptr;
  int scanDirection_ = 0;
  int scanKey_ = -1;
  uint64_t scanEpoch_ = 0;
};

struct EngineOptions {
  std::filesystem::path root;           // everything lies below this folder
  std::filesystem::path officeFolder;   // the office database (usually root/DATA)
  std::filesystem::path bookFolder;     // the bookkeeping database (usually root/FIBU)
  std::filesystem::path dictionaryDir;  // the "*.table" files
  // Maps a data path of the system ("\FIBU\GB0309\") to a folder; an empty result refuses the
  // path. Without it, MapDataPath below is used.
  std::function<std::filesystem::path(const std::string&)> mapPath;
  // The data path of the signed-on user's own folder, where the tables kept per user live (an
  // operation on such a table with the data path "" goes there); none: the office folder.
  std::function<std::string()> userPath;
  // The office's database on a server: a libpq connection string without a password (the
  // password comes from libpq's password or service file). Empty: the SQLite files.
  std::string server;
  // Opens the files through a layer that can fail chosen disk operations (TestFaults); the files
  // only.
  bool diskFaults = false;
  // How long an operation waits for a lock that another workstation holds before it answers
  // 85 (84).
  int busyTimeoutMs = 5000;
  // Opens a store that carries the mark of a move of the office away from it (MoveMark), which no
  // workstation does: the move's look at its target.
  bool openMoved = false;
};

// Where a data path leads.
enum class Place { Refused, Office, Bookkeeping, Month, Other };

// The default mapping: backslashes and slashes separate folders, a drive prefix "X:" and a
// leading separator are dropped, "." is ignored; ".." or a NUL refuse the path (empty result).
std::filesystem::path MapDataPath(const std::string& path, const std::filesystem::path& root);

// True for the engine's own files in a data folder (its database file, every file named after it
// with a suffix: the journals and the super-journal of a commit over several folders, and the
// lock file of the waits), whatever the case of the name: functions that delete files by pattern
// pass them over.
bool IsEngineFile(std::string_view fileName);

class Engine {
 public:
  // Opens (and creates) the office and bookkeeping folders; their tables are made with their
  // first write. Null and an error text when that fails, and when the store carries the mark of a
  // move of the office away from it (the text says where the office went).
  static std::unique_ptr<Engine> Open(const EngineOptions& options, std::string* error);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // One record operation; returns the status. `path` "" (or null) is the office folder. Without
  // `position` the shared position of that folder and table is used.
  int Operate(int operation, const char* path, const char* table, void* data, int* length,
              void* key, int keyNumber, Position* position = nullptr);

  int StartTransaction();
  int EndTransaction();
  int AbortTransaction();
  // A transaction runs: one the caller (the host) started, or the begun unit of a guarded call.
  bool InTransaction() const { return inTransaction_ || unitBegun_; }
  // A transaction that the caller (the host) started runs.
  bool HostTransaction() const { return inTransaction_; }

  // The unit of work of a guarded call (common/guard.h). ArmUnit prepares it: it begins with the
  // next write (insert, update, delete, table or index creation, Atomically) or transaction
  // start, as a write transaction of its own, or as a savepoint inside a transaction the host
  // runs, so that a call that only reads takes no write lock. While it is armed a transaction
  // start does not begin a transaction of its own: it opens a savepoint inside the unit, whose
  // end releases it into the unit and whose abort undoes the writes since its start; an end or
  // abort without such a start (a step that ends the host's transaction itself) ends nothing,
  // and an abort gives the unit up. EndUnit commits it (keep) or rolls it back and disarms;
  // the status of the commit (0 after a rollback or when nothing was written).
  void ArmUnit();
  int EndUnit(bool keep);
  // The last commit's outcome is not known: the connection to the server broke while it ran and
  // could not be made again to ask (its status was 95, and it may have committed all the same).
  bool OutcomeUnknown() const;
  bool UnitArmed() const { return unitArmed_; }
  // The writes that succeeded on every connection of the process so far, rolled back or not:
  // inserts, updates, deletes and the tables and indexes made (a call that wrote anything
  // moves it).
  static int64_t WritesInProcess();
  // The longest wait of any connection of the process for the office's write lock so far, in
  // microseconds (for the benchmarks of several workstations).
  static int64_t LongestWriteWaitUs();
  bool UnitBegun() const { return unitBegun_; }
  // Gives up an armed unit that has not begun: the writes stand alone as without one.
  void DisarmUnit();
  // A step gives the armed unit up (as an abort without a start of its own does): the guard rolls
  // it back at the end of the call, whatever the call's declaration keeps.
  void DropUnit() {
    if (unitArmed_) unitDropped_ = true;
  }
  // The status that made the unit fail: its start could not take the write lock, or it needed
  // more attached folders than the engine holds at once (86); 0 while it holds.
  int UnitFault() const { return unitFault_; }
  // A step aborted the unit (an abort without a start of its own): it must not be committed.
  bool UnitDropped() const { return unitDropped_; }

  // Work for the end of the transaction that the host runs now: `work` hears whether it
  // committed (after its commit) or not (after its rollback, a failed commit, or the engine
  // closed with it running). False (and nothing registered) while no transaction of the host runs.
  bool AfterHostTransaction(std::function<void(bool committed)> work);

  // The marks of the file journals of guarded calls (calljournal/file_journal.h), kept in the
  // engine's own table of the office's folder (its file, or its schema on the server): a call's
  // mark is recorded in the running unit (it begins the armed unit, or joins the host's
  // transaction), so that the mark commits with the call's database work or not at all. On the
  // server the register of the file journals is there too (FileMarks().Rows()): rows of the
  // office's schema, each committed on its own through a second connection.
  kvi::dateijournal::MarkStore& FileMarks();
  // The office database's file. On the files the register of the file journals lies beside it,
  // its entries named as the engine's own files, so that whatever passes over them
  // (IsEngineFile) passes over the register too.
  std::filesystem::path DatabaseFile() const;

  // A read snapshot (see the top): 0 when one begins, ISAM_TRANSACTION_ERROR inside a running
  // transaction or snapshot (whose reads are consistent already), else the status of the failed
  // start. Writes and transactions are refused while it runs. EndSnapshot ends one that began.
  int BeginSnapshot();
  void EndSnapshot();
  bool InSnapshot() const { return snapshot_; }

  // Every insert, update, delete, table or index creation and every transaction start answers
  // `status` from now on (0 allows them again); the status refused so far.
  int RefuseWrites(int status);

  // Calls `visit` with every record of the table in the order of its lowest key number (in
  // insertion order when it has none). Returns the status (12 when the table is not there).
  int Scan(const char* path, const char* table,
           const std::function<void(const unsigned char* record, int length)>& visit);

  // The office as its store holds it, table by table, for copying it into another store (the
  // move of an office between its files and a server, isamdb/office_copy.h).
  //
  // The data paths of the folders that hold the store's tables ("\\DATA\\", "\\FIBU\\GB0309\\",
  // ...): on the files every folder below the root with a database file, found by walking the
  // root; on a server every folder of its catalog. The status.
  int StoredFolders(std::vector<std::string>* paths);
  // A table stored in a folder: one of the dictionary (`def`), with the key numbers of the indexes
  // made for it (the later ones included), or one that the dictionary does not name (`def`
  // null): a table of the engine's own (the marks of the file journals, their register) or one
  // that an older dictionary named; of those only the number of rows counts.
  struct StoredTable {
    std::string name;
    const TableDef* def = nullptr;
    std::vector<int> indexes;
    int64_t rows = 0;  // of a table that the dictionary does not name
  };
  // The tables stored in the folder of `path` (none when it has no storage); a table of the
  // dictionary stored for an older layout is brought to the present one first. The status.
  int StoredTables(const char* path, std::vector<StoredTable>* tables);
  // The number of records of a table of the dictionary stored in the folder; the status.
  int StoredCount(const char* path, const TableDef& table, int64_t* count);
  // Every record of the table in the folder in the order of insertion, `visit` seeing its bytes;
  // a `visit` that answers anything but 0 stops the walk with that status. The status.
  int ReadStored(const char* path, const TableDef& table,
                 const std::function<int(const unsigned char* record, int length)>& visit);
  // Makes the table in the folder of `path` (and the folder's storage) with the indexes of
  // `table`, as op 14 and op 15 make them; the status.
  int MakeStored(const char* path, const StoredTable& table);
  // Adds a record to a table made so, its bytes as they are (an automatic number 0 stays 0); the
  // status.
  int WriteStored(const char* path, const TableDef& table, const unsigned char* record);
  // How many folders one transaction can reach at once.
  int FoldersAtOnce() const;
  // The mark that a move of the office (kvimove) leaves in the store it leaves (store.h,
  // MoveMark): ReadMoveMark gives the mark the store carries (`to` empty: none); WriteMoveMark
  // sets it inside the transaction of the host that runs (the move's, under its hold of the
  // office's write lock). From its commit on no write transaction begins on the store: each
  // answers ISAM_OFFICE_MOVED, whose cause names the move and asks to open the office again.
  int ReadMoveMark(MoveMark* mark);
  int WriteMoveMark(const MoveMark& mark);
  // After the mark's commit: every other folder's storage of a store of its own (a folder's file)
  // marked as well, so that none opens without the office's; the status.
  int MarkFoldersMoved();
  // Holds the office's write lock outside any transaction (true), waiting for it as a write
  // transaction does (then 85), so that no workstation writes until it is let go (false); this
  // engine's own transactions run under it. WriteLockHeld: it is held still (on a server a
  // connection made again has lost it).
  int HoldWriteLock(bool hold);
  bool WriteLockHeld() const;
  // The next wait of this engine for the office's write lock keeps the place of a call that held
  // it and let it go to run once more (Store::KeepTurn).
  void KeepTurn();

  // Runs `work` inside a savepoint: all of its writes stay or none does. `work` returns a
  // status; anything but 0 undoes the writes.
  int Atomically(const std::function<int()>& work);

  // The data path of a table's home folder: "" for the office folder (and tables without a
  // home), the bookkeeping folder's path below the root ("\FIBU\") for bookkeeping tables, the
  // user's folder for tables kept per user.
  std::string HomePath(const TableDef& table) const;

  // Where a data path leads, symbolic links followed.
  Place PlaceOf(const char* path);
  // Makes the folder of a data path (an existing one is fine); the status.
  int MakeFolder(const char* path);

  const Dictionary& Dict() const { return *dictionary_; }
  const EngineOptions& Options() const { return options_; }

  // Failures on purpose for tests and scenarios (faults.h); disk faults need the option above.
  Faults& TestFaults() { return faults_; }

  // The rows that inserts, updates and deletes touched while a watch runs, for a reader that
  // shows what a step changed (the host stand-in prints them under each call). Each row is
  // listed once, at its first touch, with what it held then; a table made anew over an old one
  // lists the old one's rows. What a rollback undid stays listed: the reader compares with the
  // row as it stands now (RowNow). A watch reads a row once, at its first update or delete, so
  // its cost follows the rows written, not the size of the tables.
  struct TouchedRow {
    std::filesystem::path folder;  // the data folder, links resolved
    const TableDef* table = nullptr;
    int64_t id = 0;
    bool existed = false;               // the row was there before its first touch
    std::vector<unsigned char> before;  // and held these bytes
    int folderIndex = 0;                // the engine's own: where the row is read again
    int tableId = 0;
  };
  // Starts a watch with an empty list (true), or ends it (false).
  void WatchWrites(bool on);
  bool Watching() const { return watching_; }
  const std::vector<TouchedRow>& Touched() const { return touched_; }
  // The touched row as it stands now: ISAM_OK and its bytes; ISAM_KEY_NOT_FOUND when it is not
  // there (deleted, rolled back, or its table made anew); else the status of the failed read.
  int RowNow(const TouchedRow& row, std::vector<unsigned char>& bytes);

 private:
  friend class Position;
  friend class FileMarkStore;
  Engine() = default;

  // Folders and tables.
  int FolderOf(const char* path);
  int FolderIndex(const std::filesystem::path& dir);
  int Attach(Folder& folder, bool create);
  bool MakeRoom();
  void Detach(Folder& folder);
  int State(int folder, const TableDef& table, TableState** state);
  // Reads what the folder's catalog says of the table; `stamp`: the catalog stamp just read
  // (Store::kNoStamp: it is read first).
  int LoadCatalog(Folder& folder, TableState& state, int64_t stamp);
  int CreateTable(Folder& folder, TableState& state);
  int CreateIndex(Folder& folder, TableState& state, const IndexDef& index);
  int Relayout(Folder& folder, TableState& state);
  TableShape ShapeOf(const Folder& folder, const TableState& state,
                     const std::vector<bool>& made) const;
  // True when the table lives in the folder without operation 14 (see the top).
  bool Implicit(const Folder& folder, const TableDef& table) const;
  // The answer of an operation on a table that lives in the folder but is not made yet.
  int EmptyAnswer(int operation, const TableDef& table, void* data, int* length, int keyNumber);

  // The state of a table of the dictionary stored in the folder of `path`: null (and ISAM_OK) when
  // the folder has no storage or the table is not there; the status.
  int StoredState(const char* path, const TableDef& table, TableState** state);
  // The number of rows of the SQL table `table` ("schema.name"); the status.
  int CountRows(const std::string& table, int64_t* rows);
  // Where a folder's place in the store is known by: its path below the root.
  std::string FolderKey(const Folder& folder) const;
  // The folders whose storage the running transaction made: kept by its commit, gone with its
  // rollback.
  void KeepMadeFolders();

  // Statements: Compile prepares one that is not prepared yet; the status.
  int Compile(Stmt& stmt, Use use, const std::string& sql);
  void Claim(Stmt& stmt);
  void Release(Stmt& stmt);
  void ResetScans();
  void FinalizeTable(TableState& state);
  void ForgetAllStatements();
  // Runs SQL of the engine's own; the status. Refused once the transaction failed.
  int Exec(const std::string& sql);
  // Runs `sql` with the texts `values` bound to its parameters: kRow when it reads a row, else the
  // status.
  int WithTexts(const std::string& sql, std::initializer_list<std::string_view> values, Use use);
  // Scans stay open between calls only while a transaction holds the locks anyway.
  bool KeepScans() const { return Running() || snapshot_; }
  // The transaction in which a table or catalog found missing stays missing (no other
  // workstation commits before its end: it holds the office's write lock, or reads one state);
  // 0 outside a transaction, where another workstation may make it at any moment.
  uint64_t AbsenceScope() const { return Running() || snapshot_ ? transactionSerial_ : 0; }
  bool StillAbsent(uint64_t seenIn) const { return seenIn != 0 && seenIn == AbsenceScope(); }
  // A write transaction runs: the host's, the unit's own, or a savepoint of Atomically.
  bool Running() const { return inTransaction_ || unitTx_ || savepoints_ > 0; }
  // Begins an armed unit that has not begun; the status (a failure is the unit's fault).
  int BeginUnit();
  // The store's write transaction begun with the office's write lock, its wait measured.
  int TakeWriteLock(bool host);
  // The status of a failure of the store; notes a transaction that the store ended by itself.
  int Failure(int status);

  // Operations.
  // `asStored`: the record's bytes go in as they are (WriteStored), an automatic number of 0
  // included.
  int Insert(TableState& state, Position& pos, unsigned char* data, int* length, unsigned char* key,
             int keyNumber, bool asStored = false);
  int InsertExtended(TableState& state, Position& pos, unsigned char* data, int* length,
                     int keyNumber);
  int Update(TableState& state, Position& pos, unsigned char* data, int* length,
             unsigned char* key);
  int Delete(TableState& state, Position& pos);
  // Stores a record's bytes and keys over the row `id`; the status, and in `changed` whether the
  // row was changed (not when it is gone, nor on the server when its new keys are taken).
  int Rewrite(TableState& state, int64_t id, const unsigned char* record, bool* changed);
  // The bytes of the row `id`: ISAM_OK, ISAM_KEY_NOT_FOUND when there is none, or the status.
  int ReadRow(TableState& state, int64_t id, std::vector<unsigned char>& bytes);
  // Lists a row at its first touch while a watch runs (WatchWrites); `before` reads what it
  // holds now (an update or delete), else it was not there (an insert).
  void Touch(TableState& state, int64_t id, bool before);
  int Get(int operation, TableState& state, Position& pos, unsigned char* data, int* length,
          unsigned char* key, int keyNumber);
  void BindKeys(Statement& stmt, int first, const TableState& state, const unsigned char* record);

  EngineOptions options_;
  std::shared_ptr<const Dictionary> dictionary_;
  Faults faults_;
  std::unique_ptr<Store> store_;
  std::vector<std::unique_ptr<Folder>> folders_;
  std::unordered_map<std::string, int> folderByDir_;
  std::unordered_map<std::string, int> folderByPath_;  // data path text -> folder
  std::vector<Stmt*> openScans_;
  std::vector<Position*> positions_;
  uint64_t epoch_ = 1;
  uint64_t useClock_ = 0;
  uint64_t transactionSerial_ = 0;  // counts the transactions begun (AbsenceScope)
  int attached_ = 0;                // folders attached besides the office's
  int madeFolders_ = 0;             // folders whose storage the running transaction made
  bool inTransaction_ = false;
  bool snapshot_ = false;  // a read snapshot runs
  int refused_ = 0;        // the status every write answers (RefuseWrites), 0 for none
  int savepoints_ = 0;
  int failed_ = 0;              // the status that ended the running transaction, 0 while it holds
  bool schemaChanged_ = false;  // a table or index was made in the running transaction
  // The unit of a guarded call (ArmUnit).
  bool unitArmed_ = false;
  bool unitBegun_ = false;
  bool unitTx_ = false;       // the unit is a write transaction of its own (not the host's)
  int unitLevels_ = 0;        // transaction starts inside the unit, each a savepoint
  bool unitDropped_ = false;  // aborted without a start of its own
  int unitFault_ = 0;
  // Work for the end of the host's transaction, and the store of the file journal marks.
  std::vector<std::function<void(bool)>> afterHost_;
  std::unique_ptr<FileMarkStore> fileMarks_;
  kvi::dateijournal::RegisterRows* journalRows_ = nullptr;  // the register's rows on the server
  void RunAfterHost(bool committed);
  // The watch of the rows written (WatchWrites): the rows, and where each stands in the list by
  // folder, table number and row.
  bool watching_ = false;
  std::vector<TouchedRow> touched_;
  std::map<std::tuple<int, int, int64_t>, std::size_t> touchedAt_;
};

}  // namespace isam
