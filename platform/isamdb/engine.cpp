#include "isamdb/engine.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "isamdb/field.h"

namespace isam {

namespace {

constexpr const char* kFileName = "KVI.DB";
constexpr int kMaxKey = 256;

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
constexpr const char* kCondition[kQueries] = {
    "K >= ?1", "K > ?1", "K <= ?1", "K < ?1", "", "", "(K, id) > (?1, ?2)", "(K, id) < (?1, ?2)",
};

std::string QuerySql(const std::string& table, int keyNumber, Query query) {
  std::string k = "k" + std::to_string(keyNumber);
  std::string sql = "SELECT id, rec, " + k + " FROM " + table;
  if (*kCondition[query]) {
    sql += " WHERE ";
    for (const char* c = kCondition[query]; *c; ++c) sql += *c == 'K' ? k : std::string(1, *c);
  }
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
  bool loaded = false;  // catalog read
  bool exists = false;
  bool stale = false;  // stored for another layout than the dictionary's
  int id = 0;
  std::string sqlName;              // schema.t<id>
  std::vector<IndexState> indexes;  // parallel to def->indexes
  Stmt insert, update, remove, maxAuto;
  Position shared;  // the position of plain record operations

  IndexState* Index(int keyNumber) {
    for (IndexState& index : indexes)
      if (index.def->keyNumber == keyNumber) return &index;
    return nullptr;
  }
};

struct Folder {
  std::filesystem::path dir;
  std::string schema;  // "main" for the office folder, else f<n>
  bool attached = false;
  bool catalogReady = false;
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
  if (engine_ && scan_ && scanEpoch_ == engine_->epoch_ && scan_->owner == this && scan_->open) {
    sqlite3_reset(scan_->s);
    scan_->open = false;
    scan_->owner = nullptr;
    auto& scans = engine_->openScans_;
    scans.erase(std::remove(scans.begin(), scans.end(), scan_), scans.end());
  }
  scan_ = nullptr;
  valid_ = false;
  open_ = false;
  keyNumber_ = -1;
}

// ---------------------------------------------------------------------------------------------
// Paths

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

std::string DirKey(const std::filesystem::path& dir) {
  std::string key = dir.lexically_normal().string();
  while (key.size() > 1 && key.back() == '/') key.pop_back();
  return key;
}

bool Inside(const std::filesystem::path& dir, const std::filesystem::path& root) {
  std::filesystem::path relative = dir.lexically_normal().lexically_relative(root);
  if (relative.empty()) return false;
  auto first = relative.begin();
  return first == relative.end() || *first != "..";
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Opening and closing

std::unique_ptr<Engine> Engine::Open(const EngineOptions& options, std::string* error) {
  std::unique_ptr<Engine> engine(new Engine());
  auto fail = [&](const std::string& what) {
    if (error) *error = what;
    return nullptr;
  };
  engine->options_ = options;
  std::error_code ec;
  engine->options_.root = std::filesystem::absolute(options.root, ec).lexically_normal();
  engine->options_.officeFolder = std::filesystem::absolute(options.officeFolder, ec);
  engine->options_.bookFolder = std::filesystem::absolute(options.bookFolder, ec);
  std::string dictionaryError;
  engine->dictionary_ = Dictionary::Load(options.dictionaryDir, &dictionaryError);
  if (!engine->dictionary_) return fail(dictionaryError);
  std::filesystem::create_directories(engine->options_.officeFolder, ec);
  std::filesystem::create_directories(engine->options_.bookFolder, ec);
  std::string file = (engine->options_.officeFolder / kFileName).string();
  if (sqlite3_open_v2(file.c_str(), &engine->db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK)
    return fail("Datenbank nicht zu öffnen: " + file);
  sqlite3_busy_timeout(engine->db_, 5000);
  sqlite3_extended_result_codes(engine->db_, 1);
  engine->attachLimit_ = sqlite3_limit(engine->db_, SQLITE_LIMIT_ATTACHED, -1);
  if (!engine->Exec("PRAGMA journal_mode=DELETE")) return fail("Datenbank nicht zu öffnen");

  int office = engine->FolderIndex(engine->options_.officeFolder);
  Folder& main = *engine->folders_[office];
  main.schema = "main";
  main.attached = true;
  int book = engine->FolderIndex(engine->options_.bookFolder);
  if (!engine->Attach(*engine->folders_[book], true))
    return fail("Buchhaltungsdatenbank nicht zu öffnen");

  for (const auto& table : engine->dictionary_->Tables()) {
    if (table->home == Home::None) continue;
    int folder = table->home == Home::Office ? office : book;
    TableState* state = engine->State(folder, *table);
    if (!state) return fail("Tabelle " + table->name + " nicht lesbar");
    if (!state->exists && engine->CreateTable(*engine->folders_[folder], *state) != ISAM_OK)
      return fail("Tabelle " + table->name + " nicht anzulegen");
  }
  return engine;
}

Engine::~Engine() {
  for (Position* position : positions_) position->engine_ = nullptr;
  positions_.clear();
  openScans_.clear();
  if (inTransaction_) Exec("ROLLBACK");
  for (auto& folder : folders_)
    for (auto& state : folder->tables)
      if (state) FinalizeTable(*state);
  if (db_) sqlite3_close(db_);
}

// ---------------------------------------------------------------------------------------------
// SQL helpers

bool Engine::Exec(const std::string& sql) {
  return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool Engine::Compile(Stmt& stmt, const std::string& sql) {
  if (stmt.s) return true;
  if (sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt.s, nullptr) ==
      SQLITE_OK)
    return true;
  sqlite3_finalize(stmt.s);
  stmt.s = nullptr;
  return false;
}

void Engine::Claim(Stmt& stmt) {
  if (stmt.open) {
    sqlite3_reset(stmt.s);
    stmt.open = false;
    openScans_.erase(std::remove(openScans_.begin(), openScans_.end(), &stmt), openScans_.end());
  }
  stmt.owner = nullptr;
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
  ++epoch_;
}

void Engine::ForgetAllStatements() {
  ResetScans();
  for (auto& folder : folders_) {
    folder->catalogReady = false;
    for (auto& state : folder->tables)
      if (state) {
        FinalizeTable(*state);
        state->loaded = false;
      }
  }
}

int Engine::WriteStatus(int rc) const {
  if ((rc & 0xFF) == SQLITE_CONSTRAINT) return ISAM_DUPLICATE_KEY;
  return ISAM_IO_ERROR;
}

int Engine::Atomically(const std::function<int()>& work) {
  ResetScans();
  std::string name = "kvi" + std::to_string(++savepoints_);
  if (!Exec("SAVEPOINT " + name)) {
    --savepoints_;
    return ISAM_IO_ERROR;
  }
  int status;
  try {
    status = work();
  } catch (...) {
    status = ISAM_IO_ERROR;
  }
  ResetScans();
  if (status == ISAM_OK) {
    if (!Exec("RELEASE " + name)) status = ISAM_IO_ERROR;
  }
  if (status != ISAM_OK) {
    Exec("ROLLBACK TO " + name);
    Exec("RELEASE " + name);
    ForgetAllStatements();  // the catalog may have been undone with the rest
  }
  --savepoints_;
  return status;
}

// ---------------------------------------------------------------------------------------------
// Folders and tables

std::string Engine::HomePath(const TableDef& table) const {
  if (table.home != Home::Bookkeeping) return "";
  std::string path = "\\";
  for (const auto& part : options_.bookFolder.lexically_normal().lexically_relative(options_.root))
    if (!part.empty() && part != ".") path += part.string() + "\\";
  return path;
}

int Engine::FolderIndex(const std::filesystem::path& dir) {
  std::string key = DirKey(dir);
  auto it = folderByDir_.find(key);
  if (it != folderByDir_.end()) return it->second;
  auto folder = std::make_unique<Folder>();
  folder->dir = key;
  int index = static_cast<int>(folders_.size());
  folder->schema = "f" + std::to_string(index);
  folder->tables.resize(dictionary_->Tables().size());
  folders_.push_back(std::move(folder));
  folderByDir_[key] = index;
  return index;
}

int Engine::FolderFor(const char* path, bool create) {
  int index;
  if (!path || !*path) {
    index = 0;
  } else {
    auto it = folderByPath_.find(path);
    if (it != folderByPath_.end()) {
      index = it->second;
    } else {
      std::filesystem::path dir =
          options_.mapPath ? options_.mapPath(path) : MapDataPath(path, options_.root);
      if (dir.empty()) return -1;
      std::error_code ec;
      dir = std::filesystem::absolute(dir, ec).lexically_normal();
      if (ec || !Inside(dir, options_.root)) return -1;
      index = FolderIndex(dir);
      folderByPath_[path] = index;
    }
  }
  Folder& folder = *folders_[index];
  folder.lastUse = ++useClock_;
  if (!folder.attached && !Attach(folder, create)) return -1;
  return index;
}

bool Engine::Attach(Folder& folder, bool create) {
  if (!folder.attached) {
    std::error_code ec;
    std::filesystem::path file = folder.dir / kFileName;
    if (!std::filesystem::exists(file, ec)) {
      if (!create) return false;
      std::filesystem::create_directories(folder.dir, ec);
      if (ec) return false;
    }
    if (attached_ >= attachLimit_ && !MakeRoom()) return false;
    sqlite3_stmt* stmt = nullptr;
    std::string sql = "ATTACH DATABASE ?1 AS " + folder.schema;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
      sqlite3_finalize(stmt);
      return false;
    }
    std::string name = file.string();
    sqlite3_bind_text(stmt, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return false;
    folder.attached = true;
    folder.catalogReady = false;
    ++attached_;
  }
  if (!folder.catalogReady) {
    const std::string& s = folder.schema;
    if (!Exec("CREATE TABLE IF NOT EXISTS " + s +
              ".kvi_table(name TEXT PRIMARY KEY, id INTEGER NOT NULL UNIQUE, "
              "reclen INTEGER NOT NULL, layout TEXT NOT NULL DEFAULT '')") ||
        !Exec("CREATE TABLE IF NOT EXISTS " + s +
              ".kvi_index(tid INTEGER NOT NULL, keyno INTEGER NOT NULL, "
              "PRIMARY KEY(tid, keyno))"))
      return false;
    folder.catalogReady = true;
  }
  return true;
}

// Detaches the folder used longest ago (never the office or bookkeeping folder), outside
// transactions only.
bool Engine::MakeRoom() {
  if (inTransaction_ || savepoints_ > 0) return false;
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
  if (Exec("DETACH DATABASE " + folder.schema)) {
    folder.attached = false;
    --attached_;
  }
}

TableState* Engine::State(int folderIndex, const TableDef& table) {
  Folder& folder = *folders_[folderIndex];
  if (!folder.attached || !folder.catalogReady) {
    if (!Attach(folder, false)) return nullptr;
  }
  auto& slot = folder.tables[table.ordinal];
  if (!slot) {
    slot = std::make_unique<TableState>();
    slot->def = &table;
    for (const IndexDef& index : table.indexes) {
      IndexState state;
      state.def = &index;
      slot->indexes.push_back(state);
    }
  }
  if (!slot->loaded && !LoadCatalog(folder, *slot)) return nullptr;
  if (slot->exists && slot->stale && Relayout(folder, *slot) != ISAM_OK) return nullptr;
  return slot.get();
}

bool Engine::LoadCatalog(Folder& folder, TableState& state) {
  state.exists = false;
  for (IndexState& index : state.indexes) index.created = false;
  sqlite3_stmt* stmt = nullptr;
  state.stale = false;
  std::string sql = "SELECT id, layout FROM " + folder.schema + ".kvi_table WHERE name = ?1";
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return false;
  }
  sqlite3_bind_text(stmt, 1, state.def->name.c_str(), -1, SQLITE_STATIC);
  if (sqlite3_step(stmt) == SQLITE_ROW) {
    state.exists = true;
    state.id = sqlite3_column_int(stmt, 0);
    state.sqlName = folder.schema + ".t" + std::to_string(state.id);
    const auto* layout = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
    state.stale = Layout(*state.def) != (layout ? layout : "");
  }
  sqlite3_finalize(stmt);
  if (state.exists) {
    sql = "SELECT keyno FROM " + folder.schema + ".kvi_index WHERE tid = ?1";
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
      sqlite3_finalize(stmt);
      return false;
    }
    sqlite3_bind_int(stmt, 1, state.id);
    while (sqlite3_step(stmt) == SQLITE_ROW)
      if (IndexState* index = state.Index(sqlite3_column_int(stmt, 0))) index->created = true;
    sqlite3_finalize(stmt);
  }
  state.loaded = true;
  return true;
}

int Engine::CreateTable(Folder& folder, TableState& state) {
  ResetScans();
  FinalizeTable(state);
  const TableDef& def = *state.def;
  const std::string& s = folder.schema;
  int status = Atomically([&]() -> int {
    if (state.exists) {
      if (!Exec("DROP TABLE " + state.sqlName) ||
          !Exec("DELETE FROM " + s + ".kvi_index WHERE tid = " + std::to_string(state.id)) ||
          !Exec("DELETE FROM " + s + ".kvi_table WHERE id = " + std::to_string(state.id)))
        return ISAM_IO_ERROR;
    }
    int id = 1;
    {
      sqlite3_stmt* stmt = nullptr;
      std::string sql = "SELECT coalesce(max(id), 0) + 1 FROM " + s + ".kvi_table";
      if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
          sqlite3_step(stmt) == SQLITE_ROW)
        id = sqlite3_column_int(stmt, 0);
      sqlite3_finalize(stmt);
    }
    std::string t = "t" + std::to_string(id);
    std::string sql = "CREATE TABLE " + s + "." + t +
                      "(id INTEGER PRIMARY KEY AUTOINCREMENT, rec BLOB NOT NULL, a INTEGER";
    for (const IndexDef& index : def.indexes)
      sql += ", k" + std::to_string(index.keyNumber) + " BLOB";
    sql += ")";
    if (!Exec(sql)) return ISAM_IO_ERROR;
    if (def.autoIncrement && !Exec("CREATE INDEX " + s + "." + t + "_a ON " + t + "(a)"))
      return ISAM_IO_ERROR;
    {
      sqlite3_stmt* stmt = nullptr;
      std::string sql =
          "INSERT INTO " + s + ".kvi_table(name, id, reclen, layout) VALUES (?1, ?2, ?3, ?4)";
      std::string layout = Layout(def);
      int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
      if (rc == SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, def.name.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_int(stmt, 2, id);
        sqlite3_bind_int(stmt, 3, def.recordLength);
        sqlite3_bind_text(stmt, 4, layout.c_str(), -1, SQLITE_STATIC);
        rc = sqlite3_step(stmt);
      }
      sqlite3_finalize(stmt);
      if (rc != SQLITE_DONE) return ISAM_IO_ERROR;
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
  IndexState* index = state.Index(def.keyNumber);
  if (!index) return ISAM_INVALID_KEY_NUMBER;
  if (index->created) return ISAM_OK;
  std::string k = "k" + std::to_string(def.keyNumber);
  std::string t = "t" + std::to_string(state.id);
  std::string sql = std::string("CREATE ") + (def.duplicates ? "" : "UNIQUE ") + "INDEX " +
                    folder.schema + "." + t + "_" + k + " ON " + t + "(" + k + ")";
  int status = Atomically([&]() -> int {
    int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return WriteStatus(rc);
    if (!Exec("INSERT INTO " + folder.schema + ".kvi_index(tid, keyno) VALUES (" +
              std::to_string(state.id) + ", " + std::to_string(def.keyNumber) + ")"))
      return ISAM_IO_ERROR;
    return ISAM_OK;
  });
  if (status == ISAM_OK) index->created = true;
  return status;
}

// Brings a stored table to the dictionary's present layout: key columns for new indexes, every
// record's keys computed anew (records of another length cut or filled with zero bytes), the
// indexes made again. Indexes made by create-index stay made.
int Engine::Relayout(Folder& folder, TableState& state) {
  ResetScans();
  FinalizeTable(state);
  const TableDef& def = *state.def;
  const std::string& s = folder.schema;
  std::string t = "t" + std::to_string(state.id);
  std::vector<bool> made;
  for (const IndexState& index : state.indexes) made.push_back(index.created);
  int status = Atomically([&]() -> int {
    for (const IndexDef& index : def.indexes)  // refused where the column is there already
      Exec("ALTER TABLE " + state.sqlName + " ADD COLUMN k" + std::to_string(index.keyNumber) +
           " BLOB");
    for (int n = 0; n <= 118; ++n)
      if (!Exec("DROP INDEX IF EXISTS " + s + "." + t + "_k" + std::to_string(n)))
        return ISAM_IO_ERROR;
    if (!Exec("DELETE FROM " + s + ".kvi_index WHERE tid = " + std::to_string(state.id)))
      return ISAM_IO_ERROR;
    std::vector<std::pair<int64_t, std::vector<unsigned char>>> rows;
    sqlite3_stmt* stmt = nullptr;
    std::string sql = "SELECT id, rec FROM " + state.sqlName;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
      sqlite3_finalize(stmt);
      return ISAM_IO_ERROR;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      const auto* rec = static_cast<const unsigned char*>(sqlite3_column_blob(stmt, 1));
      std::vector<unsigned char> record(rec, rec + sqlite3_column_bytes(stmt, 1));
      record.resize(def.recordLength, 0);
      rows.emplace_back(sqlite3_column_int64(stmt, 0), std::move(record));
    }
    sqlite3_finalize(stmt);
    for (const auto& [id, record] : rows)
      if (Rewrite(state, id, record.data()) != SQLITE_DONE) return ISAM_IO_ERROR;
    if (def.autoIncrement &&
        !Exec("CREATE INDEX IF NOT EXISTS " + s + "." + t + "_a ON " + t + "(a)"))
      return ISAM_IO_ERROR;
    std::string layout = Layout(def);
    sql = "UPDATE " + s + ".kvi_table SET reclen = ?1, layout = ?2 WHERE id = ?3";
    int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_bind_int(stmt, 1, def.recordLength);
      sqlite3_bind_text(stmt, 2, layout.c_str(), -1, SQLITE_STATIC);
      sqlite3_bind_int(stmt, 3, state.id);
      rc = sqlite3_step(stmt);
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return ISAM_IO_ERROR;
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
  try {
    switch (operation) {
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
    int folderIndex = FolderFor(path, operation == ISAM_CREATE);
    if (folderIndex < 0) return ISAM_FILE_NOT_FOUND;
    Folder& folder = *folders_[folderIndex];
    TableState* state = State(folderIndex, *def);
    if (!state) return ISAM_IO_ERROR;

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
      int status = CreateTable(folder, *state);
      if (status == ISAM_OK) pos.open_ = true;
      return status;
    }
    if (!state->exists) return operation == ISAM_CLOSE ? ISAM_FILE_NOT_OPEN : ISAM_FILE_NOT_FOUND;

    auto* bytes = static_cast<unsigned char*>(data);
    auto* keyBytes = static_cast<unsigned char*>(key);
    int status;
    switch (operation) {
      case ISAM_CLOSE: {
        bool wasOpen = pos.open_;
        pos.Forget();
        return wasOpen ? ISAM_OK : ISAM_FILE_NOT_OPEN;
      }
      case ISAM_CREATE_INDEX: {
        const IndexDef* index = def->Index(keyNumber);
        status = index ? CreateIndex(folder, *state, *index) : ISAM_INVALID_KEY_NUMBER;
        break;
      }
      case ISAM_INSERT:
        status = Insert(*state, pos, bytes, length, keyBytes, keyNumber);
        break;
      case ISAM_INSERT_EXTENDED:
        status = InsertExtended(*state, pos, bytes, length, keyNumber);
        break;
      case ISAM_UPDATE:
        status = Update(*state, pos, bytes, length, keyBytes);
        break;
      case ISAM_DELETE:
        status = Delete(*state, pos);
        break;
      default:
        status = Get(operation, *state, pos, bytes, length, keyBytes, keyNumber);
        break;
    }
    if (status == ISAM_OK) pos.open_ = true;
    return status;
  } catch (...) {
    return ISAM_IO_ERROR;
  }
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
  int64_t number = 0;
  if (def.autoIncrement) {
    number = GetInteger(record.data(), 0, 4, FieldType::AutoInc);
    if (number == 0) {
      if (!state.maxAuto.s &&
          !Compile(state.maxAuto, "SELECT coalesce(max(a), 0) FROM " + state.sqlName))
        return ISAM_IO_ERROR;
      sqlite3_stmt* max = state.maxAuto.s;
      int rc = sqlite3_step(max);
      number = rc == SQLITE_ROW ? sqlite3_column_int64(max, 0) + 1 : 0;
      sqlite3_reset(max);
      if (rc != SQLITE_ROW) return ISAM_IO_ERROR;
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
    if (!Compile(state.insert, sql)) return ISAM_IO_ERROR;
  }
  sqlite3_stmt* stmt = state.insert.s;
  sqlite3_bind_blob(stmt, 1, record.data(), def.recordLength, SQLITE_STATIC);
  if (def.autoIncrement)
    sqlite3_bind_int64(stmt, 2, number);
  else
    sqlite3_bind_null(stmt, 2);
  BindKeys(stmt, 3, state, record.data());
  int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  if (rc != SQLITE_DONE) return WriteStatus(rc);
  std::memcpy(data, record.data(), 4 * def.autoIncrement);
  pos.valid_ = true;
  pos.id_ = sqlite3_last_insert_rowid(db_);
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
  int rc = Rewrite(state, pos.id_, data);
  if (rc != SQLITE_DONE) return WriteStatus(rc);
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
    if (!Compile(state.update, sql)) return SQLITE_ERROR;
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
  if (!Compile(state.remove, "DELETE FROM " + state.sqlName + " WHERE id = ?1"))
    return ISAM_IO_ERROR;
  sqlite3_stmt* stmt = state.remove.s;
  sqlite3_bind_int64(stmt, 1, pos.id_);
  int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  if (rc != SQLITE_DONE) return WriteStatus(rc);
  // The position keeps the deleted record's place: get next goes on after it.
  return sqlite3_changes(db_) == 0 ? ISAM_INVALID_POSITIONING : ISAM_OK;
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
    if (!stmt->s && !Compile(*stmt, QuerySql(state.sqlName, keyNumber, query)))
      return ISAM_IO_ERROR;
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

  int rc = sqlite3_step(stmt->s);
  if (rc != SQLITE_ROW) {
    sqlite3_reset(stmt->s);
    if (stmt->open) {
      stmt->open = false;
      openScans_.erase(std::remove(openScans_.begin(), openScans_.end(), stmt), openScans_.end());
    }
    stmt->owner = nullptr;
    if (rc != SQLITE_DONE) return ISAM_IO_ERROR;
    return operation == ISAM_GET_EQUAL ? ISAM_KEY_NOT_FOUND : ISAM_END_OF_FILE;
  }
  if (operation == ISAM_GET_EQUAL) {
    const void* found = sqlite3_column_blob(stmt->s, 2);
    if (sqlite3_column_bytes(stmt->s, 2) != idx.keyLength ||
        std::memcmp(found, wanted, idx.keyLength) != 0) {
      sqlite3_reset(stmt->s);
      stmt->owner = nullptr;
      return ISAM_KEY_NOT_FOUND;
    }
  }
  // Keep the statement open as the position's scan.
  if (!stmt->open) {
    stmt->open = true;
    openScans_.push_back(stmt);
  }
  stmt->owner = &pos;
  pos.scan_ = stmt;
  pos.scanEpoch_ = epoch_;
  pos.scanDirection_ = direction;
  pos.scanKey_ = keyNumber;

  int stored = sqlite3_column_bytes(stmt->s, 1);
  const auto* rec = static_cast<const unsigned char*>(sqlite3_column_blob(stmt->s, 1));
  int n = std::min(stored, def.recordLength);
  if (n > 0) std::memcpy(data, rec, n);
  if (n < def.recordLength) std::memset(data + n, 0, def.recordLength - n);
  *length = def.recordLength;
  pos.valid_ = true;
  pos.id_ = sqlite3_column_int64(stmt->s, 0);
  pos.record_.assign(data, data + def.recordLength);
  pos.keyNumber_ = keyNumber;
  if (key) ExtractKey(idx, data, key);
  return ISAM_OK;
}

// ---------------------------------------------------------------------------------------------
// Transactions

int Engine::StartTransaction() {
  if (inTransaction_ || savepoints_ > 0) return ISAM_TRANSACTION_ERROR;
  ResetScans();
  if (!Exec("BEGIN")) return ISAM_IO_ERROR;
  inTransaction_ = true;
  return ISAM_OK;
}

int Engine::EndTransaction() {
  if (!inTransaction_) return ISAM_END_ABORT_TRANSACTION_ERROR;
  ResetScans();
  inTransaction_ = false;
  if (Exec("COMMIT")) return ISAM_OK;
  Exec("ROLLBACK");
  ForgetAllStatements();
  return ISAM_IO_ERROR;
}

int Engine::AbortTransaction() {
  if (!inTransaction_) return ISAM_END_ABORT_TRANSACTION_ERROR;
  ResetScans();
  inTransaction_ = false;
  Exec("ROLLBACK");
  ForgetAllStatements();
  return ISAM_OK;
}

// ---------------------------------------------------------------------------------------------
// Whole tables

int Engine::Scan(const char* path, const char* table,
                 const std::function<void(const unsigned char*, int)>& visit) {
  try {
    const TableDef* def = table ? dictionary_->Table(table) : nullptr;
    if (!def) return ISAM_UNKNOWN_NAME;
    int folderIndex = FolderFor(path, false);
    if (folderIndex < 0) return ISAM_FILE_NOT_FOUND;
    TableState* state = State(folderIndex, *def);
    if (!state) return ISAM_IO_ERROR;
    if (!state->exists) return ISAM_FILE_NOT_FOUND;
    std::string order = " ORDER BY id";
    for (const IndexState& index : state->indexes)
      if (index.created) {
        order = " ORDER BY k" + std::to_string(index.def->keyNumber) + ", id";
        break;
      }
    ResetScans();
    sqlite3_stmt* stmt = nullptr;
    std::string sql = "SELECT rec FROM " + state->sqlName + order;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
      sqlite3_finalize(stmt);
      return ISAM_IO_ERROR;
    }
    std::vector<unsigned char> record(def->recordLength);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      int n = std::min(sqlite3_column_bytes(stmt, 0), def->recordLength);
      std::fill(record.begin(), record.end(), 0);
      if (n > 0) std::memcpy(record.data(), sqlite3_column_blob(stmt, 0), n);
      visit(record.data(), def->recordLength);
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? ISAM_OK : ISAM_IO_ERROR;
  } catch (...) {
    return ISAM_IO_ERROR;
  }
}

}  // namespace isam
