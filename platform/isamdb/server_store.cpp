#include "isamdb/server_store.h"

#include <libpq-fe.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <random>
#include <thread>

#include "isamdb/faults.h"
#include "isamdb/status.h"

namespace isam {

namespace {

// The advisory locks of the office's database: the class of this system's locks, and in it the
// office's write lock.
constexpr const char* kWriteLock = "pg_catalog.pg_advisory_xact_lock(4937289, 0)";
// How long a workstation tries to connect again to learn a lost commit's outcome, in waits for
// a lock: 30 s for the wait of 5 s, the time a server takes to restart.
constexpr int kReconnectWaits = 6;
// The rows a reading statement fetches at its first run inside a transaction, how much more each
// following window of one walk fetches, and the most a window fetches.
constexpr int kFirstWindow = 4;
constexpr int kWindowGrowth = 8;
constexpr int kLargestWindow = 256;
// The wait for a lock where nothing else names one (the connections of kvihost and the tests that
// make and drop a run's database).
constexpr int kDefaultWaitMs = 5000;

// The engine changes the shape of the office's database as it goes: a schema for a new folder, a
// table with its first write or made anew, an index, a table brought to a new layout, its own
// tables. A clerk's role may do none of that itself (it neither makes schemas nor owns tables), so
// each such step runs through a function of the catalog that runs as the role that made the
// catalog, the office's owner: what it makes belongs to the owner, and the clerks' rights on it
// come from the owner's default privileges (docs/office_database.md). No function takes statement
// text: each takes the step's data (a folder's number, a table's name and number, its layout,
// key numbers) and builds its statements from fixed words and those numbers, and each leaves the
// folder's catalog (kvi_table, kvi_index) agreeing with its tables, so that a clerk's role that
// calls one by hand does no more than the engine's own step for that table does: a table made
// anew (its rows gone, as the engine's make-anew of a file does), an index of a key that the
// table's layout names, a table brought to a layout with its rows. The catalogs, the folders'
// register and the mark of a move are written by the owner alone (kvi.nur_eigner); the clerks
// read them. The script is run by the owner's opening where its stand (kvi.katalogstand) differs
// from this build's, in one transaction under the office's write lock; it takes the earlier
// build's function kvi.bauen away.
constexpr const char* kCatalogScript = R"(
CREATE TABLE IF NOT EXISTS kvi.umzug(wohin text NOT NULL, zeit text NOT NULL);
CREATE TABLE IF NOT EXISTS kvi.stempel(n bigint NOT NULL);
INSERT INTO kvi.stempel(n) SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM kvi.stempel);
CREATE OR REPLACE FUNCTION kvi.nur_eigner(_tabelle regclass) RETURNS void LANGUAGE plpgsql
SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
DECLARE
  r record;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
                 WHERE c.oid = _tabelle AND c.relkind = 'r'
                   AND ((n.nspname ~ '^s[0-9]+$' AND c.relname IN ('kvi_table', 'kvi_index'))
                        OR (n.nspname = 'kvi'
                            AND c.relname IN ('ordner', 'umzug', 'stempel')))) THEN
    RAISE EXCEPTION 'kvi.nur_eigner: keine Tabelle des Katalogs' USING ERRCODE = '42501';
  END IF;
  FOR r IN SELECT DISTINCT a.grantee FROM pg_class c, aclexplode(c.relacl) a
           WHERE c.oid = _tabelle AND a.grantee <> c.relowner
             AND a.privilege_type IN ('INSERT', 'UPDATE', 'DELETE', 'TRUNCATE') LOOP
    IF r.grantee = 0 THEN
      EXECUTE format('REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON %s FROM PUBLIC', _tabelle);
    ELSE
      EXECUTE format('REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON %s FROM %I', _tabelle,
                     (SELECT rolname FROM pg_roles WHERE oid = r.grantee));
    END IF;
  END LOOP;
END
$f$;
CREATE OR REPLACE FUNCTION kvi.schluessel(_layout text)
RETURNS TABLE(nummer integer, eindeutig boolean) LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, pg_temp AS $f$
BEGIN
  IF length(_layout) > 100000 THEN
    RAISE EXCEPTION 'kvi.schluessel: Aufbau zu lang' USING ERRCODE = '42501';
  END IF;
  FOR nummer, eindeutig IN
      SELECT m[1]::integer, m[2] = 'u' FROM regexp_matches(_layout, ';([0-9]{1,3})([ud])', 'g') m
  LOOP
    IF nummer > 118 THEN
      RAISE EXCEPTION 'kvi.schluessel: Schluesselnummer %', nummer USING ERRCODE = '42501';
    END IF;
    RETURN NEXT;
  END LOOP;
END
$f$;
CREATE OR REPLACE FUNCTION kvi.ordner_pruefen(_ordner integer) RETURNS text LANGUAGE plpgsql
STABLE SET search_path = pg_catalog, pg_temp AS $f$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM kvi.ordner WHERE nummer = _ordner)
     OR NOT EXISTS (SELECT 1 FROM pg_namespace WHERE nspname = 's' || _ordner) THEN
    RAISE EXCEPTION 'kvi: kein Ordner %', _ordner USING ERRCODE = '3F000';
  END IF;
  RETURN 's' || _ordner;
END
$f$;
CREATE OR REPLACE FUNCTION kvi.ordner_machen(_pfad bytea) RETURNS integer LANGUAGE plpgsql
SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
DECLARE
  n integer;
  teile bytea := '\x2f'::bytea || _pfad || '\x2f'::bytea;
BEGIN
  -- A folder below the office's root, as the engine names it: plain parts between single '/'.
  IF _pfad <> '\x2e'::bytea AND (length(_pfad) > 4096 OR position('\x00'::bytea IN _pfad) > 0
      OR position('\x5c'::bytea IN _pfad) > 0 OR position('\x2f2f'::bytea IN teile) > 0
      OR position('\x2f2e2f'::bytea IN teile) > 0 OR position('\x2f2e2e2f'::bytea IN teile) > 0)
  THEN
    RAISE EXCEPTION 'kvi.ordner_machen: kein Ordner der Kanzlei' USING ERRCODE = '42501';
  END IF;
  INSERT INTO kvi.ordner(pfad) VALUES (_pfad) ON CONFLICT DO NOTHING;
  SELECT o.nummer INTO n FROM kvi.ordner o WHERE o.pfad = _pfad;
  EXECUTE format('CREATE SCHEMA IF NOT EXISTS s%s', n);
  RETURN n;
END
$f$;
CREATE OR REPLACE FUNCTION kvi.index_machen(_ordner integer, _tabelle integer, _schluessel integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
DECLARE
  s text := kvi.ordner_pruefen(_ordner);
  aufbau text;
  unik boolean;
BEGIN
  IF to_regclass(s || '.kvi_table') IS NOT NULL THEN
    EXECUTE format('SELECT layout FROM %s.kvi_table WHERE id = $1', s) INTO aufbau USING _tabelle;
  END IF;
  SELECT k.eindeutig INTO unik FROM kvi.schluessel(coalesce(aufbau, '')) k
    WHERE k.nummer = _schluessel;
  IF unik IS NULL OR to_regclass(format('%s.t%s', s, _tabelle)) IS NULL THEN
    RAISE EXCEPTION 'kvi.index_machen: kein Schluessel % der Tabelle %', _schluessel, _tabelle
      USING ERRCODE = '42501';
  END IF;
  IF unik THEN
    EXECUTE format('CREATE UNIQUE INDEX IF NOT EXISTS t%s_k%s ON %s.t%s (k%s)', _tabelle,
                   _schluessel, s, _tabelle, _schluessel);
  ELSE
    EXECUTE format('CREATE INDEX IF NOT EXISTS t%s_k%s ON %s.t%s (k%s, id)', _tabelle,
                   _schluessel, s, _tabelle, _schluessel);
  END IF;
  EXECUTE format('INSERT INTO %s.kvi_index(tid, keyno) VALUES ($1, $2) ON CONFLICT DO NOTHING', s)
    USING _tabelle, _schluessel;
END
$f$;
CREATE OR REPLACE FUNCTION kvi.tabelle_anlegen(_schema text, _neu integer, _aufbau text,
                                               _automatisch boolean, _beginn bigint)
RETURNS void LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $f$
DECLARE
  spalten text := '';
  k record;
BEGIN
  IF _schema !~ '^s[0-9]+$' THEN
    RAISE EXCEPTION 'kvi.tabelle_anlegen: kein Ordner' USING ERRCODE = '42501';
  END IF;
  FOR k IN SELECT * FROM kvi.schluessel(_aufbau) LOOP
    spalten := spalten || format(', k%s bytea', k.nummer);
  END LOOP;
  EXECUTE format('CREATE TABLE %s.t%s(id bigint GENERATED BY DEFAULT AS IDENTITY (START WITH %s) '
                 'PRIMARY KEY, rec bytea NOT NULL, a integer%s)', _schema, _neu, _beginn, spalten);
  IF _automatisch THEN
    EXECUTE format('CREATE INDEX IF NOT EXISTS t%s_a ON %s.t%s (a, id)', _neu, _schema, _neu);
  END IF;
END
$f$;
CREATE OR REPLACE FUNCTION kvi.tabelle_machen(_ordner integer, _name text, _satzlaenge integer,
                                              _aufbau text, _jetzt integer[], _automatisch boolean)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
DECLARE
  s text := kvi.ordner_pruefen(_ordner);
  alt integer;
  neu integer;
  k integer;
BEGIN
  -- A name of the form the dictionary gives its tables.
  IF _name !~ '^[A-Za-z0-9_]{1,11}$' THEN
    RAISE EXCEPTION 'kvi.tabelle_machen: kein Tabellenname' USING ERRCODE = '42501';
  END IF;
  IF to_regclass(s || '.kvi_table') IS NULL THEN
    EXECUTE format('CREATE TABLE %s.kvi_table(name text PRIMARY KEY, id integer NOT NULL UNIQUE, '
                   'reclen integer NOT NULL, layout text NOT NULL DEFAULT '''')', s);
    EXECUTE format('CREATE TABLE %s.kvi_index(tid integer NOT NULL, keyno integer NOT NULL, '
                   'PRIMARY KEY(tid, keyno))', s);
    PERFORM kvi.nur_eigner((s || '.kvi_table')::regclass);
    PERFORM kvi.nur_eigner((s || '.kvi_index')::regclass);
  END IF;
  EXECUTE format('SELECT coalesce(max(id), 0) + 1 FROM %s.kvi_table', s) INTO neu;
  EXECUTE format('SELECT id FROM %s.kvi_table WHERE name = $1', s) INTO alt USING _name;
  IF alt IS NOT NULL THEN
    EXECUTE format('DROP TABLE IF EXISTS %s.t%s', s, alt);
    EXECUTE format('DELETE FROM %s.kvi_index WHERE tid = $1', s) USING alt;
    EXECUTE format('DELETE FROM %s.kvi_table WHERE id = $1', s) USING alt;
  END IF;
  PERFORM kvi.tabelle_anlegen(s, neu, _aufbau, _automatisch, 1);
  EXECUTE format('INSERT INTO %s.kvi_table(name, id, reclen, layout) VALUES ($1, $2, $3, $4)', s)
    USING _name, neu, _satzlaenge, _aufbau;
  FOREACH k IN ARRAY coalesce(_jetzt, '{}') LOOP
    PERFORM kvi.index_machen(_ordner, neu, k);
  END LOOP;
  UPDATE kvi.stempel SET n = n + 1;
  RETURN neu;
END
$f$;
CREATE OR REPLACE FUNCTION kvi.tabelle_umbauen(_ordner integer, _tabelle integer,
                                               _satzlaenge integer, _aufbau text,
                                               _jetzt integer[], _automatisch boolean)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
DECLARE
  s text := kvi.ordner_pruefen(_ordner);
  tname text;
  neu integer;
  beginn bigint;
  zuletzt bigint;
  folge text;
  k integer;
BEGIN
  IF to_regclass(s || '.kvi_table') IS NOT NULL THEN
    EXECUTE format('SELECT name FROM %s.kvi_table WHERE id = $1', s) INTO tname USING _tabelle;
  END IF;
  IF tname IS NULL OR to_regclass(format('%s.t%s', s, _tabelle)) IS NULL THEN
    RAISE EXCEPTION 'kvi.tabelle_umbauen: keine Tabelle %', _tabelle USING ERRCODE = '42P01';
  END IF;
  EXECUTE format('SELECT coalesce(max(id), 0) + 1 FROM %s.kvi_table', s) INTO neu;
  -- The ids go on where the old table's stopped: an id is never given twice.
  EXECUTE format('SELECT coalesce(max(id), 0) FROM %s.t%s', s, _tabelle) INTO beginn;
  folge := pg_get_serial_sequence(format('%s.t%s', s, _tabelle), 'id');
  IF folge IS NOT NULL THEN
    EXECUTE format('SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM %s', folge)
      INTO zuletzt;
    beginn := greatest(beginn, zuletzt);
  END IF;
  PERFORM kvi.tabelle_anlegen(s, neu, _aufbau, _automatisch, beginn + 1);
  EXECUTE format('INSERT INTO %s.t%s(id, rec, a) SELECT id, rec, a FROM %s.t%s ORDER BY id', s,
                 neu, s, _tabelle);
  EXECUTE format('DROP TABLE %s.t%s', s, _tabelle);
  EXECUTE format('DELETE FROM %s.kvi_index WHERE tid = $1', s) USING _tabelle;
  EXECUTE format('UPDATE %s.kvi_table SET id = $1, reclen = $2, layout = $3 WHERE id = $4', s)
    USING neu, _satzlaenge, _aufbau, _tabelle;
  FOREACH k IN ARRAY coalesce(_jetzt, '{}') LOOP
    PERFORM kvi.index_machen(_ordner, neu, k);
  END LOOP;
  UPDATE kvi.stempel SET n = n + 1;
  RETURN neu;
END
$f$;
CREATE OR REPLACE FUNCTION kvi.eigene_machen(_ordner integer, _art integer) RETURNS boolean
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
DECLARE
  s text := kvi.ordner_pruefen(_ordner);
  vorher boolean;
BEGIN
  IF _art = 1 THEN
    vorher := EXISTS (SELECT 1 FROM pg_attribute WHERE attrelid = to_regclass(s || '.kvi_dateien')
                        AND attname = 'journale' AND NOT attisdropped);
    EXECUTE format('CREATE TABLE IF NOT EXISTS %s.kvi_dateien(kennung text PRIMARY KEY, '
                   'journale bytea)', s);
    EXECUTE format('ALTER TABLE %s.kvi_dateien ADD COLUMN IF NOT EXISTS journale bytea', s);
  ELSIF _art = 2 THEN
    vorher := to_regclass(s || '.kvi_stuecke') IS NOT NULL
              AND to_regclass(s || '.kvi_stand') IS NOT NULL;
    EXECUTE format('CREATE TABLE IF NOT EXISTS %s.kvi_vermerke(datei bytea PRIMARY KEY, '
                   'kennung text, satz bytea)', s);
    EXECUTE format('CREATE TABLE IF NOT EXISTS %s.kvi_stand(datei bytea PRIMARY KEY, '
                   'nummer bigint)', s);
    EXECUTE format('CREATE TABLE IF NOT EXISTS %s.kvi_stuecke(datei bytea, kennung text, '
                   'nummer bigint, bytes bytea, PRIMARY KEY(datei, kennung, nummer))', s);
  ELSIF _art = 3 THEN
    vorher := to_regclass(s || '.kvi_register') IS NOT NULL;
    EXECUTE format('CREATE TABLE IF NOT EXISTS %s.kvi_register(name text PRIMARY KEY, '
                   'eintrag bytea NOT NULL)', s);
  ELSE
    RAISE EXCEPTION 'kvi.eigene_machen: keine Art %', _art USING ERRCODE = '42501';
  END IF;
  RETURN NOT vorher;
END
$f$;
DROP FUNCTION IF EXISTS kvi.bauen(text);
SELECT kvi.nur_eigner('kvi.ordner'::regclass);
SELECT kvi.nur_eigner('kvi.umzug'::regclass);
SELECT kvi.nur_eigner('kvi.stempel'::regclass);
SELECT kvi.nur_eigner(c.oid::regclass) FROM pg_class c JOIN pg_namespace n
  ON n.oid = c.relnamespace WHERE n.nspname ~ '^s[0-9]+$'
  AND c.relname IN ('kvi_table', 'kvi_index') AND c.relkind = 'r';
)";

// The stand of the catalog's script, kept as the body of kvi.katalogstand(): a check sum of the
// script's text, so that any change of it is run by the owner's next opening.
std::string CatalogStand() {
  uint64_t hash = 14695981039346656037ULL;
  for (unsigned char c : std::string_view(kCatalogScript)) hash = (hash ^ c) * 1099511628211ULL;
  return "SELECT '" + std::to_string(hash) + "'::text";
}

// The status that names the cause of a failed statement: its SQLSTATE, or the connection's loss.
int StatusOf(PGconn* conn, PGresult* result) {
  if (result) {
    switch (PQresultStatus(result)) {
      case PGRES_COMMAND_OK:
      case PGRES_TUPLES_OK:
      case PGRES_EMPTY_QUERY:
        return ISAM_OK;
      default:
        break;
    }
  }
  const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
  // The server ended a unit that waited for its workstation longer than its bound (BoundsOf), and
  // the session with it: no lost connection, whatever the connection's state says now.
  if (state && std::string_view(state) == "25P03") return ISAM_UNIT_IDLE;
  if (!conn || PQstatus(conn) != CONNECTION_OK) return ISAM_SESSION_INVALID;
  if (!state) return ISAM_SESSION_INVALID;  // libpq's own failure: nothing reached the server
  const std::string_view code(state);
  if (code == "23505") return ISAM_DUPLICATE_KEY;
  // A lock another workstation held longer than lock_timeout, a deadlock or a serialization
  // failure: another workstation is at work (84, a lock within the connection, has no
  // counterpart on the server). A statement stopped by the server's statement_timeout (or
  // cancelled there) is no other workstation's: its own status, and the connection stays.
  if (code == "55P03" || code == "40001" || code == "40P01") return ISAM_FILE_IN_USE;
  if (code == "57014") return ISAM_TIMEOUT;
  if (code == "53100") return ISAM_DISK_FULL;
  if (code == "42501" || code == "25006") return ISAM_ACCESS_DENIED;
  if (code == "3F000" || code == "42P01") return ISAM_FILE_NOT_FOUND;
  // The connection is gone: a failure of the connection, or the server shutting down.
  if (code.starts_with("08") || code.starts_with("57P")) return ISAM_SESSION_INVALID;
  return ISAM_IO_ERROR;
}

bool Retried(const PGresult* result) {
  const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
  return state && (std::strcmp(state, "40001") == 0 || std::strcmp(state, "40P01") == 0);
}

// The engine's SQL numbers its parameters ?1, ?2, ...; the server's are $1, $2, .... The text
// holds no quoted words, so every '?' followed by digits is a parameter. `count` is the highest.
std::string ServerText(const std::string& sql, int* count) {
  std::string out;
  out.reserve(sql.size());
  *count = 0;
  for (std::size_t i = 0; i < sql.size(); ++i) {
    if (sql[i] == '?' && i + 1 < sql.size() &&
        std::isdigit(static_cast<unsigned char>(sql[i + 1]))) {
      int n = 0;
      out += '$';
      while (i + 1 < sql.size() && std::isdigit(static_cast<unsigned char>(sql[i + 1]))) {
        n = n * 10 + (sql[i + 1] - '0');
        out += sql[++i];
      }
      *count = std::max(*count, n);
    } else {
      out += sql[i];
    }
  }
  return out;
}

int64_t BigEndian(const unsigned char* bytes, int size) {
  uint64_t value = 0;
  for (int i = 0; i < size; ++i) value = value << 8 | bytes[i];
  switch (size) {
    case 2:
      return static_cast<int16_t>(value);
    case 4:
      return static_cast<int32_t>(value);
    default:
      return static_cast<int64_t>(value);
  }
}

void Quiet(void*, const char*) {
  // Notices of the server ("schema already exists, skipping") are nobody's business here.
}

// A workstation that vanishes in the middle of a unit (a pulled cable, a machine switched off, a
// network that hangs) holds the office's write lock until the server ends its session. The store
// bounds that time by the wait `waitMs` for the lock (5 s): the server ends a unit of the store's
// own that waits for its workstation longer than three waits (idle_in_transaction_session_timeout,
// set for that unit alone), and a connection whose other end answers nothing for three waits
// (keepalive probes from one wait of silence on, once a second; tcp_user_timeout), on both of its
// ends. So the other workstations, refused after each wait, write again within four waits of the
// cut (20 s). The host's transaction spans mask calls, a clerk's pauses among them: it has no
// bound of idleness, only that of a connection that answers nothing.
struct Bounds {
  int idleMs;       // a unit of the store's own that waits for its workstation
  int probeAfterS;  // the silence after which keepalive probes begin
  int probeEveryS;  // their interval
  int probes;       // how many go unanswered (tcp_user_timeout decides first)
  int silenceMs;    // what goes unanswered (data or probes) for so long ends the connection
};

Bounds BoundsOf(int waitMs) {
  const int wait = std::max(waitMs, 1000);
  return {3 * wait, wait / 1000, 1, 5, 3 * wait};
}

// A new connection to `connection` with the keepalive probes and the bound of silence on the
// workstation's end; the string may name its own (libpq reads it after these).
PGconn* ConnectTo(const std::string& connection, int waitMs) {
  const Bounds b = BoundsOf(waitMs);
  const std::string after = std::to_string(b.probeAfterS), every = std::to_string(b.probeEveryS),
                    probes = std::to_string(b.probes), silence = std::to_string(b.silenceMs);
  const char* keywords[] = {
      "keepalives",       "keepalives_idle", "keepalives_interval",       "keepalives_count",
      "tcp_user_timeout", "dbname",          "fallback_application_name", nullptr};
  const char* values[] = {
      "1",   after.c_str(), every.c_str(), probes.c_str(), silence.c_str(), connection.c_str(),
      "kvi", nullptr};
  PGconn* conn = PQconnectdbParams(keywords, values, 1);
  PQsetNoticeProcessor(conn, &Quiet, nullptr);
  return conn;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Statements

class ServerStatement : public Statement {
 public:
  ServerStatement(ServerStore& store, const std::string& sql, Use use) : store_(store), use_(use) {
    sql_ = ServerText(sql, &count_);
    copies_.resize(count_);
    values_.assign(count_, nullptr);
    lengths_.assign(count_, 0);
    formats_.assign(count_, 0);
  }
  ~ServerStatement() override { PQclear(result_); }

  // A parameter the text does not hold (the id of a walk over a unique key) is not sent.
  void Bind(int parameter, const void* bytes, int size) override {
    if (parameter < 1 || parameter > count_) return;
    std::string& copy = copies_[parameter - 1];
    copy.assign(static_cast<const char*>(bytes), size);
    Set(parameter, copy.data(), size, 1);
  }
  void BindStatic(int parameter, const void* bytes, int size) override {
    if (parameter < 1 || parameter > count_) return;
    Set(parameter, static_cast<const char*>(bytes), size, 1);
  }
  void Bind(int parameter, int64_t value) override {
    if (parameter < 1 || parameter > count_) return;
    std::string& copy = copies_[parameter - 1];
    copy = std::to_string(value);
    Set(parameter, copy.c_str(), 0, 0);
  }
  void BindText(int parameter, std::string_view text) override {
    if (parameter < 1 || parameter > count_) return;
    std::string& copy = copies_[parameter - 1];
    copy.assign(text);
    Set(parameter, copy.c_str(), 0, 0);
  }
  void BindNull(int parameter) override {
    if (parameter < 1 || parameter > count_) return;
    Set(parameter, nullptr, 0, 0);
  }

  int Step() override {
    if (!ran_) {
      ran_ = true;
      row_ = -1;
      rows_ = 0;
      // Outside a transaction the engine reads one row and lets the statement go: each read
      // sees the latest commit. Inside one the walk goes on in windows that grow.
      fetched_ = use_ == Use::Window
                     ? (store_.transaction_ != ServerStore::Transaction::None ? window_ : 1)
                     : 0;
      const std::string text = fetched_ ? sql_ + " LIMIT " + std::to_string(fetched_) : sql_;
      int status =
          store_.Run(text, count_, values_.data(), lengths_.data(), formats_.data(), &result_);
      if (status != ISAM_OK) return status;
      rows_ = PQntuples(result_);
      const char* tuples = PQcmdTuples(result_);
      changes_ = tuples && *tuples ? std::atoll(tuples) : 0;
      if (use_ == Use::Insert) {
        // ON CONFLICT DO NOTHING: no row came back when the keys are taken.
        if (rows_ == 0) return ISAM_DUPLICATE_KEY;
        insertedId_ = Integer(0);
        return ISAM_OK;
      }
      if (use_ == Use::Change) return ISAM_OK;
    }
    if (use_ == Use::Insert || use_ == Use::Change) return ISAM_OK;
    if (++row_ < rows_) return kRow;
    if (fetched_ > 0 && rows_ == fetched_) {
      window_ = std::min(window_ * kWindowGrowth, kLargestWindow);
      return kMore;
    }
    return ISAM_OK;
  }

  int64_t Integer(int column) const override {
    const int row = use_ == Use::Insert ? 0 : row_;
    return BigEndian(reinterpret_cast<const unsigned char*>(PQgetvalue(result_, row, column)),
                     PQgetlength(result_, row, column));
  }
  const unsigned char* Bytes(int column, int* size) const override {
    if (PQgetisnull(result_, row_, column)) {
      *size = 0;
      return nullptr;
    }
    *size = PQgetlength(result_, row_, column);
    return reinterpret_cast<const unsigned char*>(PQgetvalue(result_, row_, column));
  }
  std::string Text(int column) const override {
    return std::string(PQgetvalue(result_, row_, column), PQgetlength(result_, row_, column));
  }
  int64_t Changes() const override { return changes_; }
  int64_t InsertedId() const override { return insertedId_; }
  void Reset() override {
    // A walk that stopped early needs no large window next time.
    if (ran_ && row_ + 1 < rows_) window_ = kFirstWindow;
    PQclear(result_);
    result_ = nullptr;
    ran_ = false;
    changes_ = 0;
  }

 private:
  void Set(int parameter, const char* value, int length, int format) {
    values_[parameter - 1] = value;
    lengths_[parameter - 1] = length;
    formats_[parameter - 1] = format;
  }

  ServerStore& store_;
  Use use_;
  std::string sql_;
  int count_ = 0;
  std::vector<std::string> copies_;
  std::vector<const char*> values_;
  std::vector<int> lengths_;
  std::vector<int> formats_;
  PGresult* result_ = nullptr;
  bool ran_ = false;
  int row_ = -1;
  int rows_ = 0;
  int fetched_ = 0;  // the window of the run, 0 for all rows
  int window_ = kFirstWindow;
  int64_t changes_ = 0;
  int64_t insertedId_ = 0;
};

// ---------------------------------------------------------------------------------------------
// The register of the file journals

// The register's rows: the entry's name (the call's mark, '-', the journal's number) and its text
// (the journal's path and '\n', as bytes: a path need not be of the server's encoding). They are
// written on a second connection of the store, made at the first need: it runs no unit of work,
// so that each statement is committed on its own before it answers, whatever becomes of the unit
// on the first connection, and it never waits for the office's write lock, which the first
// connection may hold. A connection found broken is made again before the statement.
class ServerRegister final : public kvi::dateijournal::RegisterRows {
 public:
  ServerRegister(ServerStore& store, const std::string& schema)
      : store_(store), schema_(schema), table_(schema + ".kvi_register") {}

  int EnterJournal(const std::string& name, const std::string& text) override {
    const std::string insert = "INSERT INTO " + table_ + "(name, eintrag) VALUES ($1, $2)";
    int status = Run(insert, {name, text});
    if (status == ISAM_FILE_NOT_FOUND) {
      // The office's first entry: the table is made (by another workstation too, meanwhile).
      side_->Shape("kvi.eigene_machen", {schema_.substr(1), "3"}, {"integer", "integer"});
      status = Run(insert, {name, text});
    }
    if (status == ISAM_DUPLICATE_KEY) {
      // An insert that went once more on a new connection after its answer was lost finds its
      // own row: it is done. An entry's name is its call's own, so the same name and text are
      // that entry.
      PGresult* result = nullptr;
      if (Run("SELECT eintrag FROM " + table_ + " WHERE name = $1", {name}, &result) == ISAM_OK &&
          PQntuples(result) == 1 &&
          std::string_view(PQgetvalue(result, 0, 0), PQgetlength(result, 0, 0)) == text)
        status = ISAM_OK;
      PQclear(result);
    }
    return status;
  }

  int RemoveJournal(const std::string& name) override {
    const int status = Run("DELETE FROM " + table_ + " WHERE name = $1", {name});
    return status == ISAM_FILE_NOT_FOUND ? ISAM_OK : status;
  }

  int ReadJournals(std::vector<std::pair<std::string, std::string>>& entries) override {
    // Only the builds before made the register: an office without it is told so by the catalog,
    // without a second connection and without a failed statement in the server's log at every
    // opening.
    bool has = false;
    if (const int status = store_.HasTable(schema_, "kvi_register", &has); status != ISAM_OK)
      return status;
    if (!has) return ISAM_OK;
    PGresult* result = nullptr;
    const int status = Run("SELECT name, eintrag FROM " + table_, {}, &result);
    if (status == ISAM_OK)
      for (int row = 0; row < PQntuples(result); ++row)
        entries.emplace_back(std::string(PQgetvalue(result, row, 0), PQgetlength(result, row, 0)),
                             std::string(PQgetvalue(result, row, 1), PQgetlength(result, row, 1)));
    PQclear(result);
    return status == ISAM_FILE_NOT_FOUND ? ISAM_OK : status;  // no entry was ever made
  }

 private:
  // Runs `sql` with the values bound as bytes on the second connection; the status.
  int Run(const std::string& sql, std::initializer_list<std::string_view> values,
          PGresult** answer = nullptr) {
    if (!side_) {
      side_.reset(new ServerStore(store_.connection_, store_.busyTimeoutMs_, store_.faults_));
      side_->shapes_ = store_.shapes_;
      side_->moves_ = store_.moves_;
      if (const int status = side_->Connect(); status != ISAM_OK) {
        side_.reset();
        return status;
      }
    }
    std::vector<const char*> bytes;
    std::vector<int> lengths;
    for (std::string_view value : values) {
      bytes.push_back(value.data());
      lengths.push_back(static_cast<int>(value.size()));
    }
    const std::vector<int> formats(values.size(), 1);
    PGresult* result = nullptr;
    const int status = side_->Run(sql, static_cast<int>(values.size()), bytes.data(),
                                  lengths.data(), formats.data(), &result);
    if (answer)
      *answer = result;
    else
      PQclear(result);
    return status;
  }

  ServerStore& store_;
  std::string schema_;
  std::string table_;
  std::unique_ptr<ServerStore> side_;
};

kvi::dateijournal::RegisterRows& ServerStore::JournalRegister(const std::string& schema) {
  journalRegister_ = std::make_unique<ServerRegister>(*this, schema);
  return *journalRegister_;
}

// ---------------------------------------------------------------------------------------------
// The connection

namespace {

// The values that a connection string names (host, port, user, database, options, files, ...),
// each part of a list ("host=a,b") too; none when libpq can not read it.
std::vector<std::string> ConnectionValues(const std::string& connection) {
  std::vector<std::string> values;
  char* error = nullptr;
  PQconninfoOption* options = PQconninfoParse(connection.c_str(), &error);
  PQfreemem(error);
  for (PQconninfoOption* o = options; o && o->keyword; ++o) {
    if (!o->val || !*o->val) continue;
    const std::string value = o->val;
    values.push_back(value);
    for (std::size_t at = 0; at <= value.size();) {
      const std::size_t comma = std::min(value.find(',', at), value.size());
      if (comma - at > 0 && comma - at < value.size())
        values.push_back(value.substr(at, comma - at));
      at = comma + 1;
    }
  }
  PQconninfoFree(options);
  return values;
}

bool WordCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// The values that a connection used, from the string or from where libpq took what the string
// left out (a service file, the environment, its defaults): host, port, role, database, files.
std::vector<std::string> UsedValues(PGconn* conn) {
  std::vector<std::string> values;
  if (!conn) return values;
  static constexpr const char* kNamed[] = {
      "host",    "hostaddr", "port",        "user",   "dbname",  "service",         "passfile",
      "sslcert", "sslkey",   "sslrootcert", "sslcrl", "options", "application_name"};
  PQconninfoOption* options = PQconninfo(conn);
  for (PQconninfoOption* o = options; o && o->keyword; ++o)
    if (o->val && *o->val && std::any_of(std::begin(kNamed), std::end(kNamed), [&](const char* k) {
          return std::strcmp(k, o->keyword) == 0;
        }))
      values.push_back(o->val);
  PQconninfoFree(options);
  return values;
}

// libpq's message about a connection to `connection`, without any part of the string: every
// quoted text (libpq quotes the names of hosts, sockets, users, databases and files) and every
// value the string names where it stands as a word of its own become "…"; the string itself
// too, should a message repeat it; and every value that the connection `conn` used, also where
// the string left it out (the port of a service file, a role from the environment).
std::string WithoutConnectionParts(std::string message, const std::string& connection,
                                   PGconn* conn = nullptr) {
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  std::string unquoted;
  for (std::size_t at = 0; at < message.size();) {
    const std::size_t open = message.find('"', at);
    const std::size_t close = open == std::string::npos ? open : message.find('"', open + 1);
    if (close == std::string::npos) {
      unquoted += message.substr(at);
      break;
    }
    unquoted += message.substr(at, open - at) + "\"…\"";
    at = close + 1;
  }
  std::vector<std::string> values = ConnectionValues(connection);
  for (std::string& used : UsedValues(conn)) values.push_back(std::move(used));
  values.push_back(connection);
  std::sort(values.begin(), values.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  for (const std::string& value : values) {
    for (std::size_t at = unquoted.find(value); at != std::string::npos;
         at = unquoted.find(value, at + 1)) {
      const std::size_t end = at + value.size();
      if ((at > 0 && WordCharacter(unquoted[at - 1]) && WordCharacter(value.front())) ||
          (end < unquoted.size() && WordCharacter(unquoted[end]) && WordCharacter(value.back())))
        continue;
      unquoted.replace(at, value.size(), "…");
    }
  }
  return unquoted;
}

}  // namespace

std::string ConnectionRefused(const std::string& connection) {
  char* error = nullptr;
  PQconninfoOption* options = PQconninfoParse(connection.c_str(), &error);
  // libpq's reason repeats the string: it is not passed on.
  PQfreemem(error);
  if (!options)
    return "Die Angabe des Datenbankservers ist nicht lesbar: sie ist weder eine Folge von "
           "Angaben wie host=... dbname=... noch eine Adresse postgresql://... (sie wird hier "
           "nicht wiederholt, da sie ein Kennwort enthalten kann). Bitte lassen Sie sie von Ihrem "
           "Systembetreuer berichtigen";
  bool password = false;
  for (PQconninfoOption* o = options; o->keyword; ++o)
    if (std::strcmp(o->keyword, "password") == 0 && o->val && *o->val) password = true;
  PQconninfoFree(options);
  if (password)
    return "Die Angabe des Datenbankservers enthält ein Kennwort. Das Kennwort gehört in die "
           "Kennwortdatei des Servers (.pgpass), nicht in die Angabe";
  return {};
}

std::string WithDatabase(const std::string& connection, const std::string& database) {
  char* error = nullptr;
  PQconninfoOption* options = PQconninfoParse(connection.c_str(), &error);
  PQfreemem(error);
  if (!options) return {};
  auto quoted = [](const std::string& value) {
    std::string out = "'";
    for (char c : value) {
      if (c == '\'' || c == '\\') out += '\\';
      out += c;
    }
    return out + "'";
  };
  std::string out;
  for (PQconninfoOption* o = options; o->keyword; ++o) {
    if (!o->val || std::strcmp(o->keyword, "dbname") == 0) continue;
    out += std::string(o->keyword) + "=" + quoted(o->val) + " ";
  }
  PQconninfoFree(options);
  return out + "dbname=" + quoted(database);
}

namespace {

// Runs one statement of fixed words on a connection of its own to `connection`; "" when it
// ran, else the server's error (without any part of the connection string).
std::string RunOnce(const std::string& connection, const std::string& sql) {
  PGconn* conn = ConnectTo(connection, kDefaultWaitMs);
  std::string error;
  if (PQstatus(conn) != CONNECTION_OK) {
    error = WithoutConnectionParts(PQerrorMessage(conn), connection, conn);
  } else {
    PGresult* result = PQexec(conn, sql.c_str());
    const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    if (state && std::strcmp(state, "42501") == 0)
      error = "Die Rolle der Verbindungsangabe darf keine Datenbanken anlegen (CREATEDB)";
    else if (PQresultStatus(result) != PGRES_COMMAND_OK)
      error = WithoutConnectionParts(PQerrorMessage(conn), connection, conn);
    PQclear(result);
  }
  PQfinish(conn);
  return error;
}

// A run database's name: kvi_ and digits, so that nothing else ever reaches its SQL.
bool RunDatabaseName(const std::string& name) {
  return name.size() > 4 && name.starts_with("kvi_") &&
         std::all_of(name.begin() + 4, name.end(), [](char c) {
           return c == '_' || std::isdigit(static_cast<unsigned char>(c));
         });
}

}  // namespace

std::string MakeRunDatabase(const std::string& connection, std::string* error) {
  static int counter = 0;
  std::random_device device;
  const std::string name = "kvi_" + std::to_string(getpid()) + "_" + std::to_string(++counter) +
                           "_" + std::to_string(device() % 1000000);
  // The copy of the files makes a small database faster than the write-ahead log would.
  const std::string failure =
      RunOnce(connection, "CREATE DATABASE " + name + " TEMPLATE template0 STRATEGY FILE_COPY");
  if (failure.empty()) return name;
  if (error) *error = failure;
  return {};
}

void DropRunDatabase(const std::string& connection, const std::string& name) {
  if (RunDatabaseName(name))
    RunOnce(connection, "DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");
}

ServerStore::ServerStore(std::string connection, int busyTimeoutMs, Faults& faults)
    : connection_(std::move(connection)), busyTimeoutMs_(busyTimeoutMs), faults_(faults) {
  std::random_device device;
  markSeed_ = (static_cast<uint64_t>(device()) << 32 | device()) ^ static_cast<uint64_t>(getpid())
                                                                       << 17;
}

std::unique_ptr<ServerStore> ServerStore::Open(const std::string& connection, int busyTimeoutMs,
                                               Faults& faults, std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = what;
    return nullptr;
  };
  if (const std::string refused = ConnectionRefused(connection); !refused.empty())
    return fail(refused);
  std::unique_ptr<ServerStore> store(new ServerStore(connection, busyTimeoutMs, faults));
  std::string why;
  if (store->Connect(&why) != ISAM_OK)
    return fail("Der Datenbankserver der Kanzlei ist nicht zu erreichen: " + why);
  // The engine's catalog: folders and their schemas, and the marks of committed units. Made
  // under the office's write lock, so that two workstations opening a new office at once do not
  // make it twice.
  PGresult* result = nullptr;
  int status = store->Simple(
      "SELECT 1 FROM pg_catalog.pg_tables WHERE schemaname = 'kvi' AND tablename = 'einheiten'",
      &result);
  const bool made = status == ISAM_OK && PQntuples(result) > 0;
  PQclear(result);
  if (status == ISAM_OK && !made) {
    status = store->Simple(std::string("BEGIN; SELECT ") + kWriteLock +
                           "; CREATE SCHEMA IF NOT EXISTS kvi; "
                           "CREATE TABLE IF NOT EXISTS kvi.ordner(nummer integer GENERATED BY "
                           "DEFAULT AS IDENTITY PRIMARY KEY, pfad bytea NOT NULL UNIQUE); "
                           "CREATE TABLE IF NOT EXISTS kvi.einheiten(kennung bigint PRIMARY KEY, "
                           "zeit timestamptz NOT NULL DEFAULT now()); COMMIT");
    if (status != ISAM_OK && store->Connected()) store->Simple("ROLLBACK");
  }
  if (status != ISAM_OK) {
    const std::string cause = StatusCause(status);
    return fail("Die Bürodatenbank auf dem Datenbankserver ist nicht einzurichten (Fehlerstatus " +
                std::to_string(status) + ")" + (cause.empty() ? "" : ". " + cause) +
                (status == ISAM_ACCESS_DENIED
                     ? ". Ihren Katalog legt die Rolle ihres Eigentümers an, wenn sie die Kanzlei "
                       "zum ersten Mal öffnet"
                     : ""));
  }
  store->Catalog();
  // A catalog that others than its owner may write (a restored office that its owner has not
  // opened yet, nor given the owner's rights) is opened by its owner first: until then a clerk's
  // workstation could write catalogs and the mark of a move that no workstation may write.
  if (store->othersWrite_)
    return fail(
        "Die Bürodatenbank auf dem Datenbankserver ist noch nicht wieder eingerichtet: ihren "
        "Katalog dürfen außer ihrem Eigentümer noch andere Rollen schreiben, wie nach einer "
        "Wiederherstellung aus einer Sicherung. Die Kanzlei öffnet zuerst ihr Eigentümer (oder Ihr "
        "Systembetreuer gibt ihm die Rechte des Katalogs, wie es die Anleitung der "
        "Wiederherstellung sagt); danach öffnen sie die Arbeitsplätze der Sachbearbeiter");
  // The marks of workstations that ended without removing theirs.
  store->Simple("DELETE FROM kvi.einheiten WHERE zeit < now() - interval '1 day'");
  return store;
}

ServerStore::~ServerStore() {
  kvi::HoldsOnServerEnd(this);
  if (!conn_) return;
  if (Connected() && transaction_ == Transaction::None) {
    // The holds of the office's files go at once, not only once the server has seen the
    // connection end.
    std::string sql = "SELECT pg_catalog.pg_advisory_unlock_all()";
    if (lastMark_)
      sql += "; DELETE FROM kvi.einheiten WHERE kennung = " + std::to_string(lastMark_);
    Simple(sql);
  }
  PQfinish(conn_);
}

bool ServerStore::Connected() const {
  return conn_ && !broken_ && PQstatus(conn_) == CONNECTION_OK;
}

int ServerStore::Connect(std::string* error) {
  if (conn_) PQfinish(conn_);
  ++connections_;
  prepared_.clear();
  pendingLets_.clear();  // the holds went with the connection
  broken_ = false;
  conn_ = ConnectTo(connection_, busyTimeoutMs_);
  if (!Connected()) {
    if (error)
      *error = WithoutConnectionParts(conn_ ? PQerrorMessage(conn_) : "", connection_, conn_);
    return ISAM_SESSION_INVALID;
  }
  // Every name the engine uses is qualified; the lock of another workstation is waited for as
  // long as the options say. A commit is on the server's disk before it answers, whatever the
  // server's own setting, since the office's files are written after it. No transaction and no
  // idle session is ended for its idleness but a unit of the store's own (BeginWrite): a session
  // ended while idle would take the holds of the office's files with it. The server's end of the
  // connection probes and bounds its silence as the workstation's end does (ConnectTo).
  const Bounds b = BoundsOf(busyTimeoutMs_);
  const std::string setup =
      "SET search_path = ''; SET lock_timeout = " + std::to_string(busyTimeoutMs_) +
      "; SET client_min_messages = warning; SET synchronous_commit = on"
      "; SET idle_in_transaction_session_timeout = 0; SET idle_session_timeout = 0"
      "; SET tcp_keepalives_idle = " +
      std::to_string(b.probeAfterS) +
      "; SET tcp_keepalives_interval = " + std::to_string(b.probeEveryS) +
      "; SET tcp_keepalives_count = " + std::to_string(b.probes) +
      "; SET tcp_user_timeout = " + std::to_string(b.silenceMs);
  PGresult* result = PQexec(conn_, setup.c_str());
  const int status = StatusOf(conn_, result);
  PQclear(result);
  if (status != ISAM_OK) {
    if (error) *error = WithoutConnectionParts(PQerrorMessage(conn_), connection_, conn_);
    broken_ = true;
    return status;
  }
  // A connection made again: the holds of the office's files went with the old one, and are
  // taken again on this one (a call that held such a file meanwhile hears of it).
  if (connections_ > 1) kvi::ServerHoldsRenew(this);
  return status;
}

int ServerStore::Run(const std::string& sql, int count, const char* const* values,
                     const int* lengths, const int* formats, PGresult** result) {
  *result = nullptr;
  for (int attempt = 0;; ++attempt) {
    const bool idle = transaction_ == Transaction::None;
    if (!Connected()) {
      if (!idle || Connect() != ISAM_OK) return ISAM_SESSION_INVALID;
    }
    // A test breaks the connection as a restart of the server does, unknown to libpq.
    if (faults_.OnStatement()) shutdown(PQsocket(conn_), SHUT_RDWR);
    const bool idled = IdledBeyondBound();
    PGresult* answer = nullptr;
    int status = ISAM_OK;
    if (count < 0) {
      answer = PQexec(conn_, sql.c_str());
      status = StatusOf(conn_, answer);
    } else {
      auto it = prepared_.find(sql);
      if (it == prepared_.end()) {
        const std::string name = "k" + std::to_string(++names_);
        answer = PQprepare(conn_, name.c_str(), sql.c_str(), count, nullptr);
        status = StatusOf(conn_, answer);
        if (status == ISAM_OK) {
          PQclear(answer);
          answer = nullptr;
          it = prepared_.emplace(sql, name).first;
        }
      }
      if (status == ISAM_OK) {
        answer = PQexecPrepared(conn_, it->second.c_str(), count, values, lengths, formats, 1);
        status = StatusOf(conn_, answer);
      }
    }
    answered_ = std::chrono::steady_clock::now();
    // A unit that found its connection gone after it waited longer than its bound: the server
    // ended it for that wait (libpq does not always pass the server's word on).
    if (status == ISAM_SESSION_INVALID && idled) status = ISAM_UNIT_IDLE;
    // A failure without the server's word, or one that says the connection is gone: the
    // connection is not used again, whatever libpq's status of it says. Outside a transaction
    // the statement goes once more on a new one; inside, the transaction is lost.
    if (status == ISAM_UNIT_IDLE) broken_ = true;  // the server ended the session with the unit
    if (status == ISAM_SESSION_INVALID) {
      broken_ = true;
      if (idle && attempt == 0) {
        PQclear(answer);
        continue;
      }
    }
    // A failed answer goes to the caller too, who may read its cause.
    *result = answer;
    return status;
  }
}

int ServerStore::Simple(const std::string& sql, PGresult** result) {
  PGresult* answer = nullptr;
  const int status = Run(sql, -1, nullptr, nullptr, nullptr, &answer);
  if (result)
    *result = answer;
  else
    PQclear(answer);
  return status;
}

// ---------------------------------------------------------------------------------------------
// Statements and transactions

std::unique_ptr<Statement> ServerStore::Prepare(const std::string& sql, Use use, int* status) {
  *status = ISAM_OK;
  // An insert answers the row's id, or no row when one of its keys is taken: a duplicate key is
  // an answer, not a failure that would end the transaction.
  if (use == Use::Insert)
    return std::make_unique<ServerStatement>(*this, sql + " ON CONFLICT DO NOTHING RETURNING id",
                                             use);
  return std::make_unique<ServerStatement>(*this, sql, use);
}

int ServerStore::Exec(const std::string& sql) {
  return Simple(sql);
}

bool ServerStore::Catalog() {
  const std::string stand = CatalogStand();
  auto stands = [&](bool* owner) {
    PGresult* result = nullptr;
    const int status = Simple(
        "SELECT (SELECT p.prosrc FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON "
        "n.oid = p.pronamespace WHERE n.nspname = 'kvi' AND p.proname = 'katalogstand'), "
        "(SELECT pg_catalog.pg_get_userbyid(nspowner) = current_user FROM "
        "pg_catalog.pg_namespace WHERE nspname = 'kvi'), EXISTS (SELECT 1 FROM pg_catalog.pg_proc "
        "p JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname = 'kvi' AND "
        "p.proname = 'tabelle_machen'), EXISTS (SELECT 1 FROM pg_catalog.pg_tables WHERE "
        "schemaname = 'kvi' AND tablename = 'umzug'), EXISTS (SELECT 1 FROM pg_catalog.pg_class "
        "c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace, "
        "pg_catalog.aclexplode(c.relacl) a WHERE ((n.nspname ~ '^s[0-9]+$' AND c.relname IN "
        "('kvi_table', 'kvi_index')) OR (n.nspname = 'kvi' AND c.relname IN ('ordner', "
        "'umzug', 'stempel'))) AND a.grantee <> c.relowner AND a.privilege_type IN ('INSERT', "
        "'UPDATE', 'DELETE', 'TRUNCATE')), EXISTS (SELECT 1 FROM pg_catalog.pg_tables WHERE "
        "schemaname = 'kvi' AND tablename = 'stempel')",
        &result);
    bool same = false;
    if (status == ISAM_OK && PQntuples(result) == 1) {
      // A catalog that others may write (restored from a backup, which made its tables anew with
      // the default privileges) is brought over again as well.
      othersWrite_ = PQgetvalue(result, 0, 4)[0] == 't';
      same = !PQgetisnull(result, 0, 0) && PQgetvalue(result, 0, 0) == stand && !othersWrite_;
      if (owner) *owner = PQgetvalue(result, 0, 1)[0] == 't';
      shapes_ = PQgetvalue(result, 0, 2)[0] == 't';
      moves_ = PQgetvalue(result, 0, 3)[0] == 't';
      stamps_ = PQgetvalue(result, 0, 5)[0] == 't';
    }
    PQclear(result);
    return same;
  };
  bool owner = false;
  if (stands(&owner) || !owner) return shapes_;
  // The owner's opening brings the catalog to this build's, in one transaction under the office's
  // write lock, so that two openings at once run it once.
  const int status =
      Simple(std::string("BEGIN; SELECT ") + kWriteLock + ";" + kCatalogScript +
             "CREATE OR REPLACE FUNCTION kvi.katalogstand() RETURNS text LANGUAGE sql IMMUTABLE "
             "AS $s$" +
             stand + "$s$; COMMIT");
  if (status != ISAM_OK && Connected() && PQtransactionStatus(conn_) != PQTRANS_IDLE)
    Simple("ROLLBACK");
  stands(nullptr);
  return shapes_;
}

int ServerStore::Shape(const char* function, const std::vector<std::string>& values,
                       const std::vector<const char*>& types, int64_t* answer) {
  if (!shapes_) return ISAM_ACCESS_DENIED;  // an earlier build's catalog: its owner opens first
  std::string sql = std::string("SELECT ") + function + "(";
  std::vector<const char*> texts;
  for (std::size_t i = 0; i < values.size(); ++i) {
    sql += (i ? ", $" : "$") + std::to_string(i + 1) + "::" + types[i];
    texts.push_back(values[i].c_str());
  }
  PGresult* result = nullptr;
  const int status =
      Run(sql + ")", static_cast<int>(texts.size()), texts.data(), nullptr, nullptr, &result);
  if (answer)
    *answer = status == ISAM_OK && PQntuples(result) == 1 && !PQgetisnull(result, 0, 0)
                  ? BigEndian(reinterpret_cast<const unsigned char*>(PQgetvalue(result, 0, 0)),
                              PQgetlength(result, 0, 0))
                  : 0;
  PQclear(result);
  return status;
}

namespace {

// A folder's number, the digits of its schema's name s<n>.
std::string FolderNumber(const std::string& schema) {
  return schema.size() > 1 && schema[0] == 's' ? schema.substr(1) : std::string("0");
}

// The key numbers as an array of the server's ("{0,3}").
std::string KeyArray(const std::vector<KeyColumn>& keys) {
  std::string text = "{";
  for (const KeyColumn& key : keys)
    text += (text.size() > 1 ? "," : "") + std::to_string(key.keyNumber);
  return text + "}";
}

}  // namespace

int ServerStore::MakeTable(const TableShape& shape, int* id) {
  int64_t made = 0;
  const int status =
      Shape("kvi.tabelle_machen",
            {FolderNumber(shape.schema), shape.name, std::to_string(shape.recordLength),
             shape.layout, KeyArray(shape.now), shape.autoNumber ? "t" : "f"},
            {"integer", "text", "integer", "text", "integer[]", "boolean"}, &made);
  *id = static_cast<int>(made);
  return status == ISAM_OK && made <= 0 ? ISAM_IO_ERROR : status;
}

int ServerStore::RemakeTable(const TableShape& shape, int oldId, int* id) {
  int64_t made = 0;
  const int status =
      Shape("kvi.tabelle_umbauen",
            {FolderNumber(shape.schema), std::to_string(oldId), std::to_string(shape.recordLength),
             shape.layout, KeyArray(shape.now), shape.autoNumber ? "t" : "f"},
            {"integer", "integer", "integer", "text", "integer[]", "boolean"}, &made);
  *id = static_cast<int>(made);
  return status == ISAM_OK && made <= 0 ? ISAM_IO_ERROR : status;
}

int ServerStore::MakeIndex(const std::string& schema, int id, const KeyColumn& key) {
  // Unique or not, as the table's layout in the folder's catalog says.
  return Shape("kvi.index_machen",
               {FolderNumber(schema), std::to_string(id), std::to_string(key.keyNumber)},
               {"integer", "integer", "integer"});
}

int ServerStore::MakeOwnTables(const std::string& schema, OwnTables which, bool* changed) {
  int64_t made = 0;
  const int status =
      Shape("kvi.eigene_machen", {FolderNumber(schema), which == OwnTables::Marks ? "1" : "2"},
            {"integer", "integer"}, &made);
  *changed = status == ISAM_OK && made != 0;
  return status;
}

bool ServerStore::TransactionLost() const {
  return !Connected() || PQtransactionStatus(conn_) != PQTRANS_INTRANS;
}

// The office's write lock first: a transaction that holds no other lock yet can be refused a
// lock only by the wait (55P03, 85); a deadlock or a serialization failure there is tried again
// a few times.
int ServerStore::BeginWrite(bool host) {
  outcomeUnknown_ = false;
  // A unit of the store's own ends on the server when it waits for its workstation too long;
  // the host's transaction has no such bound (BoundsOf).
  const std::string begin = std::string("BEGIN ISOLATION LEVEL READ COMMITTED; ") +
                            (host ? ""
                                  : "SET LOCAL idle_in_transaction_session_timeout = " +
                                        std::to_string(BoundsOf(busyTimeoutMs_).idleMs) + "; ") +
                            "SELECT " + kWriteLock +
                            // Under the lock the mark of a move: the last statement's answer.
                            (moves_ ? "; SELECT count(*) FROM kvi.umzug"
                                    : "; SELECT count(*) FROM pg_catalog.pg_tables WHERE "
                                      "schemaname = 'kvi' AND tablename = 'umzug'");
  int status = ISAM_OK;
  for (int attempt = 0; attempt < 3; ++attempt) {
    PGresult* result = nullptr;
    status = Simple(begin, &result);
    const bool again = Retried(result);
    const bool moved = status == ISAM_OK && MovedAway(result);
    PQclear(result);
    if (status == ISAM_OK) {
      transaction_ = Transaction::Write;
      unitIdleMs_ = host ? 0 : BoundsOf(busyTimeoutMs_).idleMs;
      if (!moved) return ISAM_OK;
      Rollback();
      return ISAM_OFFICE_MOVED;
    }
    if (Connected() && PQtransactionStatus(conn_) != PQTRANS_IDLE) Simple("ROLLBACK");
    if (!again) return status;
  }
  return ISAM_FILE_IN_USE;
}

// The answer of the last statement of BeginWrite: the count of marks of a move, or (a catalog
// that had no table of them when the store opened, an earlier build's) whether that table stands
// now: then the marks are counted once more, and from now on as above.
bool ServerStore::MovedAway(PGresult* result) {
  const bool some = PQntuples(result) == 1 && std::string_view(PQgetvalue(result, 0, 0)) != "0";
  if (moves_ || !some) return some;
  moves_ = true;
  PGresult* count = nullptr;
  const int status = Simple("SELECT count(*) FROM kvi.umzug", &count);
  const bool marked = status != ISAM_OK ||
                      (PQntuples(count) == 1 && std::string_view(PQgetvalue(count, 0, 0)) != "0");
  PQclear(count);
  return marked;
}

int ServerStore::ReadMoveMark(MoveMark* mark) {
  *mark = MoveMark{};
  PGresult* result = nullptr;
  if (!moves_) {
    const int status = Simple(
        "SELECT 1 FROM pg_catalog.pg_tables WHERE schemaname = 'kvi' AND tablename = 'umzug'",
        &result);
    const bool there = status == ISAM_OK && PQntuples(result) > 0;
    PQclear(result);
    if (status != ISAM_OK || !there) return status;
    moves_ = true;
  }
  const int status = Simple("SELECT wohin, zeit FROM kvi.umzug LIMIT 1", &result);
  if (status == ISAM_OK && PQntuples(result) == 1) {
    mark->to = PQgetvalue(result, 0, 0);
    mark->when = PQgetvalue(result, 0, 1);
  }
  PQclear(result);
  return status;
}

int ServerStore::WriteMoveMark(const MoveMark& mark) {
  const char* values[] = {mark.to.c_str(), mark.when.c_str()};
  PGresult* result = nullptr;
  const int status = Run("INSERT INTO kvi.umzug(wohin, zeit) VALUES ($1, $2)", 2, values, nullptr,
                         nullptr, &result);
  PQclear(result);
  return status;
}

int ServerStore::BeginRead() {
  const int status = Simple("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
  if (status == ISAM_OK) transaction_ = Transaction::Read;
  return status;
}

int ServerStore::Commit() {
  if (transaction_ == Transaction::None) return ISAM_OK;
  if (transaction_ == Transaction::Read) {
    transaction_ = Transaction::None;
    Simple("COMMIT");
    return ISAM_OK;  // nothing was written: the end of a snapshot can not fail it
  }
  // The unit's mark goes in with its commit, and the workstation's last one goes.
  markSeed_ += 0x9E3779B97F4A7C15ull;
  uint64_t z = markSeed_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  const int64_t mark = static_cast<int64_t>((z ^ (z >> 31)) >> 1) | 1;
  std::string sql;
  if (lastMark_)
    sql = "DELETE FROM kvi.einheiten WHERE kennung = " + std::to_string(lastMark_) + "; ";
  sql += "INSERT INTO kvi.einheiten(kennung) VALUES (" + std::to_string(mark) + "); COMMIT";
  const CommitBreak fault = faults_.OnCommit();
  const bool idled = IdledBeyondBound();
  const bool vorher = fault == CommitBreak::Before || fault == CommitBreak::AwayBefore;
  if (vorher && Connected()) shutdown(PQsocket(conn_), SHUT_RDWR);
  PGresult* result = Connected() ? PQexec(conn_, sql.c_str()) : nullptr;
  int status = StatusOf(conn_, result);
  PQclear(result);
  answered_ = std::chrono::steady_clock::now();
  if (status == ISAM_SESSION_INVALID || status == ISAM_UNIT_IDLE) broken_ = true;
  if ((fault == CommitBreak::After || fault == CommitBreak::Away) && Connected()) {
    // The answer is lost on its way back.
    shutdown(PQsocket(conn_), SHUT_RDWR);
    PQclear(PQexec(conn_, "SELECT 1"));
    status = ISAM_SESSION_INVALID;
    broken_ = true;
  }
  transaction_ = Transaction::None;
  if (status == ISAM_OK) {
    lastMark_ = mark;
    return ISAM_OK;
  }
  if (status != ISAM_SESSION_INVALID || Connected()) {
    // The server answered: what failed was rolled back, or waits for its rollback.
    if (Connected() && PQtransactionStatus(conn_) != PQTRANS_IDLE) Simple("ROLLBACK");
    LetPending();
    return status;
  }
  status = Resolve(mark, fault != CommitBreak::Away && fault != CommitBreak::AwayBefore);
  // Not committed after a wait beyond the unit's bound: the server ended the unit for it.
  return status == ISAM_SESSION_INVALID && idled && !outcomeUnknown_ ? ISAM_UNIT_IDLE : status;
}

bool ServerStore::IdledBeyondBound() const {
  return transaction_ == Transaction::Write && unitIdleMs_ > 0 &&
         std::chrono::steady_clock::now() - answered_ >= std::chrono::milliseconds(unitIdleMs_);
}

int ServerStore::Resolve(int64_t mark, bool reachable) {
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(kReconnectWaits * int64_t{busyTimeoutMs_});
  for (;;) {
    if (reachable && Connect() == ISAM_OK) {
      PGresult* result = nullptr;
      const int status =
          Simple("SELECT 1 FROM kvi.einheiten WHERE kennung = " + std::to_string(mark), &result);
      const bool stands = status == ISAM_OK && PQntuples(result) > 0;
      PQclear(result);
      if (status == ISAM_OK) {
        if (!stands) return ISAM_SESSION_INVALID;
        lastMark_ = mark;
        return ISAM_OK;
      }
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      outcomeUnknown_ = true;
      return ISAM_SESSION_INVALID;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
}

int ServerStore::Rollback() {
  if (transaction_ == Transaction::None) return ISAM_OK;
  transaction_ = Transaction::None;
  // A broken connection took the transaction with it: the server rolled it back.
  if (!Connected()) return ISAM_OK;
  const int status = Simple("ROLLBACK");
  LetPending();
  return status == ISAM_SESSION_INVALID || status == ISAM_UNIT_IDLE ? ISAM_OK : status;
}

// ---------------------------------------------------------------------------------------------
// The holds of the office's files

namespace {

// The advisory lock of a file name below the office's root: its 64-bit FNV-1a hash, a key of the
// locks of one number (the office's write lock is of two numbers, so the two never meet). Two
// names of one hash hold each other out, which keeps a workstation waiting, never lets one in.
std::string FileLockKey(const std::string& name) {
  uint64_t hash = 14695981039346656037ULL;
  for (unsigned char c : name) hash = (hash ^ c) * 1099511628211ULL;
  return std::to_string(static_cast<int64_t>(hash));
}

}  // namespace

int ServerStore::Take(const std::string& name, bool exclusive) {
  if (const int status = faults_.OnHold()) return status;
  PGresult* result = nullptr;
  const int status = Simple(std::string("SELECT pg_catalog.pg_try_advisory_lock") +
                                (exclusive ? "" : "_shared") + "(" + FileLockKey(name) + ")",
                            &result);
  const bool taken =
      status == ISAM_OK && PQntuples(result) == 1 && PQgetvalue(result, 0, 0)[0] == 't';
  PQclear(result);
  if (status != ISAM_OK) return status;
  return taken ? 0 : kvi::kAnderswoGehalten;
}

void ServerStore::Let(const std::string& name, bool exclusive) {
  const std::string sql = std::string("SELECT pg_catalog.pg_advisory_unlock") +
                          (exclusive ? "" : "_shared") + "(" + FileLockKey(name) + ")";
  // A failed transaction refuses every statement until it ends: the hold goes after it.
  if (Connected() && PQtransactionStatus(conn_) == PQTRANS_INERROR) {
    pendingLets_.push_back(sql);
    return;
  }
  Simple(sql);
}

void ServerStore::LetPending() {
  std::vector<std::string> lets;
  lets.swap(pendingLets_);
  if (!Connected() || PQtransactionStatus(conn_) != PQTRANS_IDLE) return;
  for (const std::string& sql : lets) Simple(sql);
}

// ---------------------------------------------------------------------------------------------
// Folders

int ServerStore::AttachLimit() const {
  return 1 << 20;
}

int ServerStore::Lookup(const std::string& key, int* number) {
  *number = 0;
  const char* values[] = {key.data()};
  const int lengths[] = {static_cast<int>(key.size())};
  const int formats[] = {1};
  PGresult* result = nullptr;
  const int status =
      Run("SELECT nummer FROM kvi.ordner WHERE pfad = $1", 1, values, lengths, formats, &result);
  if (status == ISAM_OK && PQntuples(result) > 0)
    *number =
        static_cast<int>(BigEndian(reinterpret_cast<const unsigned char*>(PQgetvalue(result, 0, 0)),
                                   PQgetlength(result, 0, 0)));
  PQclear(result);
  return status;
}

int ServerStore::Register(const std::string& key, int* number) {
  *number = 0;
  if (!shapes_) return ISAM_ACCESS_DENIED;  // an earlier build's catalog: its owner opens first
  const char* values[] = {key.data()};
  const int lengths[] = {static_cast<int>(key.size())};
  const int formats[] = {1};
  PGresult* result = nullptr;
  int status = Run("SELECT kvi.ordner_machen($1::bytea)", 1, values, lengths, formats, &result);
  if (status == ISAM_OK && PQntuples(result) == 1 && !PQgetisnull(result, 0, 0))
    *number =
        static_cast<int>(BigEndian(reinterpret_cast<const unsigned char*>(PQgetvalue(result, 0, 0)),
                                   PQgetlength(result, 0, 0)));
  PQclear(result);
  if (status == ISAM_OK && *number <= 0) status = ISAM_IO_ERROR;
  return status;
}

int ServerStore::Find(const std::filesystem::path&, const std::string& key, bool create) {
  if (create) return ISAM_OK;
  int number = 0;
  const int status = Lookup(key, &number);
  if (status != ISAM_OK) return status;
  return number ? ISAM_OK : ISAM_FILE_NOT_FOUND;
}

int ServerStore::Attach(const std::filesystem::path&, const std::string& key, int, bool create,
                        std::string* schema, bool* made) {
  *made = false;
  int number = 0;
  int status = Lookup(key, &number);
  if (status != ISAM_OK) return status;
  if (!number) {
    if (!create) return ISAM_FILE_NOT_FOUND;
    if (transaction_ == Transaction::None) {
      // A folder made outside a transaction stays made, as a folder's file does.
      if ((status = BeginWrite(false)) != ISAM_OK) return status;
      status = Register(key, &number);
      if (status == ISAM_OK)
        status = Commit();
      else
        Rollback();
    } else {
      status = Register(key, &number);
      *made = status == ISAM_OK;
    }
    if (status != ISAM_OK) return status;
  }
  *schema = "s" + std::to_string(number);
  return ISAM_OK;
}

int ServerStore::Folders(const std::filesystem::path&, std::vector<std::string>* keys) {
  PGresult* result = nullptr;
  const int status =
      Run("SELECT pfad FROM kvi.ordner ORDER BY nummer", 0, nullptr, nullptr, nullptr, &result);
  if (status == ISAM_OK)
    for (int row = 0; row < PQntuples(result); ++row)
      keys->emplace_back(PQgetvalue(result, row, 0), PQgetlength(result, row, 0));
  PQclear(result);
  return status;
}

int ServerStore::TableNames(const std::string& schema, std::vector<std::string>* names) {
  const char* values[] = {schema.c_str()};
  PGresult* result = nullptr;
  const int status = Run("SELECT tablename FROM pg_catalog.pg_tables WHERE schemaname = $1", 1,
                         values, nullptr, nullptr, &result);
  if (status == ISAM_OK)
    for (int row = 0; row < PQntuples(result); ++row)
      names->emplace_back(PQgetvalue(result, row, 0), PQgetlength(result, row, 0));
  PQclear(result);
  return status;
}

// The office's write lock held by the session, outside transactions: the same lock that every
// write transaction takes (a workstation's own transactions take it again at once), waited for
// under lock_timeout. A connection made again has lost it (LockHeld).
int ServerStore::HoldWriteLock(bool hold) {
  if (transaction_ != Transaction::None) return ISAM_TRANSACTION_ERROR;
  if (!hold) {
    if (LockHeld()) Simple("SELECT pg_catalog.pg_advisory_unlock(4937289, 0)");
    held_ = false;
    return ISAM_OK;
  }
  if (LockHeld()) return ISAM_OK;
  const int status = Simple("SELECT pg_catalog.pg_advisory_lock(4937289, 0)");
  held_ = status == ISAM_OK;
  heldOn_ = connections_;
  return status;
}

bool ServerStore::LockHeld() const {
  return held_ && heldOn_ == connections_ && Connected();
}

int ServerStore::HasTable(const std::string& schema, const std::string& name, bool* has) {
  const char* values[] = {schema.c_str(), name.c_str()};
  PGresult* result = nullptr;
  const int status =
      Run("SELECT 1 FROM pg_catalog.pg_tables WHERE schemaname = $1 AND tablename = $2", 2, values,
          nullptr, nullptr, &result);
  if (status == ISAM_OK) *has = PQntuples(result) > 0;
  PQclear(result);
  return status;
}

// The catalog's functions move the stamp with every table they make or make anew, in the same
// transaction.
int ServerStore::CatalogStamp(const std::string&, int64_t* stamp) {
  *stamp = kNoStamp;
  if (!stamps_) return ISAM_OK;
  PGresult* result = nullptr;
  const int status = Run("SELECT n FROM kvi.stempel", 0, nullptr, nullptr, nullptr, &result);
  if (status == ISAM_OK && PQntuples(result) == 1 && !PQgetisnull(result, 0, 0))
    *stamp = BigEndian(reinterpret_cast<const unsigned char*>(PQgetvalue(result, 0, 0)),
                       PQgetlength(result, 0, 0));
  PQclear(result);
  return status;
}

int ServerStore::Columns(const std::string& schema, const std::string& table,
                         std::vector<std::string>* columns) {
  const char* values[] = {schema.c_str(), table.c_str()};
  PGresult* result = nullptr;
  const int status =
      Run("SELECT column_name FROM information_schema.columns WHERE table_schema = $1 AND "
          "table_name = $2",
          2, values, nullptr, nullptr, &result);
  if (status == ISAM_OK)
    for (int row = 0; row < PQntuples(result); ++row)
      columns->emplace_back(PQgetvalue(result, row, 0), PQgetlength(result, row, 0));
  PQclear(result);
  return status;
}

// ---------------------------------------------------------------------------------------------
// The words of the server's SQL

// The server walks an index with duplicates by the pair (key, id), which its index of both
// columns reaches in one search; a unique index needs the key alone.
std::string ServerStore::QuerySql(const std::string& table, int keyNumber, Query query,
                                  bool duplicates) const {
  const std::string k = "k" + std::to_string(keyNumber);
  const std::string pair = "(" + k + ", id)";
  std::string condition;
  switch (query) {
    case kGreaterOrEqual:
      condition = k + " >= ?1";
      break;
    case kGreater:
      condition = k + " > ?1";
      break;
    case kLessOrEqual:
      condition = k + " <= ?1";
      break;
    case kLess:
      condition = k + " < ?1";
      break;
    case kNext:
      condition = duplicates ? pair + " > (?1, ?2)" : k + " > ?1";
      break;
    case kPrevious:
      condition = duplicates ? pair + " < (?1, ?2)" : k + " < ?1";
      break;
    default:
      break;
  }
  std::string sql = "SELECT id, rec, " + k + " FROM " + table;
  if (!condition.empty()) sql += " WHERE " + condition;
  if (IsForward(query)) return sql + " ORDER BY " + k + (duplicates ? ", id" : "");
  return sql + " ORDER BY " + k + " DESC" + (duplicates ? ", id DESC" : "");
}

// A key that another row holds leaves the row as it is (no change, which the engine tells from a
// row gone): a failed statement would end the whole transaction on the server.
std::string ServerStore::KeysFreeSql(const std::string& table, const std::vector<KeyColumn>& keys,
                                     const std::string& id) const {
  std::string taken;
  int p = 3;
  for (const KeyColumn& key : keys) {
    const std::string parameter = "?" + std::to_string(p++);
    if (!key.unique) continue;
    if (!taken.empty()) taken += " OR ";
    taken += "o.k" + std::to_string(key.keyNumber) + " = " + parameter;
  }
  if (taken.empty()) return {};
  return " AND NOT EXISTS (SELECT 1 FROM " + table + " o WHERE o.id <> " + id + " AND (" + taken +
         "))";
}

}  // namespace isam
