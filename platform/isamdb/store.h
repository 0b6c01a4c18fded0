// The two stores below the ISAM engine of the office database (engine.h): the SQLite files in the
// office's folders (sqlite_store.h) and one PostgreSQL database per office on a server
// (server_store.h). The engine holds everything that gives the records their meaning: operation
// codes, statuses, positions, keys, units of work, savepoints, snapshots, the watch of the rows
// written. A store does the few things that differ between the two: the connection, statements
// with bound values, the beginning and end of transactions with the office's write lock, where a
// folder's tables live, and the words of its SQL. A failure of a store reaches the engine as the
// status that names its cause (status.h), never as a code of the store.
//
// SQL text is built from fixed words and numbers only (table t<n> in the folder's schema, key
// column k<n>); every value is a bound parameter, written ?1, ?2, ... in the engine's text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "isamdb/status.h"

namespace isam {

// What a step of a statement answers besides a status: a row to read, or (for a statement that
// reads in windows, Use::Window) that the rows fetched so far are read and more may follow, to
// be read by seeking again from the last one.
inline constexpr int kRow = -1;
inline constexpr int kMore = -2;

// What a statement is for, so that a store can run it in its own way.
enum class Use {
  Read,    // reads rows, all of them
  Window,  // reads rows in key order, of which the caller may take only the first few
  Insert,  // inserts one row: a duplicate key answers ISAM_DUPLICATE_KEY, InsertedId its id
  Change,  // changes rows (update, delete, a table's making)
};

class Statement {
 public:
  virtual ~Statement() = default;
  // The values of the parameters ?1, ?2, ...; copied, so the caller's buffer may go.
  virtual void Bind(int parameter, const void* bytes, int size) = 0;
  // The same without a copy: the bytes stay as they are until the statement has run.
  virtual void BindStatic(int parameter, const void* bytes, int size) = 0;
  virtual void Bind(int parameter, int64_t value) = 0;
  virtual void BindText(int parameter, std::string_view text) = 0;
  virtual void BindNull(int parameter) = 0;
  // Runs the statement (first step after a reset) or goes to its next row: kRow, ISAM_OK when
  // it ran and no row (or no further row) is there, kMore, or the status of a failure.
  virtual int Step() = 0;
  // The columns of the row a step reached.
  virtual int64_t Integer(int column) const = 0;
  virtual const unsigned char* Bytes(int column, int* size) const = 0;
  virtual std::string Text(int column) const = 0;
  // The rows that the statement's last run inserted, changed or deleted; the id of the row an
  // insert made.
  virtual int64_t Changes() const = 0;
  virtual int64_t InsertedId() const = 0;
  // Ends the run (the bound values stay) and lets go of what it holds.
  virtual void Reset() = 0;
};

// The key columns of a table, for the store's statements of that table.
struct KeyColumn {
  int keyNumber;
  bool unique;
};

// A table of the dictionary as the engine stores it (engine.h): t<id> in its folder's schema,
// with the insertion order id, the record rec, the automatic number a and a key column k<n> for
// each index of its layout.
struct TableShape {
  std::string schema;  // the folder's schema
  std::string name;    // the dictionary's name of the table
  int recordLength = 0;
  std::string layout;           // the record length and each index with its segments (engine.cpp)
  std::vector<KeyColumn> keys;  // each index of the layout: its key number, and whether unique
  std::vector<KeyColumn> now;   // the indexes made with the table
  bool autoNumber = false;      // the automatic number has an index of its own
};

// The kinds of reading statement each index has (engine.cpp).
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

inline bool IsForward(Query q) {
  return q == kGreaterOrEqual || q == kGreater || q == kFirst || q == kNext;
}

// The mark that the move of an office (kvimove) leaves in the store that the office leaves, set
// inside the office's write lock before the move lets it go: where the office went (kToServer,
// kToFiles) and when ("17.12.2026 um 10:15 Uhr").
struct MoveMark {
  static constexpr const char* kToServer = "server";
  static constexpr const char* kToFiles = "dateien";
  std::string to;  // empty: the store carries no mark
  std::string when;
};

class Store {
 public:
  virtual ~Store() = default;

  // Statements. Prepare answers null and the status when the text can not be prepared.
  virtual std::unique_ptr<Statement> Prepare(const std::string& sql, Use use, int* status) = 0;
  // Runs SQL of the engine's own that reads nothing (a savepoint, a table's making); the status.
  virtual int Exec(const std::string& sql) = 0;

  // The move of the office away from this store (MoveMark): ReadMoveMark gives the mark the store
  // carries (`to` empty: none), WriteMoveMark sets it inside the running write transaction. Every
  // write transaction meets it: BeginWrite of a store that carries it answers ISAM_OFFICE_MOVED
  // and begins nothing, so that no workstation that opened the office before the move writes
  // into the store it left.
  virtual int ReadMoveMark(MoveMark* mark) = 0;
  virtual int WriteMoveMark(const MoveMark& mark) = 0;
  // Once the mark is committed: the storage of every other folder below the office's root `root`
  // is marked too where it is a store of its own (a folder's file), so that none of them opens
  // without the office's (its file moved aside); the status.
  virtual int MarkFolders(const std::filesystem::path& root) {
    (void)root;
    return ISAM_OK;
  }

  // Transactions. BeginWrite takes the office's write lock (waiting for it as long as the wait
  // of the options allows, in turn with the other waiting workstations, then 85) and begins a
  // transaction that holds it to its end; BeginRead begins a read snapshot. Commit ends either;
  // for a write transaction its answer is what stands in the store, also when the connection
  // broke while the commit was under way. Rollback ends one without a trace. EndWrite follows the
  // end of a write transaction: the lock goes to the next workstation. `host`: the transaction is
  // the host's, which spans its mask calls (a store may bound how long a transaction of its own
  // waits for its workstation, not the host's).
  virtual int BeginWrite(bool host) = 0;
  virtual int BeginRead() = 0;
  virtual int Commit() = 0;
  virtual int Rollback() = 0;
  virtual void EndWrite() = 0;
  // After a failure inside a transaction: the store ended the transaction by itself, so that
  // nothing more of it can be written or kept.
  virtual bool TransactionLost() const = 0;
  // The call is over: a workstation that waited for a lock no longer counts as waiting.
  virtual void StopWaiting() = 0;
  // The next wait for the office's write lock keeps the place of a call that held it and let it go
  // to run once more (common/guard.h, NeuBeginnen): it goes before every workstation that queues
  // for the lock in the ordinary way. A store whose lock serves its waiters in order by itself
  // (a server's) does nothing.
  virtual void KeepTurn() {}
  // The last commit's outcome could not be learned (the store's connection broke while it ran).
  virtual bool OutcomeUnknown() const { return false; }
  // Whether rows deleted from the tables of `schema` from now on are overwritten where they stood
  // (`zero` false: their space is freed as it stands; true: as the store does it otherwise). For
  // rows whose bytes stand elsewhere anyway (the records of an office's files and their pieces),
  // whose overwriting costs their size twice more in writes. A store that never overwrites (the
  // server leaves a deleted row to its vacuum) does nothing; a failure leaves the setting as it
  // was, which costs those writes and nothing else.
  virtual void ZeroDeleted(const std::string& schema, bool zero) {
    (void)schema;
    (void)zero;
  }

  // Folders. A folder's tables live in a schema of their own. Find tells whether the folder
  // holds the store's tables already (ISAM_OK), or answers ISAM_FILE_NOT_FOUND when it does not
  // and `create` is false. Attach makes them reachable under the schema it names; `made` says
  // that it made the folder's storage inside the running transaction, so that a rollback undoes
  // it. `key` is the folder's path below the office's root, `ordinal` the engine's number of it.
  virtual int Find(const std::filesystem::path& dir, const std::string& key, bool create) = 0;
  virtual int Attach(const std::filesystem::path& dir, const std::string& key, int ordinal,
                     bool create, std::string* schema, bool* made) = 0;
  virtual int Detach(const std::string& schema) = 0;
  // How many folders besides the office's can be attached at once.
  virtual int AttachLimit() const = 0;
  // The folders that hold the store's tables, by their paths below the office's root `root` (as
  // FolderKey gives them): on the files every folder below it with a database file, on a server
  // those of its catalog. The status.
  virtual int Folders(const std::filesystem::path& root, std::vector<std::string>* keys) = 0;
  // The names of every table in the schema; the status.
  virtual int TableNames(const std::string& schema, std::vector<std::string>* names) = 0;
  // Takes (true) or lets go of the office's write lock outside a transaction, waiting for it as
  // BeginWrite does; the status. Write transactions of this store run under it while it is held.
  // LockHeld: it is held still.
  virtual int HoldWriteLock(bool hold) = 0;
  virtual bool LockHeld() const = 0;
  // Whether the schema holds the table `name` (`has`); the status.
  virtual int HasTable(const std::string& schema, const std::string& name, bool* has) = 0;
  // The stamp of the tables of the schema: a number that moves with every transaction that makes
  // a table there or makes one anew, by its commit at the latest (on the files a count of the
  // office's in its wait file, on a server the catalog's count of the office's). A table found
  // missing stays missing while the stamp read before the search stands, so that it is not
  // looked for in the catalog again on every read. `*stamp` kNoStamp: there is none to go by (an
  // earlier build's catalog on a server, a table being made on the files), so the table is
  // looked for every time. The status.
  static constexpr int64_t kNoStamp = INT64_MIN;
  virtual int CatalogStamp(const std::string& schema, int64_t* stamp) = 0;
  // The columns of the table `name` in the schema; the status.
  virtual int Columns(const std::string& schema, const std::string& name,
                      std::vector<std::string>* columns) = 0;

  // The words of the store's SQL.
  // The reading statement of one kind for key column k<keyNumber> of `table` ("schema.t<n>"):
  // rows (id, rec, key) from the key given in ?1 (for next and previous: the key ?1 and the id
  // ?2 of the row to go on from), in the key's order and then the insertion order.
  virtual std::string QuerySql(const std::string& table, int keyNumber, Query query,
                               bool duplicates) const = 0;
  // What the update of a row of `table` by its id (`id`, the parameter after the keys, which
  // follow from ?3 on in the order of `keys`) adds to its condition, so that a row whose new keys
  // another row holds changes nothing and fails nothing.
  virtual std::string KeysFreeSql(const std::string& table, const std::vector<KeyColumn>& keys,
                                  const std::string& id) const = 0;

  // The changes of the office's shape, each a whole step of the engine's given as data: the files
  // run its statements; on a server the owner's functions of the catalog build them from these
  // numbers and names (server_store.cpp), so that a role that may not change the office's shape
  // (a clerk's) hands no statement text to a function that runs as the owner, and no such
  // function leaves the catalog and the tables it names apart.
  //
  // MakeTable makes the table of the dictionary `shape.name` (anew) in its folder, the folder's
  // catalog with its first table: a number `*id` that no table of the folder had before, its
  // old table of that name gone with its rows and entries, the indexes of `shape.now` made.
  virtual int MakeTable(const TableShape& shape, int* id) = 0;
  // RemakeTable brings the stored table t<oldId> to the shape's layout, its rows kept in their
  // order with their ids, records and automatic numbers; the engine writes every row's record and
  // keys again after it, then makes the indexes of `shape.now` (MakeIndex). `*id`: its number
  // from now on (the same on the files, a new one on a server, which makes it anew).
  virtual int RemakeTable(const TableShape& shape, int oldId, int* id) = 0;
  // MakeIndex makes the index of key `key` of t<id> in the folder's schema with its catalog entry
  // (both stay where they stand).
  virtual int MakeIndex(const std::string& schema, int id, const KeyColumn& key) = 0;
  // The engine's own tables of the office's folder, made where missing with the columns of this
  // build; `changed`: something of them was made or added now.
  enum class OwnTables { Marks, Records };
  virtual int MakeOwnTables(const std::string& schema, OwnTables which, bool* changed) = 0;
};

}  // namespace isam
