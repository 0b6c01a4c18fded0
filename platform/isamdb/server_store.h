// The office database on a PostgreSQL server (store.h), for offices whose workstations sit on
// several machines: one database per office, reached through libpq.
//
// Folders. Each data folder of the office is a schema of its own, s<n>: the catalog kvi.ordner
// gives each folder (its path below the office's root, as bytes) a number. A folder's name comes
// from data and never reaches SQL text; the schema's name is made of the number. One transaction
// spans every schema, as one SQLite connection with attached files does.
//
// The office's write lock is a transaction-scoped advisory lock of the database, taken first in
// every write transaction under lock_timeout, so that writers wait in the order they came (the
// server's queue of a lock) and one held longer than the wait answers 85. Writes run at read
// committed under that lock; a read snapshot is a repeatable-read, read-only transaction. An idle
// reader holds nothing.
//
// Failures. A lost connection or a restarted server answers 95; the server rolls back what ran.
// A connection that broke while the workstation was idle is made again before the next
// statement. A write transaction records a unique mark of its own with its commit; when the
// connection breaks during the commit, the store connects again and asks whether the mark
// stands: committed, the commit answers 0, not committed, 95.
//
// The office's files are held on the server too (calljournal/holds.h): a session-level advisory
// lock of the database for each file name below the office's root that the workstation holds,
// shared or exclusive as its hold, tried without waiting as the hold of the file is; it goes
// when the hold goes, or with the connection. The register of the file journals is a table of
// the office's schema, written on a second connection (JournalRegister).
//
// The connection string names the server and the database as libpq reads it, without a password:
// the password comes from libpq's password file or service file (~/.pgpass, PGPASSFILE,
// pg_service.conf); a string that holds one is refused. TLS follows libpq's `sslmode`.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "calljournal/file_journal.h"
#include "calljournal/holds.h"
#include "isamdb/store.h"

struct pg_conn;
struct pg_result;

namespace isam {

class Faults;
class ServerStatement;
class ServerRegister;

class ServerStore : public Store, public kvi::ServerHolds {
 public:
  // Connects to the office's database and makes the engine's catalog there when missing. Null
  // and an error text (which never holds the connection string) when that fails.
  static std::unique_ptr<ServerStore> Open(const std::string& connection, int busyTimeoutMs,
                                           Faults& faults, std::string* error);
  ~ServerStore() override;

  std::unique_ptr<Statement> Prepare(const std::string& sql, Use use, int* status) override;
  int Exec(const std::string& sql) override;
  int BeginWrite(bool host) override;
  int BeginRead() override;
  int Commit() override;
  int Rollback() override;
  void EndWrite() override {}
  bool TransactionLost() const override;
  void StopWaiting() override {}
  int Find(const std::filesystem::path& dir, const std::string& key, bool create) override;
  int Attach(const std::filesystem::path& dir, const std::string& key, int ordinal, bool create,
             std::string* schema, bool* made) override;
  int Detach(const std::string&) override { return 0; }
  int AttachLimit() const override;
  int Folders(const std::filesystem::path& root, std::vector<std::string>* keys) override;
  int TableNames(const std::string& schema, std::vector<std::string>* names) override;
  int HoldWriteLock(bool hold) override;
  bool LockHeld() const override;
  int HasTable(const std::string& schema, const std::string& name, bool* has) override;
  int CatalogStamp(const std::string& schema, int64_t* stamp) override;
  int Columns(const std::string& schema, const std::string& name,
              std::vector<std::string>* columns) override;
  std::string QuerySql(const std::string& table, int keyNumber, Query query,
                       bool duplicates) const override;
  std::string KeysFreeSql(const std::string& table, const std::vector<KeyColumn>& keys,
                          const std::string& id) const override;
  int MakeTable(const TableShape& shape, int* id) override;
  int RemakeTable(const TableShape& shape, int oldId, int* id) override;
  int MakeIndex(const std::string& schema, int id, const KeyColumn& key) override;
  int MakeOwnTables(const std::string& schema, OwnTables which, bool* changed) override;
  int ReadMoveMark(MoveMark* mark) override;
  int WriteMoveMark(const MoveMark& mark) override;

  bool OutcomeUnknown() const override { return outcomeUnknown_; }

  int Take(const std::string& name, bool exclusive) override;
  void Let(const std::string& name, bool exclusive) override;

  // The register of the office's file journals (calljournal/file_journal.h): rows of the table
  // kvi_register in the office's schema `schema`, written on a second connection of this store
  // that runs no unit of work, so that each entry is committed on its own at once.
  kvi::dateijournal::RegisterRows& JournalRegister(const std::string& schema);

 private:
  friend class ServerStatement;
  friend class ServerRegister;
  enum class Transaction { None, Write, Read };

  ServerStore(std::string connection, int busyTimeoutMs, Faults& faults);
  bool Connected() const;
  // Connects anew (statements prepared on the old connection are gone); the status.
  int Connect(std::string* error = nullptr);
  // Runs one statement: prepared under a name of this connection (made on first use), or text
  // without parameters. A statement sent while no transaction runs is sent once more on a new
  // connection when the old one turns out to be broken. The status; `result` the server's
  // answer, also a failed one (the caller clears it).
  int Run(const std::string& sql, int count, const char* const* values, const int* lengths,
          const int* formats, pg_result** result);
  int Simple(const std::string& sql, pg_result** result = nullptr);
  // Registers the folder `key` in the catalog and makes its schema, in the running transaction;
  // its number.
  int Register(const std::string& key, int* number);
  // Its number in the catalog, 0 when it is not there; the status.
  int Lookup(const std::string& key, int* number);
  // Brings the catalog to this build's (kCatalogScript in server_store.cpp) where it stands
  // otherwise and this role owns it; whether the engine's changes of shape can run through its
  // functions.
  bool Catalog();
  // Runs the function `function` of the catalog (a step of the office's shape) with the texts
  // `values`, each cast as `types` says: the status, and the integer it answers in `answer`.
  int Shape(const char* function, const std::vector<std::string>& values,
            const std::vector<const char*>& types, int64_t* answer = nullptr);
  // Whether the statement's answer `result` names a move of the office: the last statement of a
  // write transaction's start (BeginWrite).
  bool MovedAway(pg_result* result);
  // After a commit whose answer was lost: whether the mark stands, once connected again (not
  // `reachable`: a test's server that stays out of reach).
  int Resolve(int64_t mark, bool reachable);
  // Lets go of the holds of files that were let go while a failed transaction refused every
  // statement, once it has ended.
  void LetPending();
  // The running unit of the store's own has waited for its workstation since the server's last
  // answer longer than its bound, after which the server ends it (BoundsOf in server_store.cpp).
  bool IdledBeyondBound() const;

  std::string connection_;
  int busyTimeoutMs_;
  Faults& faults_;
  pg_conn* conn_ = nullptr;
  std::unordered_map<std::string, std::string> prepared_;  // text -> name on this connection
  int names_ = 0;
  Transaction transaction_ = Transaction::None;
  int64_t lastMark_ = 0;  // the mark of this workstation's last commit, removed with the next
  uint64_t markSeed_ = 0;
  bool outcomeUnknown_ = false;
  // The bound of idleness of the running unit of the store's own (0: the host's transaction, or
  // none), and when the server last answered.
  int unitIdleMs_ = 0;
  std::chrono::steady_clock::time_point answered_{};
  // A statement on the connection failed for the connection (no word of the server, or a word
  // that the connection is gone): it is made anew before the next statement outside a
  // transaction, whatever libpq says of it.
  bool broken_ = false;
  bool shapes_ = false;       // the catalog's functions of the office's shape stand
  bool moves_ = false;        // the catalog's table of the mark of a move (kvi.umzug) stands
  bool stamps_ = false;       // the catalog's stamp of the making of tables (kvi.stempel) stands
  bool othersWrite_ = false;  // a catalog table grants writes to others than its owner
  uint64_t connections_ = 0;  // the connections made so far
  bool held_ = false;         // the office's write lock is held outside transactions
  uint64_t heldOn_ = 0;       // on that connection
  std::vector<std::string> pendingLets_;  // the statements that let go of holds of files
  std::unique_ptr<ServerRegister> journalRegister_;
};

// The connection string `connection` with the database `database` in place of the one it names.
std::string WithDatabase(const std::string& connection, const std::string& database);
// A fresh database of its own for one run (kvihost --database, the tests) on the server that
// `connection` names, made from the empty template: its name (kvi_<digits>), or "" and the error.
std::string MakeRunDatabase(const std::string& connection, std::string* error);
// Drops a database that MakeRunDatabase made, with the connections that still use it.
void DropRunDatabase(const std::string& connection, const std::string& name);
// Why the connection string can not be used, in a message that repeats no part of it: libpq can
// not read it, or it names a password (which belongs into libpq's password file); "" when it
// can be used. Every error of libpq about a connection is passed on without the string's parts
// too (Open, MakeRunDatabase).
std::string ConnectionRefused(const std::string& connection);

}  // namespace isam
