#include "isamdb/engine.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstring>
#include <random>

#include "calljournal/stop_points.h"
#include "isamdb/field.h"
#include "isamdb/server_store.h"
#include "isamdb/sqlite_store.h"

namespace isam {

namespace {

constexpr int kMaxKey = 256;

// The writes of every connection of the process (Engine::WritesInProcess), whichever store
// they went to.
std::atomic<int64_t> writesInProcess{0};
// The longest wait of the process for the office's write lock (Engine::LongestWriteWaitUs).
std::atomic<int64_t> longestWriteWait{0};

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

// The status of a folder that could not be made or opened: missing, or not to be written.
int FolderStatus(const std::error_code& ec) {
  return ec == std::errc::permission_denied || ec == std::errc::read_only_file_system ||
                 ec == std::errc::operation_not_permitted
             ? ISAM_ACCESS_DENIED
             : ISAM_DIRECTORY_ERROR;
}

// Why a store that carries the mark of a move is not opened, and what the administrator does. A
// move to a server leaves the files, a move to the files leaves the server.
std::string MovedAwayText(const MoveMark& mark) {
  const std::string when = mark.when.empty() ? "" : " am " + mark.when;
  if (mark.to == MoveMark::kToServer)
    return "Die Kanzlei ist" + when +
           " mit kvimove auf einen Datenbankserver umgezogen; ihre Datenbankdateien hier gelten "
           "nicht mehr als ihre Datenbank und werden nicht geöffnet. Die Kanzlei findet ihren "
           "Server über den Eintrag Server= im Abschnitt [SYSTEM_DB] ihrer \\sys\\sys.ini; "
           "fehlt er dort, trägt ihn Ihr Systembetreuer wieder ein";
  return "Die Kanzlei ist" + when +
         " mit kvimove in ihre Dateien umgezogen; ihre Datenbank auf diesem Datenbankserver gilt "
         "nicht mehr als ihre Datenbank und wird nicht geöffnet. Steht der Eintrag Server= noch im "
         "Abschnitt [SYSTEM_DB] ihrer \\sys\\sys.ini, entfernt ihn Ihr Systembetreuer";
}

// A step's answer when it read no row where one was due: its failure, or a read error.
int NoRow(int step) {
  return step == ISAM_OK || step == kRow || step == kMore ? ISAM_IO_ERROR : step;
}

}  // namespace

struct Stmt {
  std::unique_ptr<Statement> s;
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
  int folder = 0;       // the index of its folder
  bool loaded = false;  // catalog read
  bool exists = false;
  uint64_t absentIn = 0;  // the transaction that found it missing (Engine::AbsenceScope)
  int64_t absentAt = Store::kNoStamp;  // the folder's catalog stamp read before it was looked for
  bool stale = false;                  // stored for another layout than the dictionary's
  int id = 0;
  std::string sqlName;              // schema.t<id>
  std::vector<IndexState> indexes;  // parallel to def->indexes
  Stmt insert, update, remove, maxAuto, row;
  Position shared;  // the position of plain record operations

  IndexState* Index(int keyNumber) {
    for (IndexState& index : indexes)
      if (index.def->keyNumber == keyNumber) return &index;
    return nullptr;
  }
  // The key columns, for the statements of the store.
  std::vector<KeyColumn> Keys() const {
    std::vector<KeyColumn> keys;
    for (const IndexState& index : indexes)
      keys.push_back({index.def->keyNumber, !index.def->duplicates && index.created});
    return keys;
  }
};

struct Folder {
  std::filesystem::path dir;  // links resolved
  int ordinal = 0;            // the engine's number of the folder
  std::string schema;         // the folder's schema in the store's SQL
  Place place = Place::Other;
  bool attached = false;
  bool made = false;             // its storage was made by the running transaction
  bool catalogKnown = false;     // whether the folder has a catalog is known
  bool catalog = false;          // the folder has its catalog (kvi_table, kvi_index)
  uint64_t catalogAbsentIn = 0;  // the transaction that found it without (Engine::AbsenceScope)
  int64_t catalogAbsentAt = Store::kNoStamp;  // the catalog stamp read before that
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
  if (engine_ && scan_ && scanEpoch_ == engine_->epoch_ && scan_->owner == this && scan_->open)
    engine_->Release(*scan_);
  scan_ = nullptr;
  valid_ = false;
  open_ = false;
  keyNumber_ = -1;
}

// ---------------------------------------------------------------------------------------------
// Paths

bool IsEngineFile(std::string_view fileName) {
  std::string name(fileName);
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::string database = kDatabaseFile;
  // Beside the database the engine writes its journals under the database's name and a suffix
  // of its own ("-journal", "-wal", "-shm", and the super-journal "-mj..." of a commit over
  // several folders, which the next open needs to finish that commit): every such name counts.
  return name == kWaitFile || name == database || name.starts_with(database + "-");
}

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

// A folder as it really is: absolute, with every symbolic link of the part that exists
// followed; empty when that fails.
std::filesystem::path Resolved(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(dir, ec);
  if (ec) return {};
  std::filesystem::path real = std::filesystem::weakly_canonical(absolute, ec);
  if (ec) return {};
  std::string text = real.string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

bool Inside(const std::filesystem::path& dir, const std::filesystem::path& root) {
  std::filesystem::path relative = dir.lexically_relative(root);
  if (relative.empty()) return false;
  auto first = relative.begin();
  return first == relative.end() || *first != "..";
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Opening and closing

std::unique_ptr<Engine> Engine::Open(const EngineOptions& options, std::string* error) {
  std::unique_ptr<Engine> engine(new Engine());
  auto fail = [&](const std::string& what, int status = ISAM_OK) {
    if (error) {
      *error = what;
      if (*StatusCause(status)) *error += ". " + std::string(StatusCause(status));
    }
    return nullptr;
  };
  EngineOptions& o = engine->options_;
  o = options;
  std::error_code ec;
  std::filesystem::create_directories(options.officeFolder, ec);
  if (ec)
    return fail("Ordner der Bürodatenbank nicht anzulegen: " + options.officeFolder.string(),
                FolderStatus(ec));
  std::filesystem::create_directories(options.bookFolder, ec);
  if (ec)
    return fail("Ordner der Buchhaltungsdatenbank nicht anzulegen: " + options.bookFolder.string(),
                FolderStatus(ec));
  o.root = Resolved(options.root);
  o.officeFolder = Resolved(options.officeFolder);
  o.bookFolder = Resolved(options.bookFolder);
  if (o.root.empty() || o.officeFolder.empty() || o.bookFolder.empty())
    return fail("Ordner der Datenbank nicht erreichbar", ISAM_DIRECTORY_ERROR);
  engine->fileMarks_ = std::make_unique<FileMarkStore>(*engine);
  std::string dictionaryError;
  engine->dictionary_ = Dictionary::Shared(options.dictionaryDir, &dictionaryError);
  if (!engine->dictionary_) return fail(dictionaryError);

  std::string storeError;
  ServerStore* serverStore = nullptr;
  if (options.server.empty()) {
    engine->store_ = SqliteStore::Open(o.officeFolder, options.busyTimeoutMs,
                                       options.diskFaults ? &engine->faults_ : nullptr, &storeError,
                                       options.openMoved);
  } else if (options.diskFaults) {
    return fail("Plattenfehler zum Prüfen gibt es nur bei den Dateien der Bürodatenbank");
  } else {
    std::unique_ptr<ServerStore> server =
        ServerStore::Open(options.server, options.busyTimeoutMs, engine->faults_, &storeError);
    // The office's files are held on its server too, as long as the store lives.
    if (server) kvi::HoldsOnServer(o.root, server.get());
    serverStore = server.get();
    engine->store_ = std::move(server);
  }
  if (!engine->store_) return fail(storeError);
  // A store that the office left is not opened: its mark says where the office went.
  if (!options.openMoved) {
    MoveMark mark;
    if (int status = engine->store_->ReadMoveMark(&mark); status != ISAM_OK)
      return fail("Bürodatenbank nicht zu öffnen", status);
    if (!mark.to.empty()) return fail(MovedAwayText(mark));
  }

  int office = engine->FolderIndex(o.officeFolder);
  int status = engine->Attach(*engine->folders_[office], true);
  if (status != ISAM_OK)
    return fail("Bürodatenbank nicht zu öffnen: " + o.officeFolder.string(), status);
  // On the server the register of the file journals is rows of the office's schema.
  if (serverStore)
    engine->journalRows_ = &serverStore->JournalRegister(engine->folders_[office]->schema);
  int book = engine->FolderIndex(o.bookFolder);
  status = engine->Attach(*engine->folders_[book], true);
  // The bookkeeping's file of a store that a move left, where the office's file was moved aside.
  if (status == ISAM_OFFICE_MOVED) return fail(MovedAwayText({MoveMark::kToServer, ""}));
  if (status != ISAM_OK)
    return fail("Buchhaltungsdatenbank nicht zu öffnen: " + o.bookFolder.string(), status);
  return engine;
}

Engine::~Engine() {
  for (Position* position : positions_) position->engine_ = nullptr;
  positions_.clear();
  openScans_.clear();
  const bool host = inTransaction_;
  if (store_ && (Running() || snapshot_)) store_->Rollback();
  inTransaction_ = unitTx_ = snapshot_ = false;
  savepoints_ = 0;
  if (host) RunAfterHost(false);
  for (auto& folder : folders_)
    for (auto& state : folder->tables)
      if (state) FinalizeTable(*state);
  store_.reset();
}

// ---------------------------------------------------------------------------------------------
// SQL helpers

int Engine::Exec(const std::string& sql) {
  if (failed_) return failed_;
  const int status = store_->Exec(sql);
  return status == ISAM_OK ? ISAM_OK : Failure(status);
}

int Engine::Failure(int status) {
  if (status == ISAM_OK) status = ISAM_IO_ERROR;
  if ((Running() || snapshot_) && !failed_ && store_->TransactionLost()) failed_ = status;
  return status;
}

int Engine::Compile(Stmt& stmt, Use use, const std::string& sql) {
  if (stmt.s) return ISAM_OK;
  int status = ISAM_OK;
  stmt.s = store_->Prepare(sql, use, &status);
  return stmt.s ? ISAM_OK : status;
}

void Engine::Release(Stmt& stmt) {
  if (stmt.s) stmt.s->Reset();
  if (stmt.open) {
    stmt.open = false;
    openScans_.erase(std::remove(openScans_.begin(), openScans_.end(), &stmt), openScans_.end());
  }
  stmt.owner = nullptr;
}

void Engine::Claim(Stmt& stmt) {
  Release(stmt);
}

void Engine::ResetScans() {
  for (Stmt* stmt : openScans_) {
    stmt->s->Reset();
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
    stmt = Stmt{};
  };
  for (IndexState& index : state.indexes)
    for (Stmt& stmt : index.query) finalize(stmt);
  finalize(state.insert);
  finalize(state.update);
  finalize(state.remove);
  finalize(state.maxAuto);
  finalize(state.row);
  ++epoch_;
}

void Engine::ForgetAllStatements() {
  ResetScans();
  for (auto& folder : folders_) {
    folder->catalogKnown = false;
    for (auto& state : folder->tables)
      if (state) {
        FinalizeTable(*state);
        state->loaded = false;
      }
    // Storage that the rolled-back transaction made is gone with it.
    if (folder->made) {
      folder->made = false;
      folder->attached = false;
      if (folder.get() != folders_.front().get()) --attached_;
    }
  }
  madeFolders_ = 0;
}

void Engine::KeepMadeFolders() {
  if (!madeFolders_) return;
  for (auto& folder : folders_) folder->made = false;
  madeFolders_ = 0;
}

int Engine::Atomically(const std::function<int()>& work) {
  if (failed_) return failed_;
  // Inside a guarded call the writes belong to the call's unit.
  if (int status = BeginUnit(); status != ISAM_OK) return status;
  ResetScans();
  // Outside a transaction the unit is a write transaction of its own, which takes the write lock
  // at once; inside one it is a savepoint.
  bool own = !Running();
  std::string name = "kvi" + std::to_string(savepoints_ + 1);
  if (own) {
    if (int status = TakeWriteLock(false); status != ISAM_OK) return status;
  } else if (int status = store_->Exec("SAVEPOINT " + name); status != ISAM_OK) {
    return Failure(status);
  }
  ++savepoints_;
  int status;
  try {
    status = work();
  } catch (...) {
    status = ISAM_IO_ERROR;
  }
  ResetScans();
  if (status == ISAM_OK && failed_) status = failed_;
  if (status == ISAM_OK) {
    const int ended = own ? store_->Commit() : store_->Exec("RELEASE " + name);
    if (ended != ISAM_OK) status = Failure(ended);
  }
  store_->StopWaiting();
  if (status != ISAM_OK) {
    if (own) {
      store_->Rollback();
    } else if (!failed_) {
      store_->Exec("ROLLBACK TO " + name);
      store_->Exec("RELEASE " + name);
    }
    // A table made in the unit is undone with it: what the engine knows of the catalog goes.
    if (schemaChanged_) ForgetAllStatements();
  }
  --savepoints_;
  if (own) {
    if (status == ISAM_OK) KeepMadeFolders();
    failed_ = 0;
    schemaChanged_ = false;
    store_->EndWrite();
  }
  return status;
}

// ---------------------------------------------------------------------------------------------
// Folders and tables

std::string Engine::HomePath(const TableDef& table) const {
  if (table.home == Home::User) return options_.userPath ? options_.userPath() : "";
  if (table.home != Home::Bookkeeping) return "";
  std::string path = "\\";
  for (const auto& part : options_.bookFolder.lexically_relative(options_.root))
    if (!part.empty() && part != ".") path += part.string() + "\\";
  return path;
}

int Engine::FolderIndex(const std::filesystem::path& dir) {
  std::string key = dir.string();
  auto it = folderByDir_.find(key);
  if (it != folderByDir_.end()) return it->second;
  auto folder = std::make_unique<Folder>();
  folder->dir = dir;
  if (dir == options_.officeFolder)
    folder->place = Place::Office;
  else if (dir == options_.bookFolder)
    folder->place = Place::Bookkeeping;
  else if (dir.parent_path() == options_.bookFolder)
    folder->place = Place::Month;
  int index = static_cast<int>(folders_.size());
  folder->ordinal = index;
  folder->tables.resize(dictionary_->Tables().size());
  folders_.push_back(std::move(folder));
  folderByDir_[key] = index;
  return index;
}

int Engine::FolderOf(const char* path) {
  if (!path || !*path) return 0;
  auto it = folderByPath_.find(path);
  if (it != folderByPath_.end()) return it->second;
  std::filesystem::path dir =
      options_.mapPath ? options_.mapPath(path) : MapDataPath(path, options_.root);
  if (dir.empty()) return -1;
  dir = Resolved(dir);
  if (dir.empty() || !Inside(dir, options_.root)) return -1;
  int index = FolderIndex(dir);
  folderByPath_[path] = index;
  return index;
}

Place Engine::PlaceOf(const char* path) {
  int index = FolderOf(path);
  return index < 0 ? Place::Refused : folders_[index]->place;
}

int Engine::MakeFolder(const char* path) {
  int index = FolderOf(path);
  if (index < 0) return ISAM_FILE_NOT_FOUND;
  const std::filesystem::path& dir = folders_[index]->dir;
  // A link put in since the path was first resolved must not lead outside either.
  if (Resolved(dir) != dir) return ISAM_ACCESS_DENIED;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return ec ? FolderStatus(ec) : ISAM_OK;
}

bool Engine::Implicit(const Folder& folder, const TableDef& table) const {
  switch (table.home) {
    case Home::Office:
      return folder.place == Place::Office;
    case Home::Bookkeeping:
      return folder.place == Place::Bookkeeping || folder.place == Place::Month;
    case Home::User:
      return folder.place == Place::Other || (!options_.userPath && folder.place == Place::Office);
    case Home::None:
      return false;
  }
  return false;
}

std::string Engine::FolderKey(const Folder& folder) const {
  const std::filesystem::path relative = folder.dir.lexically_relative(options_.root);
  if (relative.empty() || *relative.begin() == "..") return folder.dir.generic_string();
  return relative.generic_string();
}

// Attaches the folder's storage; with `create` the folder and its storage are made when missing.
// 12 when the storage is missing and not to be made.
int Engine::Attach(Folder& folder, bool create) {
  if (folder.attached) return ISAM_OK;
  // The folder was resolved inside the root; a link put in since then must not lead outside.
  if (Resolved(folder.dir) != folder.dir) return ISAM_ACCESS_DENIED;
  const std::string key = FolderKey(folder);
  if (int status = store_->Find(folder.dir, key, create); status != ISAM_OK)
    return status == ISAM_FILE_NOT_FOUND ? status : Failure(status);
  if (create) {
    std::error_code ec;
    std::filesystem::create_directories(folder.dir, ec);
    if (ec) return FolderStatus(ec);
  }
  const bool office = &folder == folders_.front().get();
  if (!office && attached_ >= store_->AttachLimit() && !MakeRoom()) {
    // A guarded call whose unit needs more folders than can be attached at once is refused.
    if (unitArmed_) unitFault_ = ISAM_FILE_TABLE_FULL;
    return ISAM_FILE_TABLE_FULL;
  }
  bool made = false;
  int status = store_->Attach(folder.dir, key, folder.ordinal, create, &folder.schema, &made);
  if (status != ISAM_OK) return Failure(status);
  folder.attached = true;
  folder.catalogKnown = false;
  if (made) {
    folder.made = true;
    ++madeFolders_;
    schemaChanged_ = true;
  }
  if (!office) ++attached_;
  return ISAM_OK;
}

// Detaches the folder used longest ago (never the office or bookkeeping folder), outside
// transactions only.
bool Engine::MakeRoom() {
  if (Running()) return false;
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
  if (store_->Detach(folder.schema) == ISAM_OK) {
    folder.attached = false;
    --attached_;
  }
}

int Engine::State(int folderIndex, const TableDef& table, TableState** out) {
  Folder& folder = *folders_[folderIndex];
  auto& slot = folder.tables[table.ordinal];
  if (!slot) {
    slot = std::make_unique<TableState>();
    slot->def = &table;
    slot->folder = folderIndex;
    for (const IndexDef& index : table.indexes) {
      IndexState state;
      state.def = &index;
      slot->indexes.push_back(std::move(state));
    }
  }
  // A table found missing is looked for again once another workstation may have made it: the
  // folder's catalog stamp moved since, or it was found missing under a stamp that the store
  // does not keep.
  if (!slot->loaded || (!slot->exists && !StillAbsent(slot->absentIn))) {
    int64_t stamp = Store::kNoStamp;
    if (slot->loaded && slot->absentAt != Store::kNoStamp)
      if (int status = store_->CatalogStamp(folder.schema, &stamp); status != ISAM_OK)
        return Failure(status);
    if (stamp != Store::kNoStamp && stamp == slot->absentAt) {
      slot->absentIn = AbsenceScope();
    } else if (int status = LoadCatalog(folder, *slot, stamp); status != ISAM_OK) {
      return status;
    }
  }
  if (slot->exists && slot->stale) {
    int status = Relayout(folder, *slot);
    if (status != ISAM_OK) return status;
  }
  *out = slot.get();
  return ISAM_OK;
}

int Engine::LoadCatalog(Folder& folder, TableState& state, int64_t stamp) {
  state.exists = false;
  state.stale = false;
  for (IndexState& index : state.indexes) index.created = false;
  state.absentIn = AbsenceScope();
  // The stamp before the search: a table made after it moves it.
  if (stamp == Store::kNoStamp)
    if (int status = store_->CatalogStamp(folder.schema, &stamp); status != ISAM_OK)
      return Failure(status);
  state.absentAt = stamp;
  // A folder gets its catalog with its first table; until then it has no tables.
  if (!folder.catalogKnown || (!folder.catalog && !StillAbsent(folder.catalogAbsentIn) &&
                               (stamp == Store::kNoStamp || stamp != folder.catalogAbsentAt))) {
    bool has = false;
    if (int status = store_->HasTable(folder.schema, "kvi_table", &has); status != ISAM_OK)
      return Failure(status);
    folder.catalog = has;
    folder.catalogKnown = true;
    folder.catalogAbsentIn = AbsenceScope();
    folder.catalogAbsentAt = stamp;
  }
  if (!folder.catalog) {
    state.loaded = true;
    return ISAM_OK;
  }
  int status = ISAM_OK;
  std::unique_ptr<Statement> stmt = store_->Prepare(
      "SELECT id, layout FROM " + folder.schema + ".kvi_table WHERE name = ?1", Use::Read, &status);
  if (!stmt) return Failure(status);
  stmt->BindText(1, state.def->name);
  int step = stmt->Step();
  if (step == kRow) {
    state.exists = true;
    state.id = static_cast<int>(stmt->Integer(0));
    state.sqlName = folder.schema + ".t" + std::to_string(state.id);
    state.stale = Layout(*state.def) != stmt->Text(1);
  } else if (step != ISAM_OK) {
    return Failure(step);
  }
  if (state.exists) {
    stmt = store_->Prepare("SELECT keyno FROM " + folder.schema + ".kvi_index WHERE tid = ?1",
                           Use::Read, &status);
    if (!stmt) return Failure(status);
    stmt->Bind(1, int64_t{state.id});
    while ((step = stmt->Step()) == kRow)
      if (IndexState* index = state.Index(static_cast<int>(stmt->Integer(0))))
        index->created = true;
    if (step != ISAM_OK) return Failure(step);
  }
  state.loaded = true;
  return ISAM_OK;
}

// The shape of a table as the store makes it: every index of the dictionary has its key column;
// the indexes made with it are those of the dictionary but the later ones, and the later ones
// that `made` says were made before (an index made by create-index stays made).
TableShape Engine::ShapeOf(const Folder& folder, const TableState& state,
                           const std::vector<bool>& made) const {
  const TableDef& def = *state.def;
  TableShape shape;
  shape.schema = folder.schema;
  shape.name = def.name;
  shape.recordLength = def.recordLength;
  shape.layout = Layout(def);
  shape.autoNumber = def.autoIncrement;
  for (std::size_t i = 0; i < def.indexes.size(); ++i) {
    const IndexDef& index = def.indexes[i];
    shape.keys.push_back({index.keyNumber, !index.duplicates});
    if (!index.later || (i < made.size() && made[i]))
      shape.now.push_back({index.keyNumber, !index.duplicates});
  }
  return shape;
}

int Engine::CreateTable(Folder& folder, TableState& state) {
  schemaChanged_ = true;
  ResetScans();
  FinalizeTable(state);
  int status = Atomically([&]() -> int {
    if (state.exists && watching_) {
      std::vector<int64_t> ids;
      {
        int st = ISAM_OK;
        std::unique_ptr<Statement> stmt =
            store_->Prepare("SELECT id FROM " + state.sqlName + " ORDER BY id", Use::Read, &st);
        if (stmt)
          while (stmt->Step() == kRow) ids.push_back(stmt->Integer(0));
      }
      for (int64_t row : ids) Touch(state, row, true);
      FinalizeTable(state);  // its reading statement, before the table goes
    }
    // A table made anew gets a number that its old one never had, so that the old one's rows are
    // never taken for its own (WatchWrites).
    int id = 0;
    if (failed_) return failed_;
    if (int st = store_->MakeTable(ShapeOf(folder, state, {}), &id); st != ISAM_OK)
      return Failure(st);
    folder.catalog = true;
    folder.catalogKnown = true;
    state.exists = true;
    state.stale = false;
    state.id = id;
    state.sqlName = folder.schema + ".t" + std::to_string(id);
    for (IndexState& index : state.indexes) index.created = !index.def->later;
    // The update of the table's rows knows the unique keys it must not take twice.
    state.update = Stmt{};
    return ISAM_OK;
  });
  if (status != ISAM_OK) state.loaded = false;
  return status;
}

int Engine::CreateIndex(Folder& folder, TableState& state, const IndexDef& def) {
  schemaChanged_ = true;
  IndexState* index = state.Index(def.keyNumber);
  if (!index) return ISAM_INVALID_KEY_NUMBER;
  if (index->created) return ISAM_OK;
  int status = Atomically([&]() -> int {
    if (failed_) return failed_;
    const int st = store_->MakeIndex(folder.schema, state.id, {def.keyNumber, !def.duplicates});
    return st == ISAM_OK ? ISAM_OK : Failure(st);
  });
  if (status == ISAM_OK) {
    index->created = true;
    // The update of the table's rows knows the unique keys it must not take twice.
    state.update = Stmt{};
  }
  return status;
}

// Brings a stored table to the dictionary's present layout: key columns for new indexes, every
// record's keys computed anew (records of another length cut or filled with zero bytes), the
// indexes made again. Indexes made by create-index stay made.
int Engine::Relayout(Folder& folder, TableState& state) {
  schemaChanged_ = true;
  ResetScans();
  FinalizeTable(state);
  const TableDef& def = *state.def;
  std::vector<bool> made;
  for (const IndexState& index : state.indexes) made.push_back(index.created);
  int status = Atomically([&]() -> int {
    if (failed_) return failed_;
    int id = 0;
    int st = store_->RemakeTable(ShapeOf(folder, state, made), state.id, &id);
    if (st != ISAM_OK) return Failure(st);
    state.id = id;
    state.sqlName = folder.schema + ".t" + std::to_string(id);
    for (IndexState& index : state.indexes) index.created = false;
    FinalizeTable(state);
    std::vector<std::pair<int64_t, std::vector<unsigned char>>> rows;
    {
      std::unique_ptr<Statement> stmt =
          store_->Prepare("SELECT id, rec FROM " + state.sqlName, Use::Read, &st);
      if (!stmt) return Failure(st);
      int step;
      while ((step = stmt->Step()) == kRow) {
        int size = 0;
        const unsigned char* rec = stmt->Bytes(1, &size);
        std::vector<unsigned char> record(rec, rec + size);
        record.resize(def.recordLength, 0);
        rows.emplace_back(stmt->Integer(0), std::move(record));
      }
      if (step != ISAM_OK) return Failure(step);
    }
    for (const auto& [id, record] : rows) {
      bool changed = false;
      if ((st = Rewrite(state, id, record.data(), &changed)) != ISAM_OK) return Failure(st);
    }
    for (std::size_t i = 0; i < state.indexes.size(); ++i) {
      IndexState& index = state.indexes[i];
      if (index.def->later && !made[i]) continue;
      st = CreateIndex(folder, state, *index.def);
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
  struct Done {
    Engine& engine;
    ~Done() { engine.store_->StopWaiting(); }
  } done{*this};
  try {
    switch (operation) {
      case ISAM_OPEN:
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
    // Opening a table the dictionary knows: its folder and file are made with its first write.
    if (operation == ISAM_OPEN) return ISAM_OK;
    if (failed_ && operation != ISAM_CLOSE) return failed_;
    const bool writing = operation == ISAM_INSERT || operation == ISAM_INSERT_EXTENDED ||
                         operation == ISAM_UPDATE || operation == ISAM_DELETE ||
                         operation == ISAM_CREATE || operation == ISAM_CREATE_INDEX;
    if (writing && refused_) return refused_;
    if (writing && snapshot_) return ISAM_TRANSACTION_ERROR;
    if (writing)
      if (int status = BeginUnit(); status != ISAM_OK) return status;
    // A table kept per user lives in the signed-on user's folder.
    std::string userPath;
    if (def->home == Home::User && (!path || !*path) && options_.userPath) {
      userPath = options_.userPath();
      path = userPath.c_str();
    }
    if (operation == ISAM_INSERT || operation == ISAM_INSERT_EXTENDED || operation == ISAM_UPDATE ||
        operation == ISAM_DELETE)
      if (int status = faults_.OnRecord(operation, def->name)) return status;

    int folderIndex = FolderOf(path);
    if (folderIndex < 0) return ISAM_FILE_NOT_FOUND;
    Folder& folder = *folders_[folderIndex];
    folder.lastUse = ++useClock_;
    const bool implicit = Implicit(folder, *def);
    const bool making = operation == ISAM_INSERT || operation == ISAM_INSERT_EXTENDED ||
                        operation == ISAM_CREATE_INDEX;

    int status = Attach(folder, operation == ISAM_CREATE || (implicit && making));
    if (status == ISAM_FILE_NOT_FOUND && implicit)
      return EmptyAnswer(operation, *def, data, length, keyNumber);
    if (status != ISAM_OK) return status;
    TableState* state = nullptr;
    status = State(folderIndex, *def, &state);
    if (status != ISAM_OK) return status;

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
      status = CreateTable(folder, *state);
      if (status == ISAM_OK) {
        pos.open_ = true;
        writesInProcess.fetch_add(1, std::memory_order_relaxed);
      }
      return status;
    }
    if (!state->exists) {
      if (!implicit) return operation == ISAM_CLOSE ? ISAM_FILE_NOT_OPEN : ISAM_FILE_NOT_FOUND;
      if (!making) return EmptyAnswer(operation, *def, data, length, keyNumber);
    }

    auto* bytes = static_cast<unsigned char*>(data);
    auto* keyBytes = static_cast<unsigned char*>(key);
    auto write = [&]() -> int {
      switch (operation) {
        case ISAM_CREATE_INDEX: {
          const IndexDef* index = def->Index(keyNumber);
          return index ? CreateIndex(folder, *state, *index) : ISAM_INVALID_KEY_NUMBER;
        }
        case ISAM_INSERT:
          return Insert(*state, pos, bytes, length, keyBytes, keyNumber);
        case ISAM_INSERT_EXTENDED:
          return InsertExtended(*state, pos, bytes, length, keyNumber);
        case ISAM_UPDATE:
          return Update(*state, pos, bytes, length, keyBytes);
        default:
          return Delete(*state, pos);
      }
    };
    switch (operation) {
      case ISAM_CLOSE: {
        bool wasOpen = pos.open_;
        pos.Forget();
        return wasOpen ? ISAM_OK : ISAM_FILE_NOT_OPEN;
      }
      case ISAM_CREATE_INDEX:
      case ISAM_INSERT:
      case ISAM_INSERT_EXTENDED:
      case ISAM_UPDATE:
      case ISAM_DELETE:
        if (state->exists && KeepScans()) {
          status = write();
        } else {
          // Outside a transaction a write is a unit of its own under the office's write lock; a
          // table is made inside the commit of its first write: both or neither stay.
          kvi::StopPoint("isam.vor_schreibsperre");
          status = Atomically([&]() -> int {
            // Under the office's write lock now: a table that another workstation made since it
            // was looked for is written into, never made a second time. The catalog itself
            // says so, not its stamp: making a table takes the place of one of that name.
            if (!state->exists) {
              state->loaded = false;
              folder.catalogKnown = false;
              if (int found = State(folderIndex, *def, &state); found != ISAM_OK) return found;
            }
            int made = state->exists ? ISAM_OK : CreateTable(folder, *state);
            return made != ISAM_OK ? made : write();
          });
        }
        break;
      default:
        status = Get(operation, *state, pos, bytes, length, keyBytes, keyNumber);
        if (status == ISAM_OK) faults_.OnRead(def->name);
        break;
    }
    if (status == ISAM_OK) pos.open_ = true;
    if (status == ISAM_OK && writing) writesInProcess.fetch_add(1, std::memory_order_relaxed);
    return status;
  } catch (...) {
    return ISAM_IO_ERROR;
  }
}

int Engine::EmptyAnswer(int operation, const TableDef& table, void* data, int* length,
                        int keyNumber) {
  switch (operation) {
    case ISAM_CLOSE:
      return ISAM_FILE_NOT_OPEN;
    case ISAM_UPDATE:
    case ISAM_DELETE:
    case ISAM_GET_NEXT:
    case ISAM_GET_PREVIOUS:
      return ISAM_INVALID_POSITIONING;
    case ISAM_INSERT:
    case ISAM_INSERT_EXTENDED:
    case ISAM_CREATE_INDEX:
      return ISAM_FILE_NOT_FOUND;  // the folder could not be made
    default:
      break;
  }
  const IndexDef* index = table.Index(keyNumber);
  if (!index || index->later) return ISAM_INVALID_KEY_NUMBER;
  if (!data || !length || *length < table.recordLength) return ISAM_DATA_BUFFER_TOO_SHORT;
  return operation == ISAM_GET_EQUAL ? ISAM_KEY_NOT_FOUND : ISAM_END_OF_FILE;
}

void Engine::BindKeys(Statement& stmt, int first, const TableState& state,
                      const unsigned char* record) {
  unsigned char encoded[kMaxKey];
  for (const IndexState& index : state.indexes) {
    EncodeKey(*index.def, record, true, encoded);
    stmt.Bind(first++, encoded, index.def->keyLength);
  }
}

int Engine::Insert(TableState& state, Position& pos, unsigned char* data, int* length,
                   unsigned char* key, int keyNumber, bool asStored) {
  const TableDef& def = *state.def;
  if (!data || !length) return ISAM_DATA_BUFFER_TOO_SHORT;
  if (*length != def.recordLength) return ISAM_INVALID_RECORD_LENGTH;
  std::vector<unsigned char> record(data, data + def.recordLength);
  ResetScans();
  int status;
  int64_t number = 0;
  if (def.autoIncrement) {
    number = GetInteger(record.data(), 0, 4, FieldType::AutoInc);
    if (number == 0 && !asStored) {
      if ((status = Compile(state.maxAuto, Use::Read,
                            "SELECT coalesce(max(a), 0) FROM " + state.sqlName)) != ISAM_OK)
        return Failure(status);
      Statement& max = *state.maxAuto.s;
      const int step = max.Step();
      number = step == kRow ? max.Integer(0) + 1 : 0;
      max.Reset();
      if (step != kRow) return Failure(NoRow(step));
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
    if ((status = Compile(state.insert, Use::Insert, sql)) != ISAM_OK) return Failure(status);
  }
  Statement& stmt = *state.insert.s;
  stmt.BindStatic(1, record.data(), def.recordLength);
  if (def.autoIncrement)
    stmt.Bind(2, number);
  else
    stmt.BindNull(2);
  BindKeys(stmt, 3, state, record.data());
  status = stmt.Step();
  const int64_t id = stmt.InsertedId();
  stmt.Reset();
  if (status != ISAM_OK) return Failure(status);
  std::memcpy(data, record.data(), 4 * def.autoIncrement);
  pos.valid_ = true;
  pos.id_ = id;
  if (watching_) Touch(state, pos.id_, false);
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
  if (watching_) Touch(state, pos.id_, true);
  bool changed = false;
  int status = Rewrite(state, pos.id_, data, &changed);
  if (status != ISAM_OK) return Failure(status);
  if (!changed) {
    // The row is gone, or (on the server) another row holds one of its new unique keys.
    std::vector<unsigned char> bytes;
    status = ReadRow(state, pos.id_, bytes);
    return status == ISAM_OK              ? ISAM_DUPLICATE_KEY
           : status == ISAM_KEY_NOT_FOUND ? ISAM_INVALID_POSITIONING
                                          : status;
  }
  pos.record_.assign(data, data + def.recordLength);
  if (key)
    if (const IndexDef* index = def.Index(pos.keyNumber_)) ExtractKey(*index, data, key);
  return ISAM_OK;
}

int Engine::Rewrite(TableState& state, int64_t id, const unsigned char* record, bool* changed) {
  const TableDef& def = *state.def;
  const int param = 3 + static_cast<int>(state.indexes.size());  // the id's parameter
  if (!state.update.s) {
    std::string sql = "UPDATE " + state.sqlName + " SET rec = ?1, a = ?2";
    int p = 3;
    for (const IndexState& index : state.indexes)
      sql += ", k" + std::to_string(index.def->keyNumber) + " = ?" + std::to_string(p++);
    const std::string id = "?" + std::to_string(param);
    sql += " WHERE id = " + id + store_->KeysFreeSql(state.sqlName, state.Keys(), id);
    if (int status = Compile(state.update, Use::Change, sql); status != ISAM_OK) return status;
  }
  Statement& stmt = *state.update.s;
  stmt.BindStatic(1, record, def.recordLength);
  if (def.autoIncrement)
    stmt.Bind(2, GetInteger(record, 0, 4, FieldType::AutoInc));
  else
    stmt.BindNull(2);
  BindKeys(stmt, 3, state, record);
  stmt.Bind(param, id);
  const int status = stmt.Step();
  *changed = stmt.Changes() > 0;
  stmt.Reset();
  return status;
}

int Engine::Delete(TableState& state, Position& pos) {
  if (!pos.valid_) return ISAM_INVALID_POSITIONING;
  ResetScans();
  if (watching_) Touch(state, pos.id_, true);
  int status =
      Compile(state.remove, Use::Change, "DELETE FROM " + state.sqlName + " WHERE id = ?1");
  if (status != ISAM_OK) return Failure(status);
  Statement& stmt = *state.remove.s;
  stmt.Bind(1, pos.id_);
  status = stmt.Step();
  const bool deleted = stmt.Changes() > 0;
  stmt.Reset();
  if (status != ISAM_OK) return Failure(status);
  // The position keeps the deleted record's place: get next goes on after it.
  return deleted ? ISAM_OK : ISAM_INVALID_POSITIONING;
}

int Engine::ReadRow(TableState& state, int64_t id, std::vector<unsigned char>& bytes) {
  int status = Compile(state.row, Use::Read, "SELECT rec FROM " + state.sqlName + " WHERE id = ?1");
  if (status != ISAM_OK) return Failure(status);
  Statement& stmt = *state.row.s;
  stmt.Bind(1, id);
  const int step = stmt.Step();
  if (step == kRow) {
    int size = 0;
    const unsigned char* rec = stmt.Bytes(0, &size);
    bytes.assign(rec, rec + size);
  }
  stmt.Reset();
  if (step == kRow) return ISAM_OK;
  return step == ISAM_OK ? ISAM_KEY_NOT_FOUND : Failure(step);
}

void Engine::Touch(TableState& state, int64_t id, bool before) {
  auto [at, added] =
      touchedAt_.try_emplace(std::tuple{state.folder, state.id, id}, touched_.size());
  if (!added) return;
  TouchedRow row;
  row.folder = folders_[state.folder]->dir;
  row.table = state.def;
  row.id = id;
  row.folderIndex = state.folder;
  row.tableId = state.id;
  row.existed = before && ReadRow(state, id, row.before) == ISAM_OK;
  touched_.push_back(std::move(row));
}

void Engine::WatchWrites(bool on) {
  watching_ = on;
  touched_.clear();
  touchedAt_.clear();
}

int Engine::RowNow(const TouchedRow& row, std::vector<unsigned char>& bytes) {
  bytes.clear();
  if (row.folderIndex < 0 || row.folderIndex >= static_cast<int>(folders_.size()))
    return ISAM_KEY_NOT_FOUND;
  if (failed_) return failed_;
  Folder& folder = *folders_[row.folderIndex];
  int status = Attach(folder, false);
  if (status == ISAM_FILE_NOT_FOUND) return ISAM_KEY_NOT_FOUND;
  TableState* state = nullptr;
  if (status == ISAM_OK) status = State(row.folderIndex, *row.table, &state);
  if (status != ISAM_OK) return status;
  // A table made anew since is another table: the old one's rows are gone.
  if (!state->exists || state->id != row.tableId) return ISAM_KEY_NOT_FOUND;
  return ReadRow(*state, row.id, bytes);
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
  Stmt* stmt = nullptr;
  int step = ISAM_OK;
  bool continuing = moving && pos.scan_ && pos.scanEpoch_ == epoch_ && pos.scan_->owner == &pos &&
                    pos.scan_->open && pos.scanDirection_ == direction && pos.scanKey_ == keyNumber;
  if (continuing) {
    stmt = pos.scan_;
    step = stmt->s->Step();
    // The rows the store fetched at once are read: the walk seeks again from the last one.
    if (step == kMore) {
      Release(*stmt);
      continuing = false;
    }
  }
  pos.scan_ = nullptr;
  if (!continuing) {
    stmt = &index->query[query];
    if (!stmt->s)
      if (int status = Compile(*stmt, Use::Window,
                               store_->QuerySql(state.sqlName, keyNumber, query, idx.duplicates));
          status != ISAM_OK)
        return Failure(status);
    Claim(*stmt);
    Statement& s = *stmt->s;
    if (searching) {
      EncodeKey(idx, key, false, wanted);
      s.Bind(1, wanted, idx.keyLength);
    } else if (moving) {
      EncodeKey(idx, pos.record_.data(), true, wanted);
      s.Bind(1, wanted, idx.keyLength);
      s.Bind(2, pos.id_);
    }
    step = s.Step();
  }

  if (step != kRow) {
    Release(*stmt);
    if (step != ISAM_OK) return Failure(NoRow(step));
    return operation == ISAM_GET_EQUAL ? ISAM_KEY_NOT_FOUND : ISAM_END_OF_FILE;
  }
  if (!stmt->open) {
    stmt->open = true;
    openScans_.push_back(stmt);
  }
  if (operation == ISAM_GET_EQUAL) {
    int size = 0;
    const unsigned char* found = stmt->s->Bytes(2, &size);
    if (size != idx.keyLength || std::memcmp(found, wanted, idx.keyLength) != 0) {
      Release(*stmt);
      return ISAM_KEY_NOT_FOUND;
    }
  }
  // A stored record of another length than its table's is damaged: it is not handed out.
  int stored = 0;
  const unsigned char* rec = stmt->s->Bytes(1, &stored);
  if (stored != def.recordLength || !rec) {
    Release(*stmt);
    return ISAM_IO_ERROR;
  }
  std::memcpy(data, rec, def.recordLength);
  *length = def.recordLength;
  pos.valid_ = true;
  pos.id_ = stmt->s->Integer(0);
  pos.record_.assign(data, data + def.recordLength);
  pos.keyNumber_ = keyNumber;
  if (key) ExtractKey(idx, data, key);
  if (KeepScans()) {
    // Keep the statement open as the position's scan: get next is then one step.
    stmt->owner = &pos;
    pos.scan_ = stmt;
    pos.scanEpoch_ = epoch_;
    pos.scanDirection_ = direction;
    pos.scanKey_ = keyNumber;
  } else {
    // No lock may outlast the call: get next seeks again from the remembered record.
    Release(*stmt);
  }
  return ISAM_OK;
}

// ---------------------------------------------------------------------------------------------
// Transactions

int Engine::StartTransaction() {
  if (unitArmed_) {
    // Inside a guarded call a transaction start joins the call's unit as a savepoint of it.
    if (snapshot_) return ISAM_TRANSACTION_ERROR;
    if (refused_) return refused_;
    if (int status = faults_.OnStart()) return status;
    if (int status = BeginUnit(); status != ISAM_OK) return status;
    if (failed_) return failed_;
    ResetScans();
    const std::string name = "kvistufe" + std::to_string(unitLevels_ + 1);
    if (int status = store_->Exec("SAVEPOINT " + name); status != ISAM_OK) return Failure(status);
    ++unitLevels_;
    return ISAM_OK;
  }
  if (Running() || snapshot_) return ISAM_TRANSACTION_ERROR;
  if (refused_) return refused_;
  if (int status = faults_.OnStart()) return status;
  ResetScans();
  // The write lock at once: a transaction that could only read first would, under another
  // workstation's write, be refused at its first write without waiting.
  if (int status = TakeWriteLock(true); status != ISAM_OK) return status;
  inTransaction_ = true;
  failed_ = 0;
  return ISAM_OK;
}

int Engine::EndTransaction() {
  if (unitArmed_) {
    // What a start inside the unit began goes into the unit; the guard commits it or not. An
    // end without such a start ends nothing.
    if (unitLevels_ == 0) return ISAM_OK;
    ResetScans();
    const std::string name = "kvistufe" + std::to_string(unitLevels_);
    --unitLevels_;
    if (failed_) return failed_;
    const int status = store_->Exec("RELEASE " + name);
    return status == ISAM_OK ? ISAM_OK : Failure(status);
  }
  if (!inTransaction_) return ISAM_END_ABORT_TRANSACTION_ERROR;
  ResetScans();
  int status = failed_;
  if (status == ISAM_OK) {
    status = store_->Commit();
    store_->StopWaiting();
    if (status == ISAM_OK) {
      inTransaction_ = false;
      schemaChanged_ = false;
      KeepMadeFolders();
      store_->EndWrite();
      RunAfterHost(true);
      return ISAM_OK;
    }
  }
  // Nothing of a failed transaction stays: the store ended it, or it is rolled back here.
  store_->Rollback();
  inTransaction_ = false;
  failed_ = 0;
  ForgetAllStatements();
  schemaChanged_ = false;
  store_->EndWrite();
  RunAfterHost(false);
  return status;
}

int Engine::AbortTransaction() {
  if (unitArmed_) {
    if (int status = faults_.OnAbort()) return status;
    // An abort without a start of its own would end the unit (or the host's transaction): the
    // unit is given up, and the guard rolls it back at the end of the call.
    if (unitLevels_ == 0) {
      unitDropped_ = true;
      return ISAM_OK;
    }
    ResetScans();
    const std::string name = "kvistufe" + std::to_string(unitLevels_);
    --unitLevels_;
    if (!failed_) {
      store_->Exec("ROLLBACK TO " + name);
      store_->Exec("RELEASE " + name);
    }
    if (schemaChanged_) ForgetAllStatements();
    return ISAM_OK;
  }
  if (!inTransaction_) return ISAM_END_ABORT_TRANSACTION_ERROR;
  if (int status = faults_.OnAbort()) return status;
  ResetScans();
  bool gone = failed_ != 0;  // the store ended it already
  const int status = store_->Rollback();
  inTransaction_ = false;
  failed_ = 0;
  ForgetAllStatements();
  schemaChanged_ = false;
  store_->EndWrite();
  RunAfterHost(false);
  return gone || status == ISAM_OK ? ISAM_OK : status;
}

int Engine::BeginSnapshot() {
  if (Running() || snapshot_) return ISAM_TRANSACTION_ERROR;
  if (failed_) return failed_;
  ResetScans();
  if (int status = store_->BeginRead(); status != ISAM_OK) return status;
  ++transactionSerial_;
  snapshot_ = true;
  return ISAM_OK;
}

void Engine::EndSnapshot() {
  if (!snapshot_) return;
  ResetScans();
  // Nothing was written: giving the read locks back is all that is left.
  if (store_->Commit() != ISAM_OK) store_->Rollback();
  snapshot_ = false;
  failed_ = 0;
  store_->StopWaiting();
}

void Engine::ArmUnit() {
  if (unitArmed_) return;
  unitArmed_ = true;
  unitBegun_ = unitTx_ = unitDropped_ = false;
  unitLevels_ = 0;
  unitFault_ = 0;
}

void Engine::DisarmUnit() {
  if (!unitBegun_) unitArmed_ = false;
}

int64_t Engine::LongestWriteWaitUs() {
  return longestWriteWait.load(std::memory_order_relaxed);
}

int Engine::TakeWriteLock(bool host) {
  ++transactionSerial_;
  const auto start = std::chrono::steady_clock::now();
  const int status = store_->BeginWrite(host);
  const int64_t waited = std::chrono::duration_cast<std::chrono::microseconds>(
                             std::chrono::steady_clock::now() - start)
                             .count();
  int64_t longest = longestWriteWait.load(std::memory_order_relaxed);
  while (waited > longest && !longestWriteWait.compare_exchange_weak(longest, waited)) {
  }
  return status;
}

int64_t Engine::WritesInProcess() {
  return writesInProcess.load(std::memory_order_relaxed);
}

bool Engine::OutcomeUnknown() const {
  return store_ && store_->OutcomeUnknown();
}

int Engine::BeginUnit() {
  if (!unitArmed_ || unitBegun_) return ISAM_OK;
  if (snapshot_) return ISAM_TRANSACTION_ERROR;
  if (failed_) return failed_;
  if (refused_) return refused_;
  ResetScans();
  if (Running()) {
    // Inside the host's transaction: a savepoint of it.
    if (int status = store_->Exec("SAVEPOINT kvieinheit"); status != ISAM_OK)
      return unitFault_ = Failure(status);
    unitTx_ = false;
  } else {
    if (int status = TakeWriteLock(false); status != ISAM_OK) return unitFault_ = status;
    unitTx_ = true;
    failed_ = 0;
  }
  unitBegun_ = true;
  return ISAM_OK;
}

int Engine::EndUnit(bool keep) {
  if (!unitArmed_) return ISAM_OK;
  int status = ISAM_OK;
  if (unitBegun_) {
    ResetScans();
    if (unitDropped_) keep = false;
    if (keep && failed_) {
      status = failed_;
      keep = false;
    }
    if (unitTx_) {
      if (keep) {
        status = store_->Commit();
        store_->StopWaiting();
        if (status != ISAM_OK) keep = false;
      }
      if (keep) {
        KeepMadeFolders();
      } else {
        // Nothing of the unit stays: the store ended it, or it is rolled back here.
        store_->Rollback();
        ForgetAllStatements();
      }
      unitTx_ = false;
      failed_ = 0;
      schemaChanged_ = false;
      store_->EndWrite();
    } else {
      if (keep) {
        if (int released = store_->Exec("RELEASE kvieinheit"); released != ISAM_OK) {
          status = Failure(released);
          keep = false;
        }
      }
      if (!keep && !failed_) {
        store_->Exec("ROLLBACK TO kvieinheit");
        store_->Exec("RELEASE kvieinheit");
        if (schemaChanged_) ForgetAllStatements();
      }
    }
  }
  unitArmed_ = unitBegun_ = unitTx_ = unitDropped_ = false;
  unitLevels_ = 0;
  unitFault_ = 0;
  return status;
}

bool Engine::AfterHostTransaction(std::function<void(bool committed)> work) {
  if (!inTransaction_ || !work) return false;
  afterHost_.push_back(std::move(work));
  return true;
}

void Engine::RunAfterHost(bool committed) {
  std::vector<std::function<void(bool)>> work = std::move(afterHost_);
  afterHost_.clear();
  for (auto& w : work) {
    try {
      w(committed);
    } catch (...) {
      // Work that fails leaves what it could not do to the next run.
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Marks of the file journals

namespace {

constexpr const char* kMarkTable = "kvi_dateien";
constexpr const char* kRecordTable = "kvi_vermerke";
constexpr const char* kPieceTable = "kvi_stuecke";
// The running number of each office's file's last committed record, and under a name that no
// file below the root bears ("/") the office's identity, which its records carry.
constexpr const char* kStandTable = "kvi_stand";
constexpr std::string_view kIdentityName = "/";
// The table of the dictionary in which the builds before recorded pending hand-overs.
constexpr const char* kHandoverTable = "UEBERGABE";

}  // namespace

int Engine::WithTexts(const std::string& sql, std::initializer_list<std::string_view> values,
                      Use use) {
  int status = ISAM_OK;
  std::unique_ptr<Statement> stmt = store_->Prepare(sql, use, &status);
  if (!stmt) return status;
  int n = 0;
  for (std::string_view value : values) stmt->BindText(++n, value);
  return stmt->Step();
}

// The marks in the engine's own table of the office's folder: each with the journals of its
// call, kept as bytes (a file's name need not be of the server's encoding). A table made by an
// earlier form, without the journals, gets their column.
class FileMarkStore final : public kvi::dateijournal::MarkStore {
 public:
  explicit FileMarkStore(Engine& engine) : engine_(engine) {}

  int Insert(const std::string& mark, const std::string& journals,
             const std::vector<std::string>& gone) override {
    Engine& e = engine_;
    if (!e.unitArmed_ && !e.Running()) return ISAM_TRANSACTION_ERROR;
    if (e.snapshot_) return ISAM_TRANSACTION_ERROR;
    if (e.refused_) return e.refused_;
    if (int status = e.BeginUnit(); status != ISAM_OK) return status;
    if (e.failed_) return e.failed_;
    e.ResetScans();
    const std::string table = Table();
    bool changed = false;
    int status =
        e.store_->MakeOwnTables(e.folders_.front()->schema, Store::OwnTables::Marks, &changed);
    if (status != ISAM_OK) return e.Failure(status);
    // Added in this unit, a column goes again with a rollback.
    if (changed) e.schemaChanged_ = true;
    for (const std::string& old : gone)
      if ((status = e.WithTexts("DELETE FROM " + table + " WHERE kennung = ?1", {old},
                                Use::Change)) != ISAM_OK)
        return e.Failure(status);
    std::unique_ptr<Statement> insert =
        e.store_->Prepare("INSERT INTO " + table +
                              "(kennung, journale) VALUES (?1, ?2) ON CONFLICT (kennung) DO UPDATE "
                              "SET journale = excluded.journale",
                          Use::Change, &status);
    if (!insert) return e.Failure(status);
    insert->BindText(1, mark);
    insert->BindStatic(2, journals.data(), static_cast<int>(journals.size()));
    status = insert->Step();
    return status == ISAM_OK ? ISAM_OK : e.Failure(status);
  }

  int Recorded(const std::string& mark) override {
    Engine& e = engine_;
    struct Done {
      Engine& engine;
      ~Done() { engine.store_->StopWaiting(); }
    } done{e};
    if (e.failed_) return -e.failed_;
    if (int status = e.faults_.OnRecord(ISAM_GET_EQUAL, kMarkTable)) return -status;
    e.ResetScans();
    bool has = false;
    if (int status = e.store_->HasTable(e.folders_.front()->schema, kMarkTable, &has);
        status != ISAM_OK)
      return -status;
    if (!has) return 0;  // no mark was ever recorded
    const int step =
        e.WithTexts("SELECT 1 FROM " + Table() + " WHERE kennung = ?1", {mark}, Use::Read);
    return step == kRow ? 1 : step == ISAM_OK ? 0 : -(step > 0 ? step : ISAM_IO_ERROR);
  }

  int ReadAll(std::vector<std::pair<std::string, std::string>>& marks) override {
    Engine& e = engine_;
    if (e.Running() || e.snapshot_) return ISAM_TRANSACTION_ERROR;
    struct Done {
      Engine& engine;
      ~Done() { engine.store_->StopWaiting(); }
    } done{e};
    const std::string& office = e.folders_.front()->schema;
    bool has = false;
    if (int status = e.store_->HasTable(office, kMarkTable, &has); status != ISAM_OK) return status;
    if (!has) return ISAM_OK;  // no mark was ever recorded
    std::vector<std::string> columns;
    if (int status = e.store_->Columns(office, kMarkTable, &columns); status != ISAM_OK)
      return status;
    const bool withJournals =
        std::find(columns.begin(), columns.end(), "journale") != columns.end();
    int status = ISAM_OK;
    std::unique_ptr<Statement> stmt = e.store_->Prepare(
        std::string("SELECT kennung") + (withJournals ? ", journale" : "") + " FROM " + Table(),
        Use::Read, &status);
    if (!stmt) return status;
    int step;
    while ((step = stmt->Step()) == kRow)
      marks.emplace_back(stmt->Text(0), withJournals ? stmt->Text(1) : std::string());
    return step;
  }

  kvi::dateijournal::RegisterRows* Rows() override { return engine_.journalRows_; }

  // The hand-overs that the builds before recorded as pending: the records of table UEBERGABE of
  // the dictionary, by their fields' names.
  int ReadHandovers(std::vector<kvi::dateijournal::FruehereUebergabe>& uebergaben) override {
    Engine& e = engine_;
    const TableDef* table = e.dictionary_->Table(kHandoverTable);
    const RecordDef* record = table && !table->records.empty() ? &table->records.front() : nullptr;
    if (!record) return ISAM_OK;
    const FieldDef* nummer = record->FieldByName("D_UEB_NR");
    const FieldDef* ziel = record->FieldByName("D_UEB_ZIEL");
    const FieldDef* datei = record->FieldByName("D_UEB_DATEI");
    const FieldDef* art = record->FieldByName("D_UEB_ART");
    const FieldDef* gruppe = record->FieldByName("D_UEB_GRUPPE");
    const FieldDef* laenge = record->FieldByName("D_UEB_LAENGE");
    const FieldDef* kopf = record->FieldByName("D_UEB_KOPF");
    if (!nummer || !ziel || !datei || !art || !gruppe || !laenge || !kopf) return ISAM_OK;
    auto text = [](const unsigned char* bytes, const FieldDef* f) {
      std::string t(reinterpret_cast<const char*>(bytes) + f->offset,
                    static_cast<std::size_t>(f->length));
      t.erase(std::min(t.find('\0'), t.size()));
      t.erase(t.find_last_not_of(' ') + 1);
      return t;
    };
    auto zahl = [](const unsigned char* bytes, const FieldDef* f) {
      uint32_t z = 0;
      std::memcpy(&z, bytes + f->offset, sizeof z);
      return z;
    };
    const int status = e.Scan("", kHandoverTable, [&](const unsigned char* bytes, int) {
      kvi::dateijournal::FruehereUebergabe u;
      u.nummer = static_cast<int32_t>(zahl(bytes, nummer));
      u.gruppe = static_cast<int32_t>(zahl(bytes, gruppe));
      u.ziel = text(bytes, ziel);
      u.datei = text(bytes, datei);
      u.art = static_cast<char>(bytes[art->offset]);
      u.laenge = zahl(bytes, laenge);
      u.kopf = zahl(bytes, kopf);
      uebergaben.push_back(std::move(u));
    });
    return status == ISAM_FILE_NOT_FOUND ? ISAM_OK : status;
  }

  int RemoveHandovers(const std::vector<int32_t>& nummern) override {
    Engine& e = engine_;
    const TableDef* table = e.dictionary_->Table(kHandoverTable);
    if (!table || nummern.empty()) return ISAM_OK;
    int status = e.StartTransaction();
    if (status != ISAM_OK) return status;
    std::vector<unsigned char> record(table->recordLength);
    for (int32_t n : nummern) {
      int length = table->recordLength;
      unsigned char key[sizeof n];
      std::memcpy(key, &n, sizeof n);
      status = e.Operate(ISAM_GET_EQUAL, "", kHandoverTable, record.data(), &length, key, 0);
      if (status == ISAM_KEY_NOT_FOUND) continue;
      if (status == ISAM_OK)
        status = e.Operate(ISAM_DELETE, "", kHandoverTable, record.data(), &length, key, 0);
      if (status != ISAM_OK) {
        e.AbortTransaction();
        return status;
      }
    }
    return e.EndTransaction();
  }

  // The records of an office's files: kvi_vermerke (the file's path below the root as bytes, the
  // mark of the call that holds it, the record), one a file, and the pieces a call put into its
  // unit during the call, kvi_stuecke (file, mark, number, bytes).
  int PutRecords(const std::vector<kvi::dateijournal::Vermerk>& vermerke,
                 const std::vector<std::pair<std::string, std::string>>& gone,
                 const std::vector<std::string>& marksGone) override {
    Engine& e = engine_;
    if (int status = InUnit(); status != ISAM_OK) return status;
    if (int status = MakeRecordTables(); status != ISAM_OK) return status;
    if (!vermerke.empty())
      if (int status = e.faults_.OnRecord(ISAM_INSERT, kRecordTable)) return status;
    Unzeroed unzeroed{e};
    if (int status = DeleteRecords(gone); status != ISAM_OK) return status;
    if (!marksGone.empty()) {
      bool has = false;
      if (int status = e.store_->HasTable(e.folders_.front()->schema, kMarkTable, &has);
          status != ISAM_OK)
        return e.Failure(status);
      for (const std::string& old : marksGone)
        if (has)
          if (int status =
                  e.WithTexts("DELETE FROM " + Table() + " WHERE kennung = ?1", {old}, Use::Change);
              status != ISAM_OK)
            return e.Failure(status);
    }
    for (const kvi::dateijournal::Vermerk& v : vermerke) {
      // The pieces of the record it replaces (of another hold of the file) go with it.
      if (int status =
              WithBytes("DELETE FROM " + Table(kPieceTable) + " WHERE datei = ?1 AND kennung <> ?2",
                        v.datei, v.kennung);
          status != ISAM_OK)
        return e.Failure(status);
      int status = ISAM_OK;
      std::unique_ptr<Statement> insert = e.store_->Prepare(
          "INSERT INTO " + Table(kRecordTable) +
              "(datei, kennung, satz) VALUES (?1, ?2, ?3) ON CONFLICT (datei) DO UPDATE SET "
              "kennung = excluded.kennung, satz = excluded.satz",
          Use::Change, &status);
      if (!insert) return e.Failure(status);
      insert->BindStatic(1, v.datei.data(), static_cast<int>(v.datei.size()));
      insert->BindText(2, v.kennung);
      insert->BindStatic(3, v.bytes.data(), static_cast<int>(v.bytes.size()));
      if ((status = insert->Step()) != ISAM_OK) return e.Failure(status);
      if ((status = PutNumber(v.datei, static_cast<int64_t>(v.nummer), false)) != ISAM_OK)
        return e.Failure(status);
    }
    return ISAM_OK;
  }

  int Numbers(const std::vector<std::string>& dateien, uint64_t& buero,
              std::vector<uint64_t>& nummern) override {
    Engine& e = engine_;
    if (int status = InUnit(); status != ISAM_OK) return status;
    if (int status = MakeRecordTables(); status != ISAM_OK) return status;
    int64_t kennung = 0;
    int status = ReadNumber(std::string(kIdentityName), &kennung);
    if (status == ISAM_OK && kennung == 0) {
      // The office's first record: its identity is made now, under the office's write lock.
      std::random_device zufall;
      while (kennung == 0)
        kennung = static_cast<int64_t>(((static_cast<uint64_t>(zufall()) << 32) | zufall()) >> 1);
      status = PutNumber(std::string(kIdentityName), kennung, true);
      if (status == ISAM_OK) status = ReadNumber(std::string(kIdentityName), &kennung);
    }
    if (status != ISAM_OK) return e.Failure(status);
    buero = static_cast<uint64_t>(kennung);
    nummern.clear();
    for (const std::string& datei : dateien) {
      int64_t nummer = 0;
      if ((status = ReadNumber(datei, &nummer)) != ISAM_OK) return e.Failure(status);
      nummern.push_back(static_cast<uint64_t>(nummer));
    }
    return ISAM_OK;
  }

  int Identity(uint64_t& buero) override {
    Engine& e = engine_;
    Reading reading{e};
    buero = 0;
    if (e.failed_) return e.failed_;
    bool has = false;
    if (int status = StandTable(&has); status != ISAM_OK || !has) return status;
    int64_t kennung = 0;
    const int status = ReadNumber(std::string(kIdentityName), &kennung);
    buero = static_cast<uint64_t>(kennung);
    return status;
  }

  bool DatabaseName(std::string_view name) const override { return IsEngineFile(name); }

  int PutPiece(const std::string& datei, const std::string& kennung, int64_t nummer,
               std::string_view bytes) override {
    Engine& e = engine_;
    if (int status = InUnit(); status != ISAM_OK) return status;
    if (int status = MakeRecordTables(); status != ISAM_OK) return status;
    if (int status = e.faults_.OnRecord(ISAM_INSERT, kPieceTable)) return status;
    int status = ISAM_OK;
    std::unique_ptr<Statement> insert =
        e.store_->Prepare("INSERT INTO " + Table(kPieceTable) +
                              "(datei, kennung, nummer, bytes) VALUES (?1, ?2, ?3, ?4)",
                          Use::Change, &status);
    if (!insert) return e.Failure(status);
    insert->BindStatic(1, datei.data(), static_cast<int>(datei.size()));
    insert->BindText(2, kennung);
    insert->Bind(3, nummer);
    insert->BindStatic(4, bytes.data(), static_cast<int>(bytes.size()));
    status = insert->Step();
    return status == ISAM_OK ? ISAM_OK : e.Failure(status);
  }

  int ReadRecord(const std::string& datei, kvi::dateijournal::Vermerk& vermerk) override {
    // A record that can not be read answers the store's status negated, so that the clerk hears
    // its cause.
    Engine& e = engine_;
    Reading reading{e};
    if (e.failed_) return -e.failed_;
    if (int status = e.faults_.OnRecord(ISAM_GET_EQUAL, kRecordTable)) return -status;
    bool has = false;
    if (int status = RecordTables(&has); status != ISAM_OK) return -status;
    if (!has) return 0;
    bool numbered = false;
    if (int status = StandTable(&numbered); status != ISAM_OK) return -status;
    int status = ISAM_OK;
    // With the file's running number, where the office keeps them (an office of the build before
    // has none yet: its records are of the earlier form).
    std::unique_ptr<Statement> stmt = e.store_->Prepare(
        numbered
            ? "SELECT v.kennung, v.satz, s.nummer FROM " + Table(kRecordTable) + " v LEFT JOIN " +
                  Table(kStandTable) + " s ON s.datei = v.datei WHERE " + "v.datei = ?1"
            : "SELECT kennung, satz FROM " + Table(kRecordTable) + " WHERE datei = ?1",
        Use::Read, &status);
    if (!stmt) return -(status != ISAM_OK ? status : ISAM_IO_ERROR);
    stmt->BindStatic(1, datei.data(), static_cast<int>(datei.size()));
    const int step = stmt->Step();
    if (step != kRow) return step == ISAM_OK ? 0 : -(step > 0 ? step : ISAM_IO_ERROR);
    int size = 0;
    const unsigned char* bytes = stmt->Bytes(1, &size);
    vermerk.datei = datei;
    vermerk.kennung = stmt->Text(0);
    vermerk.bytes.assign(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
    vermerk.nummer = numbered ? static_cast<uint64_t>(stmt->Integer(2)) : 0;
    return 1;
  }

  int ReadPiece(const std::string& datei, const std::string& kennung, int64_t nummer,
                std::string& bytes) override {
    Engine& e = engine_;
    Reading reading{e};
    if (e.failed_) return e.failed_;
    if (int status = e.faults_.OnRecord(ISAM_GET_EQUAL, kPieceTable)) return status;
    int status = ISAM_OK;
    std::unique_ptr<Statement> stmt =
        e.store_->Prepare("SELECT bytes FROM " + Table(kPieceTable) +
                              " WHERE datei = ?1 AND kennung = ?2 AND nummer = ?3",
                          Use::Read, &status);
    if (!stmt) return status;
    stmt->BindStatic(1, datei.data(), static_cast<int>(datei.size()));
    stmt->BindText(2, kennung);
    stmt->Bind(3, nummer);
    if (const int step = stmt->Step(); step != kRow)
      return step == ISAM_OK || step <= 0 ? ISAM_KEY_NOT_FOUND : step;
    int size = 0;
    const unsigned char* data = stmt->Bytes(0, &size);
    bytes.assign(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size));
    return ISAM_OK;
  }

  int ReadRecords(std::vector<kvi::dateijournal::Vermerk>& vermerke) override {
    Engine& e = engine_;
    if (e.Running() || e.snapshot_) return ISAM_TRANSACTION_ERROR;
    Reading reading{e};
    bool has = false;
    if (int status = RecordTables(&has); status != ISAM_OK) return status;
    if (!has) return ISAM_OK;
    int status = ISAM_OK;
    std::unique_ptr<Statement> stmt =
        e.store_->Prepare("SELECT datei, kennung FROM " + Table(kRecordTable), Use::Read, &status);
    if (!stmt) return status;
    int step;
    while ((step = stmt->Step()) == kRow) {
      int size = 0;
      const unsigned char* datei = stmt->Bytes(0, &size);
      vermerke.push_back(
          {std::string(reinterpret_cast<const char*>(datei), static_cast<std::size_t>(size)),
           stmt->Text(1),
           {}});
    }
    return step;
  }

  int ClearRecords(const std::vector<std::pair<std::string, std::string>>& records,
                   const std::vector<std::string>& marks) override {
    Engine& e = engine_;
    if (e.Running() || e.snapshot_ || e.unitArmed_) return ISAM_TRANSACTION_ERROR;
    bool has = false;
    if (int status = RecordTables(&has); status != ISAM_OK) return status;
    if (!has && marks.empty()) return ISAM_OK;
    return e.Atomically([&]() -> int {
      Unzeroed unzeroed{e};
      if (has)
        if (int status = DeleteRecords(records); status != ISAM_OK) return status;
      if (marks.empty()) return ISAM_OK;
      bool hasMarks = false;
      if (int status = e.store_->HasTable(e.folders_.front()->schema, kMarkTable, &hasMarks);
          status != ISAM_OK)
        return e.Failure(status);
      for (const std::string& mark : marks)
        if (hasMarks)
          if (int status = e.WithTexts("DELETE FROM " + Table() + " WHERE kennung = ?1", {mark},
                                       Use::Change);
              status != ISAM_OK)
            return e.Failure(status);
      return ISAM_OK;
    });
  }

 private:
  std::string Table(const char* name = kMarkTable) const {
    return engine_.folders_.front()->schema + "." + name;
  }

  // A read of the store's own tables: the waiting mark goes with its end.
  struct Reading {
    Engine& engine;
    ~Reading() { engine.store_->StopWaiting(); }
  };

  // While it stands, the records and pieces deleted or replaced are not overwritten with zeros:
  // their bytes stand in the office's files anyway, and a later change of a file of 100 MB would
  // otherwise write its earlier pieces twice more (their old pages into the rollback journal,
  // then the zeros). The office's other tables keep the store's setting.
  struct Unzeroed {
    Engine& engine;
    explicit Unzeroed(Engine& e) : engine(e) {
      engine.store_->ZeroDeleted(engine.folders_.front()->schema, false);
    }
    ~Unzeroed() { engine.store_->ZeroDeleted(engine.folders_.front()->schema, true); }
    Unzeroed(const Unzeroed&) = delete;
    Unzeroed& operator=(const Unzeroed&) = delete;
  };

  // The running unit of the call (it begins now), or the host's transaction.
  int InUnit() {
    Engine& e = engine_;
    if (!e.unitArmed_ && !e.Running()) return ISAM_TRANSACTION_ERROR;
    if (e.snapshot_) return ISAM_TRANSACTION_ERROR;
    if (e.refused_) return e.refused_;
    if (int status = e.BeginUnit(); status != ISAM_OK) return status;
    if (e.failed_) return e.failed_;
    e.ResetScans();
    return ISAM_OK;
  }

  // The tables of the records, made where they are not seen standing yet. Once they are seen
  // committed nothing more is run: otherwise every unit that records a file would make them
  // again under the office's write lock (on a server through its shape function).
  int MakeRecordTables() {
    Engine& e = engine_;
    if (!recordTablesMade_) {
      bool has = false;
      if (int status = RecordTables(&has); status != ISAM_OK) return e.Failure(status);
      if (int status = StandTable(&has); status != ISAM_OK) return e.Failure(status);
    }
    if (recordTablesSeen_ && standSeen_) return ISAM_OK;
    bool changed = false;
    const int status =
        e.store_->MakeOwnTables(e.folders_.front()->schema, Store::OwnTables::Records, &changed);
    if (status != ISAM_OK) return e.Failure(status);
    recordTablesMade_ = true;
    return ISAM_OK;
  }

  // Whether the tables of the records stand; known for good once they were seen committed:
  // outside a transaction, or inside one while this engine has not made them itself (another
  // workstation's tables are seen only once committed, this engine's own may go again with the
  // rollback of the unit that made them).
  int RecordTables(bool* has) {
    Engine& e = engine_;
    if (recordTablesSeen_) {
      *has = true;
      return ISAM_OK;
    }
    if (int status = e.store_->HasTable(e.folders_.front()->schema, kPieceTable, has);
        status != ISAM_OK)
      return status;
    if (*has && (!e.Running() || !recordTablesMade_)) recordTablesSeen_ = true;
    return ISAM_OK;
  }

  // Whether the table of the running numbers stands (an office of the build before may have the
  // records' tables without it); known for good as RecordTables knows those.
  int StandTable(bool* has) {
    Engine& e = engine_;
    if (standSeen_) {
      *has = true;
      return ISAM_OK;
    }
    if (int status = e.store_->HasTable(e.folders_.front()->schema, kStandTable, has);
        status != ISAM_OK)
      return status;
    if (*has && (!e.Running() || !recordTablesMade_)) standSeen_ = true;
    return ISAM_OK;
  }

  // The number kept under `datei` (0 where none is); the status.
  int ReadNumber(const std::string& datei, int64_t* nummer) {
    Engine& e = engine_;
    *nummer = 0;
    int status = ISAM_OK;
    std::unique_ptr<Statement> stmt = e.store_->Prepare(
        "SELECT nummer FROM " + Table(kStandTable) + " WHERE datei = ?1", Use::Read, &status);
    if (!stmt) return status;
    stmt->BindStatic(1, datei.data(), static_cast<int>(datei.size()));
    const int step = stmt->Step();
    if (step == kRow) *nummer = stmt->Integer(0);
    return step == kRow || step == ISAM_OK ? ISAM_OK : (step > 0 ? step : ISAM_IO_ERROR);
  }

  // Keeps `nummer` under `datei` (where one is kept already: replaces it, or with `once` leaves
  // it); the status.
  int PutNumber(const std::string& datei, int64_t nummer, bool once) {
    Engine& e = engine_;
    int status = ISAM_OK;
    std::unique_ptr<Statement> stmt =
        e.store_->Prepare("INSERT INTO " + Table(kStandTable) +
                              "(datei, nummer) VALUES (?1, ?2) ON CONFLICT (datei) " +
                              (once ? "DO NOTHING" : "DO UPDATE SET nummer = excluded.nummer"),
                          Use::Change, &status);
    if (!stmt) return status;
    stmt->BindStatic(1, datei.data(), static_cast<int>(datei.size()));
    stmt->Bind(2, nummer);
    return stmt->Step();
  }

  // Runs `sql` with the bytes `datei` and the text `kennung` bound; the status.
  int WithBytes(const std::string& sql, const std::string& datei, const std::string& kennung) {
    Engine& e = engine_;
    int status = ISAM_OK;
    std::unique_ptr<Statement> stmt = e.store_->Prepare(sql, Use::Change, &status);
    if (!stmt) return status;
    stmt->BindStatic(1, datei.data(), static_cast<int>(datei.size()));
    stmt->BindText(2, kennung);
    return stmt->Step();
  }

  // Removes the records (file and mark) where they still stand so, with their pieces.
  int DeleteRecords(const std::vector<std::pair<std::string, std::string>>& records) {
    Engine& e = engine_;
    for (const auto& [datei, kennung] : records)
      for (const char* table : {kRecordTable, kPieceTable})
        if (int status =
                WithBytes("DELETE FROM " + Table(table) + " WHERE datei = ?1 AND kennung = ?2",
                          datei, kennung);
            status != ISAM_OK)
          return e.Failure(status);
    return ISAM_OK;
  }

  Engine& engine_;
  bool recordTablesSeen_ = false;  // the tables of the records stand, committed
  bool recordTablesMade_ = false;  // this engine made them (its unit may not have committed)
  bool standSeen_ = false;         // the table of the running numbers stands, committed
};

kvi::dateijournal::MarkStore& Engine::FileMarks() {
  return *fileMarks_;
}

std::filesystem::path Engine::DatabaseFile() const {
  return options_.officeFolder / kDatabaseFile;
}

int Engine::RefuseWrites(int status) {
  const int before = refused_;
  refused_ = status;
  return before;
}

// ---------------------------------------------------------------------------------------------
// Whole tables

int Engine::Scan(const char* path, const char* table,
                 const std::function<void(const unsigned char*, int)>& visit) {
  struct Done {
    Engine& engine;
    ~Done() { engine.store_->StopWaiting(); }
  } done{*this};
  try {
    const TableDef* def = table ? dictionary_->Table(table) : nullptr;
    if (!def) return ISAM_UNKNOWN_NAME;
    if (failed_) return failed_;
    int folderIndex = FolderOf(path);
    if (folderIndex < 0) return ISAM_FILE_NOT_FOUND;
    Folder& folder = *folders_[folderIndex];
    const bool implicit = Implicit(folder, *def);
    int status = Attach(folder, false);
    if (status == ISAM_FILE_NOT_FOUND && implicit) return ISAM_OK;
    if (status != ISAM_OK) return status;
    TableState* state = nullptr;
    status = State(folderIndex, *def, &state);
    if (status != ISAM_OK) return status;
    if (!state->exists) return implicit ? ISAM_OK : ISAM_FILE_NOT_FOUND;
    std::string order = " ORDER BY id";
    for (const IndexState& index : state->indexes)
      if (index.created) {
        order = " ORDER BY k" + std::to_string(index.def->keyNumber) + ", id";
        break;
      }
    ResetScans();
    std::unique_ptr<Statement> stmt =
        store_->Prepare("SELECT rec FROM " + state->sqlName + order, Use::Read, &status);
    if (!stmt) return Failure(status);
    std::vector<unsigned char> record(def->recordLength);
    int step;
    while ((step = stmt->Step()) == kRow) {
      int size = 0;
      const unsigned char* bytes = stmt->Bytes(0, &size);
      if (size != def->recordLength) return ISAM_IO_ERROR;  // a damaged record
      std::memcpy(record.data(), bytes, def->recordLength);
      visit(record.data(), def->recordLength);
    }
    return step == ISAM_OK ? ISAM_OK : Failure(step);
  } catch (...) {
    return ISAM_IO_ERROR;
  }
}

// ---------------------------------------------------------------------------------------------
// The office as the store holds it

namespace {

// The rows a walk over a stored table reads at once.
constexpr int kStoredWindow = 1000;

// Whether a table of a folder's schema is one of the engine's data tables (t<n>), which its
// catalog names, or the catalog itself.
bool DataOrCatalog(const std::string& name) {
  if (name == "kvi_table" || name == "kvi_index") return true;
  return name.size() > 1 && name[0] == 't' && std::all_of(name.begin() + 1, name.end(), [](char c) {
           return std::isdigit(static_cast<unsigned char>(c));
         });
}

}  // namespace

int Engine::StoredFolders(std::vector<std::string>* paths) {
  struct Done {
    Engine& engine;
    ~Done() { engine.store_->StopWaiting(); }
  } done{*this};
  std::vector<std::string> keys;
  if (int status = store_->Folders(options_.root, &keys); status != ISAM_OK) return status;
  for (const std::string& key : keys) {
    std::string path = "\\";
    for (const auto& part : std::filesystem::path(key))
      if (!part.empty() && part != ".") path += part.string() + "\\";
    paths->push_back(path);
  }
  return ISAM_OK;
}

int Engine::StoredTables(const char* path, std::vector<StoredTable>* tables) {
  struct Done {
    Engine& engine;
    ~Done() { engine.store_->StopWaiting(); }
  } done{*this};
  try {
    if (failed_) return failed_;
    const int folderIndex = FolderOf(path);
    if (folderIndex < 0) return ISAM_FILE_NOT_FOUND;
    Folder& folder = *folders_[folderIndex];
    int status = Attach(folder, false);
    if (status == ISAM_FILE_NOT_FOUND) return ISAM_OK;  // no storage: no tables
    if (status != ISAM_OK) return status;
    ResetScans();
    std::vector<std::string> names;
    if ((status = store_->TableNames(folder.schema, &names)) != ISAM_OK) return Failure(status);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
      // The office's identity and its files' running numbers are the engine's bookkeeping of
      // this database: a copy starts its own.
      if (DataOrCatalog(name) || name == kStandTable || name.starts_with("sqlite_")) continue;
      StoredTable own;
      own.name = name;
      if ((status = CountRows(folder.schema + "." + name, &own.rows)) != ISAM_OK) return status;
      tables->push_back(std::move(own));
    }
    if (std::find(names.begin(), names.end(), "kvi_table") == names.end()) return ISAM_OK;
    std::vector<std::pair<std::string, int64_t>> catalog;
    {
      std::unique_ptr<Statement> stmt = store_->Prepare(
          "SELECT name, id FROM " + folder.schema + ".kvi_table ORDER BY id", Use::Read, &status);
      if (!stmt) return Failure(status);
      int step;
      while ((step = stmt->Step()) == kRow) catalog.emplace_back(stmt->Text(0), stmt->Integer(1));
      if (step != ISAM_OK) return Failure(step);
    }
    for (const auto& [name, id] : catalog) {
      StoredTable table;
      table.name = name;
      table.def = dictionary_->Table(name);
      if (!table.def) {
        status = CountRows(folder.schema + ".t" + std::to_string(id), &table.rows);
        if (status != ISAM_OK) return status;
      } else {
        TableState* state = nullptr;
        if ((status = State(folderIndex, *table.def, &state)) != ISAM_OK) return status;
        for (const IndexState& index : state->indexes)
          if (index.created) table.indexes.push_back(index.def->keyNumber);
      }
      tables->push_back(std::move(table));
    }
    return ISAM_OK;
  } catch (...) {
    return ISAM_IO_ERROR;
  }
}

int Engine::CountRows(const std::string& table, int64_t* rows) {
  int status = ISAM_OK;
  std::unique_ptr<Statement> stmt =
      store_->Prepare("SELECT count(*) FROM " + table, Use::Read, &status);
  if (!stmt) return Failure(status);
  const int step = stmt->Step();
  if (step != kRow) return Failure(NoRow(step));
  *rows = stmt->Integer(0);
  return ISAM_OK;
}

int Engine::StoredState(const char* path, const TableDef& table, TableState** state) {
  *state = nullptr;
  if (failed_) return failed_;
  const int folderIndex = FolderOf(path);
  if (folderIndex < 0) return ISAM_FILE_NOT_FOUND;
  int status = Attach(*folders_[folderIndex], false);
  if (status == ISAM_FILE_NOT_FOUND) return ISAM_OK;
  if (status == ISAM_OK) status = State(folderIndex, table, state);
  if (status == ISAM_OK && !(*state)->exists) *state = nullptr;
  return status;
}

int Engine::StoredCount(const char* path, const TableDef& table, int64_t* count) {
  struct Done {
    Engine& engine;
    ~Done() { engine.store_->StopWaiting(); }
  } done{*this};
  try {
    *count = 0;
    TableState* state = nullptr;
    int status = StoredState(path, table, &state);
    if (status != ISAM_OK || !state) return status;
    ResetScans();
    return CountRows(state->sqlName, count);
  } catch (...) {
    return ISAM_IO_ERROR;
  }
}

int Engine::ReadStored(const char* path, const TableDef& table,
                       const std::function<int(const unsigned char*, int)>& visit) {
  struct Done {
    Engine& engine;
    ~Done() { engine.store_->StopWaiting(); }
  } done{*this};
  try {
    TableState* state = nullptr;
    int status = StoredState(path, table, &state);
    if (status != ISAM_OK || !state) return status;
    ResetScans();
    // A window of rows at a time, from the last id read on: a walk holds no statement open
    // between windows, and no window holds more than a bounded part of a large table.
    std::unique_ptr<Statement> stmt =
        store_->Prepare("SELECT id, rec FROM " + state->sqlName +
                            " WHERE id > ?1 ORDER BY id LIMIT " + std::to_string(kStoredWindow),
                        Use::Read, &status);
    if (!stmt) return Failure(status);
    for (int64_t last = 0;;) {
      stmt->Bind(1, last);
      int rows = 0, step;
      while ((step = stmt->Step()) == kRow) {
        ++rows;
        last = stmt->Integer(0);
        int size = 0;
        const unsigned char* bytes = stmt->Bytes(1, &size);
        if (size != table.recordLength || !bytes) return ISAM_IO_ERROR;  // a damaged record
        if ((status = visit(bytes, size)) != ISAM_OK) return status;
      }
      stmt->Reset();
      if (step != ISAM_OK) return Failure(step);
      if (rows < kStoredWindow) return ISAM_OK;
    }
  } catch (...) {
    return ISAM_IO_ERROR;
  }
}

int Engine::MakeStored(const char* path, const StoredTable& table) {
  struct Done {
    Engine& engine;
    ~Done() { engine.store_->StopWaiting(); }
  } done{*this};
  try {
    if (!table.def) return ISAM_UNKNOWN_NAME;
    if (failed_) return failed_;
    if (refused_) return refused_;
    const int folderIndex = FolderOf(path);
    if (folderIndex < 0) return ISAM_FILE_NOT_FOUND;
    Folder& folder = *folders_[folderIndex];
    int status = Attach(folder, true);
    TableState* state = nullptr;
    if (status == ISAM_OK) status = State(folderIndex, *table.def, &state);
    if (status == ISAM_OK) status = CreateTable(folder, *state);
    for (int keyNumber : table.indexes) {
      if (status != ISAM_OK) break;
      const IndexDef* index = table.def->Index(keyNumber);
      status = index ? CreateIndex(folder, *state, *index) : ISAM_INVALID_KEY_NUMBER;
    }
    if (status == ISAM_OK) writesInProcess.fetch_add(1, std::memory_order_relaxed);
    return status;
  } catch (...) {
    return ISAM_IO_ERROR;
  }
}

int Engine::WriteStored(const char* path, const TableDef& table, const unsigned char* record) {
  try {
    if (refused_) return refused_;
    TableState* state = nullptr;
    int status = StoredState(path, table, &state);
    if (status != ISAM_OK) return status;
    if (!state) return ISAM_FILE_NOT_FOUND;
    std::vector<unsigned char> bytes(record, record + table.recordLength);
    int length = table.recordLength;
    Position& pos = state->shared;
    if (pos.engine_ != this) {
      pos.engine_ = this;
      positions_.push_back(&pos);
    }
    pos.Forget();
    pos.folder_ = state->folder;
    pos.table_ = &table;
    auto write = [&] { return Insert(*state, pos, bytes.data(), &length, nullptr, 0, true); };
    status = Running() ? write() : Atomically(write);
    if (status == ISAM_OK) writesInProcess.fetch_add(1, std::memory_order_relaxed);
    return status;
  } catch (...) {
    return ISAM_IO_ERROR;
  }
}

int Engine::ReadMoveMark(MoveMark* mark) {
  struct Done {
    Engine& engine;
    ~Done() { engine.store_->StopWaiting(); }
  } done{*this};
  *mark = MoveMark{};
  if (failed_) return failed_;
  return store_->ReadMoveMark(mark);
}

int Engine::WriteMoveMark(const MoveMark& mark) {
  if (!inTransaction_) return ISAM_TRANSACTION_ERROR;
  if (failed_) return failed_;
  ResetScans();
  const int status = store_->WriteMoveMark(mark);
  if (status != ISAM_OK) return Failure(status);
  writesInProcess.fetch_add(1, std::memory_order_relaxed);
  return ISAM_OK;
}

int Engine::MarkFoldersMoved() {
  return store_->MarkFolders(options_.root);
}

int Engine::FoldersAtOnce() const {
  return store_->AttachLimit() + 1;
}

int Engine::HoldWriteLock(bool hold) {
  if (Running() || snapshot_) return ISAM_TRANSACTION_ERROR;
  const int status = store_->HoldWriteLock(hold);
  store_->StopWaiting();
  return status;
}

bool Engine::WriteLockHeld() const {
  return store_->LockHeld();
}

void Engine::KeepTurn() {
  store_->KeepTurn();
}

}  // namespace isam
