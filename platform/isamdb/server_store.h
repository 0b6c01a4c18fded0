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
// The connection string names the server and the database as libpq reads it, without a password:
// the password comes from libpq's password file or service file (~/.pgpass, PGPASSFILE,
// pg_service.conf); a string that holds one is refused. TLS follows libpq's `sslmode`.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "isamdb/store.h"

struct pg_conn;
struct pg_result;

namespace isam {

class Faults;
class ServerStatement;

class ServerStore : public Store {
 public:
  // Connects to the office's database and makes the engine's catalog there when missing. Null
  // and an error text (which never holds the connection string) when that fails.
  static std::unique_ptr<ServerStore> Open(const std::string& connection, int busyTimeoutMs,
                                           Faults& faults, std::string* error);
  ~ServerStore() override;

  std::unique_ptr<Statement> Prepare(const std::string& sql, Use use, int* status) override;
  int Exec(const std::string& sql) override;
  int BeginWrite() override;
  int BeginRead() override;
  int Commit() override;
  int Rollback() override;
  void EndWrite() override {}
  bool TransactionLost() const override;
  void StopWaiting() override {}
  int64_t TotalChanges() const override { return totalChanges_; }
  int Find(const std::filesystem::path& dir, const std::string& key, bool create) override;
  int Attach(const std::filesystem::path& dir, const std::string& key, int ordinal, bool create,
             std::string* schema, bool* made) override;
  int Detach(const std::string&) override { return 0; }
  int AttachLimit() const override;
  int HasTable(const std::string& schema, const std::string& name, bool* has) override;
  int Columns(const std::string& schema, int id, std::vector<std::string>* columns) override;
  std::string QuerySql(const std::string& table, int keyNumber, Query query,
                       bool duplicates) const override;
  std::string CreateTableSql(const std::string& schema, int id,
                             const std::vector<KeyColumn>& keys) const override;
  std::string IndexSql(const std::string& schema, int id, const std::string& column,
                       bool unique) const override;
  std::string UpdateSql(const std::string& table,
                        const std::vector<KeyColumn>& keys) const override;
  const char* BlobType() const override { return "bytea"; }
  const char* KeyedTableEnd() const override { return ""; }

  bool OutcomeUnknown() const override { return outcomeUnknown_; }

 private:
  friend class ServerStatement;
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
  // After a commit whose answer was lost: whether the mark stands, once connected again.
  int Resolve(int64_t mark);

  std::string connection_;
  int busyTimeoutMs_;
  Faults& faults_;
  pg_conn* conn_ = nullptr;
  std::unordered_map<std::string, std::string> prepared_;  // text -> name on this connection
  int names_ = 0;
  Transaction transaction_ = Transaction::None;
  int64_t lastMark_ = 0;  // the mark of this workstation's last commit, removed with the next
  uint64_t markSeed_ = 0;
  int64_t totalChanges_ = 0;
  bool outcomeUnknown_ = false;
};

// The connection string `connection` with the database `database` in place of the one it names.
std::string WithDatabase(const std::string& connection, const std::string& database);
// A fresh database of its own for one run (kvihost --database, the tests) on the server that
// `connection` names, made from the empty template: its name (kvi_<digits>), or "" and the error.
std::string MakeRunDatabase(const std::string& connection, std::string* error);
// Drops a database that MakeRunDatabase made, with the connections that still use it.
void DropRunDatabase(const std::string& connection, const std::string& name);
// Whether the connection string names a password (which belongs into libpq's password file);
// false also for a string libpq can not read (its error comes when it is used).
bool NamesPassword(const std::string& connection);

}  // namespace isam
