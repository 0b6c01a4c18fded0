// The check of every call. With --check-twice every call of a mask function runs once more right
// after itself, with the answers, dialog actions and service answers its first run had; what the
// repeat changed beyond a message, and beyond what the call declares it adds on each call, is a
// finding. With --check-refused every call first runs once from the state before it, refused at
// its end by the guard (winapi/guarded_call.h); anything it left changed, beyond the exception the
// call declares, is a finding, and so is a box that says "Fehler" or "Es wurde nichts geändert."
// after a call that was not refused. Both put back the state they ran from (masks, document
// views, the database, every file of the run folder, the journal and every scripted answer), so
// that the scenario prints what it prints without the check.
#include <dlfcn.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <typeinfo>

#include "common/declaration_check.h"
#include "common/gate.h"
#include "common/mask_function.h"
#include "enforce32/attachment/claim_blocks.h"
#include "history32/history32.h"
#include "host/agreement_check.h"
#include "host/count_sign_check.h"
#include "host/scenario.h"
#include "host/sheet_check.h"
#include "host/world.h"
#include "isamdb/engine.h"
#include "maskwin3/field_watch.h"
#include "maskwin3/mask_journal.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/carried.h"
#include "officecore3/officecore3.h"
#include "owl/actions.h"
#include "winapi/guarded_call.h"
#include "winapi/journal.h"
#include "winapi/services.h"

namespace kvi::host {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDatabaseFile = "KVI.DB";
constexpr std::size_t kMostLinesShown = 12;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A connection that reads a folder's database, kept open for the file it was opened on: opening
// one reads the whole schema again, which was most of the time a check spent on the state of a
// call. It holds no lock between two reads, and each read sees what was committed since (the
// library compares the file's change counter, which every commit raises). A copy of the process
// reads through the one it inherits; a file removed and made again is a file of its own.
struct Leser {
  sqlite3* db = nullptr;
  dev_t device = 0;
  ino_t inode = 0;
};

// The connections kept open, closed when the process ends by its own exit (a copy ends by _exit
// and leaves them to the process it is a copy of).
struct Leserliste {
  std::map<std::string, Leser> leser;
  ~Leserliste() {
    for (auto& [file, l] : leser) sqlite3_close(l.db);
  }
};

sqlite3* LeserDerDatei(const fs::path& file) {
  static Leserliste liste;
  std::map<std::string, Leser>& leser = liste.leser;
  struct stat st {};
  if (stat(file.c_str(), &st) != 0) return nullptr;
  Leser& l = leser[file.string()];
  if (l.db && (l.device != st.st_dev || l.inode != st.st_ino)) {
    sqlite3_close(l.db);
    l.db = nullptr;
  }
  if (!l.db) {
    if (sqlite3_open_v2(file.c_str(), &l.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      sqlite3_close(l.db);
      l.db = nullptr;
      return nullptr;
    }
    l.device = st.st_dev;
    l.inode = st.st_ino;
  }
  return l.db;
}

// The database file of a folder as one block of bytes, read through the database library so that
// the locks of the engine's own connection stay as they are.
bool SerializeDatabase(const fs::path& file, std::string& bytes) {
  sqlite3* db = LeserDerDatei(file);
  if (!db) return false;
  sqlite3_int64 size = 0;
  if (unsigned char* data = sqlite3_serialize(db, "main", &size, 0)) {
    bytes.assign(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size));
    sqlite3_free(data);
    return true;
  }
  bytes.clear();  // a file without pages
  return sqlite3_errcode(db) == SQLITE_OK;
}

// An in-memory database made from serialized bytes (null when they can not be read).
sqlite3* OpenBytes(const std::string& bytes) {
  sqlite3* db = nullptr;
  if (sqlite3_open(":memory:", &db) != SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  if (bytes.empty()) return db;
  auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
  if (!copy) {
    sqlite3_close(db);
    return nullptr;
  }
  std::memcpy(copy, bytes.data(), bytes.size());
  if (sqlite3_deserialize(db, "main", copy, static_cast<sqlite3_int64>(bytes.size()),
                          static_cast<sqlite3_int64>(bytes.size()),
                          SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE) !=
      SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  return db;
}

// Puts serialized bytes back into a database file through the database library's backup, which
// the engine's connection sees as another workstation's commit.
bool RestoreDatabase(const fs::path& file, const std::string& bytes) {
  sqlite3* source = OpenBytes(bytes);
  if (!source) return false;
  sqlite3* target = nullptr;
  bool ok = false;
  if (sqlite3_open_v2(file.c_str(), &target, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(target, 5000);
    if (sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main")) {
      int rc = sqlite3_backup_step(backup, -1);
      ok = sqlite3_backup_finish(backup) == SQLITE_OK && rc == SQLITE_DONE;
    }
  }
  sqlite3_close(target);
  sqlite3_close(source);
  return ok;
}

// The rows of every table of a database: table name -> row id -> record bytes.
using Rows = std::map<std::string, std::map<int64_t, std::string>>;

Rows ReadRows(const std::string& bytes) {
  Rows rows;
  sqlite3* db = OpenBytes(bytes);
  if (!db) return rows;
  std::vector<std::pair<std::string, int>> tables;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT name, id FROM kvi_table", -1, &stmt, nullptr) == SQLITE_OK)
    while (sqlite3_step(stmt) == SQLITE_ROW)
      tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                          sqlite3_column_int(stmt, 1));
  sqlite3_finalize(stmt);
  for (const auto& [name, id] : tables) {
    auto& table = rows[name];
    std::string sql = "SELECT id, rec FROM t" + std::to_string(id);
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK)
      while (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, 1));
        table[sqlite3_column_int64(stmt, 0)] =
            std::string(data ? data : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 1)));
      }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return rows;
}

// A record or file as a reader sees it: printable bytes, others as '.', trailing blanks cut,
// at most 160 characters.
std::string Readable(const std::string& bytes) {
  std::string text;
  for (char c : bytes) {
    auto byte = static_cast<unsigned char>(c);
    text += byte >= 0x20 && byte != 0x7F ? c : '.';
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '.')) text.pop_back();
  if (text.size() > 160) text = text.substr(0, 160) + "...";
  return text;
}

// Bytes in hexadecimal, blank between.
std::string Hex(const std::string& bytes) {
  std::string text;
  char byte[4];
  for (char c : bytes) {
    std::snprintf(byte, sizeof byte, "%s%02x", text.empty() ? "" : " ",
                  static_cast<unsigned char>(c));
    text += byte;
  }
  return text.empty() ? "-" : text;
}

std::string Quote(const std::string& cp1252) {
  return "\"" + cp1252 + "\"";
}

std::string NothingNewTokens(const char* aendert) {
  return kvi::TokensOfKind(aendert, 'N');
}

const char* NahmeName(kvi::Nahme nahme) {
  switch (nahme) {
    case kvi::Nahme::Nichts:
      return "Nichts";
    case kvi::Nahme::Einmal:
      return "Einmal";
    case kvi::Nahme::Eingabe:
      return "Eingabe";
    case kvi::Nahme::NeueNummer:
      return "NeueNummer";
    case kvi::Nahme::GeleerteListe:
      return "GeleerteListe";
    case kvi::Nahme::Offen:
      break;
  }
  return "Offen";
}

// Requests to outside services that change nothing outside: a look-up that only answers, a
// sound, and requests whose whole effect lies where the check looks anyway (a mark of a document
// view, the claims statement's work table in the run folder's database). Their repeat is no
// finding; every other request is one, since it can not be taken back.
bool OnlyAsksOrShows(const std::string& service) {
  static const std::set<std::string> kServices = {
      "KVI_StartGetCourtFromPostalCode",
      "KVI_StartGetSpezialMahnFromPostalCode",
      "KVI_StartGetMGVFromAg",
      "KVI_StartGetMahnCourtFromNeuortPostalcode",
      "KVI_GetAnwVSInfo",
      "MessageBeep",
      "CKVI_FORD",
      "CKVI_FORD::Test_BewegVektor",
      "CKVI_FORD::Forderungen_Schreiben",
      "TDocView::KVI_AddMaskenSteuerzeichen",
  };
  return kServices.count(service) != 0;
}

bool NotDeclared(const kvi::AufrufBericht& report) {
  return !report.erklaerung || report.erklaerung->nahme == kvi::Nahme::Offen;
}

// A file handed over to another program is made anew by each run, and an earlier file that
// still stands under its name is kept beside it under the next free ".001", ".002", ...: a repeat
// that hands over nothing (an empty file) and keeps the first run's file beside it, byte for
// byte, has lost nothing and taken nothing. Such a pair is taken out of `twice` before the
// comparison.
void ForgetEmptyHandOvers(const std::map<std::string, std::string>& once,
                          std::map<std::string, std::string>& twice) {
  for (auto it = twice.begin(); it != twice.end();) {
    const fs::path kept(it->first);
    const std::string extension = kept.extension().string();
    const bool numbered =
        extension.size() == 4 && std::all_of(extension.begin() + 1, extension.end(),
                                             [](char c) { return c >= '0' && c <= '9'; });
    bool forget = false;
    if (numbered && !once.count(it->first)) {
      for (const auto& [path, bytes] : once) {
        const fs::path handed(path);
        if (handed.parent_path() != kept.parent_path() || handed.stem() != kept.stem() ||
            bytes != it->second)
          continue;
        auto now = twice.find(path);
        if (now != twice.end() && now->second.empty()) {
          now->second = bytes;
          forget = true;
          break;
        }
      }
    }
    it = forget ? twice.erase(it) : std::next(it);
  }
}

// The carried object that a field's number names, while a hold keeps released objects.
bool SameCarried(long a, long b) {
  kvi::Carried* x = kvi::CarriedKeptOrLive(static_cast<int32_t>(a));
  kvi::Carried* y = kvi::CarriedKeptOrLive(static_cast<int32_t>(b));
  if (!x || !y) return a == b;
  if (typeid(*x) != typeid(*y)) return false;
  auto* sx = kvi::CarriedAs<std::string>(static_cast<int32_t>(a));
  auto* sy = kvi::CarriedAs<std::string>(static_cast<int32_t>(b));
  if (sx && sy) return *sx == *sy;
  auto* cx = kvi::CarriedAs<kvi::CarriedArray<char>>(static_cast<int32_t>(a));
  auto* cy = kvi::CarriedAs<kvi::CarriedArray<char>>(static_cast<int32_t>(b));
  if (cx && cy) return *cx == *cy;
  auto* nx = kvi::CarriedAs<std::vector<int32_t>>(static_cast<int32_t>(a));
  auto* ny = kvi::CarriedAs<std::vector<int32_t>>(static_cast<int32_t>(b));
  if (nx && ny) return *nx == *ny;
  return true;  // an object of another kind: the same kind is all the host can tell
}

// The kind and contents of the object a field carries, taken when the state is captured: a call
// may release the object its repeat replaces, and two objects of equal contents are the same to
// the mask.
std::string CarriedContents(long handle) {
  const auto h = static_cast<int32_t>(handle);
  kvi::Carried* c = kvi::CarriedKeptOrLive(h);
  if (!c) return "";
  std::string kind = typeid(*c).name();
  if (auto* s = kvi::CarriedAs<std::string>(h)) return kind + ":" + *s;
  if (auto* a = kvi::CarriedAs<kvi::CarriedArray<char>>(h))
    return kind + ":" + std::string(a->begin(), a->end());
  if (auto* n = kvi::CarriedAs<std::vector<int32_t>>(h)) {
    for (int32_t v : *n) kind += ":" + std::to_string(v);
    return kind;
  }
  return kind;  // an object of another kind: the same kind is all the host can tell
}

}  // namespace

void Scenario::RememberHandOver(const Statement& s) {
  // The handler has read the field number already.
  int field = 0;
  if (FieldNumber(s.words[2], field)) handOvers_.insert({s.words[1], field});
}

namespace {

// A maker of a copy of a block the host hands over, as it stands now; empty for an object of
// another kind.
template <class T>
bool CopyMaker(int32_t handle, std::function<int32_t()>& remake) {
  if (const T* block = kvi::CarriedAs<T>(handle)) {
    remake = [copy = *block] { return kvi::Carry(copy); };
    return true;
  }
  return false;
}

std::function<int32_t()> RemakeOf(int32_t handle) {
  std::function<int32_t()> remake;
  CopyMaker<CKVI_FORD_MB>(handle, remake) || CopyMaker<CKVI_ZINS_MB>(handle, remake) ||
      CopyMaker<std::vector<int32_t>>(handle, remake) ||
      CopyMaker<kvi::CarriedArray<char>>(handle, remake);
  return remake;
}

}  // namespace

std::string Scenario::MaskName(const CKVI_Window* mask) const {
  for (const auto& [name, m] : masks_)
    if (m.get() == mask) return name;
  return "?";
}

bool Scenario::Capture(World& world) {
  world = World{};
  for (const auto& [name, mask] : masks_) {
    World::Mask m;
    m.caption = mask->GetWindowText();
    m.state = mask->GetMaskState();
    m.defaultButton = mask->DefaultButton();
    m.inputs = mask->Inputs();
    for (const auto& [number, f] : mask->Fields()) {
      World::Field w;
      w.text = f->control->GetWindowText();
      w.enabled = f->control->IsWindowEnabled();
      w.visible = f->control->IsWindowVisible();
      w.doubleValue = f->doubleValue;
      w.longValue = f->longValue;
      w.carried = CarriedContents(f->longValue);
      w.dateValue = f->dateValue;
      w.byteValue = f->byteValue;
      if (auto* list = dynamic_cast<TListBox*>(f->control.get())) {
        w.list = true;
        w.lines = list->Items();
        w.caret = list->GetSelIndex();
        if (list->IsMultipleSelection()) {
          std::vector<int> indexes(static_cast<std::size_t>(list->GetCount()) + 1);
          int n = list->GetSelIndexes(indexes.data(), static_cast<int>(indexes.size()));
          w.selected.assign(indexes.begin(), indexes.begin() + n);
        }
      }
      m.fields[number] = std::move(w);
    }
    world.masks.push_back(std::move(m));
  }
  world.focus = GetFocus();
  for (const auto& [name, view] : views_) world.views.emplace(name, *view);
  for (const auto& [name, history] : histories_) world.histories.emplace(name, *history);
  world.journal = kvi::Journal::Instance().Entries().size();
  world.answers = kvi::Journal::Instance().Answers();
  world.actions = kvi::UserActions::Instance().Queued();
  world.services = kvi::ServiceScript::Instance().Queued();
  if (database_) {
    world.hasFaults = true;
    world.faults = database_->Engine().TestFaults();
  }
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(options_.workDir, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (it->is_directory(error))
      world.folders.insert(fs::relative(it->path(), options_.workDir, error).string());
    if (!it->is_regular_file(error)) continue;
    const std::string relative = fs::relative(it->path(), options_.workDir, error).string();
    const std::string name = it->path().filename().string();
    if (name == kDatabaseFile) {
      std::string bytes;
      if (!SerializeDatabase(it->path(), bytes)) return false;
      world.databases[fs::path(relative).parent_path().string()] = std::move(bytes);
    } else if (!isam::IsEngineFile(name)) {
      world.files[relative] = ReadAll(it->path());
    }
  }
  return !error;
}

bool Scenario::Restore(const World& world, bool keepMadeDatabases) {
  // Only what lies on disk: the run of the check was a process of its own, whose memory went
  // with it.
  bool ok = true;
  bool restoredDatabase = false;
  std::error_code error;
  std::vector<fs::path> gone;
  for (auto it = fs::recursive_directory_iterator(options_.workDir, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    const std::string relative = fs::relative(it->path(), options_.workDir, error).string();
    const std::string name = it->path().filename().string();
    if (name == kDatabaseFile) {
      auto kept = world.databases.find(fs::path(relative).parent_path().string());
      if (kept == world.databases.end()) {
        // A folder's database that the run of the check made: this process never opened it.
        // One that the process this one is a copy of made, and holds open, is emptied where it
        // stands (the other process goes on with the same file), not removed.
        if (!keepMadeDatabases) {
          gone.push_back(it->path());
        } else if (!RestoreDatabase(it->path(), std::string())) {
          ok = false;
        } else {
          restoredDatabase = true;
        }
        continue;
      }
      std::string now;
      if (!SerializeDatabase(it->path(), now)) ok = false;
      if (now != kept->second) {
        restoredDatabase = true;
        if (!RestoreDatabase(it->path(), kept->second)) ok = false;
      }
    } else if (!world.files.count(relative)) {
      if (!isam::IsEngineFile(name) ||
          (!keepMadeDatabases && !world.databases.count(fs::path(relative).parent_path().string())))
        gone.push_back(it->path());
    }
  }
  // The engine forgets what it knew of the tables of the files put back (a table that the run
  // made, and that is gone again): a transaction begun and dropped does that, with the scripted
  // failures of the database out of the way until they are put back.
  if (database_ && restoredDatabase) {
    isam::Engine& engine = database_->Engine();
    isam::Faults faults = engine.TestFaults();
    engine.TestFaults() = isam::Faults{};
    if (engine.StartTransaction() == 0) engine.AbortTransaction();
    engine.TestFaults() = faults;
  }
  for (const fs::path& path : gone) fs::remove(path, error);
  for (const auto& [relative, bytes] : world.files) {
    fs::path path = options_.workDir / relative;
    std::error_code missing;
    if (fs::exists(path, missing) && ReadAll(path) == bytes) continue;
    fs::create_directories(path.parent_path(), missing);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
    if (!file.flush()) ok = false;
  }
  // Folders that the run made and that hold nothing now.
  std::vector<fs::path> folders;
  for (auto it = fs::recursive_directory_iterator(options_.workDir, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error))
    if (it->is_directory(error)) folders.push_back(it->path());
  std::sort(folders.rbegin(), folders.rend());
  for (const fs::path& folder : folders) {
    const std::string relative = fs::relative(folder, options_.workDir, error).string();
    if (!world.folders.count(relative) && fs::is_empty(folder, error)) fs::remove(folder, error);
  }
  // Folders that stood and that the run removed as it found them empty (the state after a call
  // that made a folder, put back after a copy that went back to the state before it).
  for (const std::string& relative : world.folders) {
    std::error_code made;
    fs::create_directories(options_.workDir / relative, made);
    if (made) ok = false;
  }
  return ok;
}

void Scenario::CompareWorlds(const World& before, const World& after, const std::string& allowed,
                             CKVI_Window* mask, const std::string& args, bool tablesFree,
                             bool newRowsFree, std::vector<std::string>& changes) {
  // Fields that the declaration names may change; for the others every change counts.
  std::set<std::pair<std::string, int>> free;
  for (const auto& [level, field] : kvi::NamedFields(allowed.c_str(), args.c_str(), mask))
    if (CKVI_Window* at = mask->MaskAtLevel(level)) free.insert({MaskName(at), field});
  for (std::size_t i = 0; i < masks_.size() && i < before.masks.size() && i < after.masks.size();
       ++i) {
    const std::string& name = masks_[i].first;
    const World::Mask& a = before.masks[i];
    const World::Mask& b = after.masks[i];
    // A declaration that names the mask itself lets its caption, state and inputs change.
    const bool maskFree = free.count({name, kvi::MaskJournal::kMaskItself}) != 0;
    if (a.caption != b.caption && !maskFree)
      changes.push_back(name + " Titel " + Quote(a.caption) + " -> " + Quote(b.caption));
    if (a.state != b.state && !maskFree)
      changes.push_back(name + " Maskenzustand " + std::to_string(a.state) + " -> " +
                        std::to_string(b.state));
    if (a.inputs.size() != b.inputs.size() && !maskFree)
      changes.push_back(name + " Eingaben " + std::to_string(a.inputs.size()) + " -> " +
                        std::to_string(b.inputs.size()));
    for (const auto& [number, fa] : a.fields) {
      auto it = b.fields.find(number);
      if (it == b.fields.end() || free.count({name, number})) continue;
      const World::Field& fb = it->second;
      const std::string field = name + "." + std::to_string(number);
      if (fa.list) {
        if (fa.lines != fb.lines) {
          std::string change = field + ": " + std::to_string(fa.lines.size()) + " -> " +
                               std::to_string(fb.lines.size()) + " Zeilen";
          for (std::size_t l = 0; l < std::max(fa.lines.size(), fb.lines.size()); ++l) {
            if (l < fa.lines.size() && l < fb.lines.size() && fa.lines[l] == fb.lines[l]) continue;
            change += ", Zeile " + std::to_string(l) + " " +
                      (l < fa.lines.size() ? Quote(fa.lines[l]) : std::string("-")) + " -> " +
                      (l < fb.lines.size() ? Quote(fb.lines[l]) : std::string("-"));
            break;
          }
          changes.push_back(change);
        } else if (fa.caret != fb.caret || fa.selected != fb.selected) {
          changes.push_back(field + ": Markierung " + std::to_string(fa.caret) + " -> " +
                            std::to_string(fb.caret));
        }
      }
      const bool sameValue =
          fa.doubleValue == fb.doubleValue && fa.dateValue == fb.dateValue &&
          fa.byteValue == fb.byteValue &&
          (fa.longValue == fb.longValue || SameCarried(fa.longValue, fb.longValue) ||
           (!fa.carried.empty() && fa.carried == fb.carried));
      const bool carried = kvi::CarriedKeptOrLive(static_cast<int32_t>(fb.longValue)) != nullptr;
      if (fa.text != fb.text && !carried)
        changes.push_back(field + " " + Quote(fa.text) + " -> " + Quote(fb.text));
      else if (!sameValue)
        changes.push_back(field + ": Wert geändert");
      if (fa.enabled != fb.enabled)
        changes.push_back(field + (fb.enabled ? " freigegeben" : " gesperrt"));
      if (fa.visible != fb.visible)
        changes.push_back(field + (fb.visible ? " sichtbar" : " verborgen"));
    }
  }
  // A document view is outside the process, as a service is: a call that adds on each call
  // may send it its table commands again.
  for (const auto& [name, view] : after.views) {
    auto it = before.views.find(name);
    if (it == before.views.end() || newRowsFree) continue;
    const auto& ta = it->second.Tables();
    const auto& tb = view.Tables();
    for (std::size_t t = 0; t < tb.size(); ++t) {
      std::size_t from = t < ta.size() ? ta[t].lines.size() : 0;
      if (t < ta.size() && ta[t].lines == tb[t].lines) continue;
      std::string change = name + " Tabelle " + Quote(tb[t].name) + ": " +
                           std::to_string(tb[t].lines.size() - std::min(from, tb[t].lines.size())) +
                           " Befehle neu";
      if (from < tb[t].lines.size()) change += ", zuerst " + Quote(tb[t].lines[from]);
      changes.push_back(change);
    }
    if (it->second.Marks() != view.Marks()) changes.push_back(name + ": Steuerzeichen geändert");
  }
  // The document history holds the file its next entries belong to: told the file it holds
  // already, it is as it was.
  for (const auto& [name, history] : after.histories) {
    auto it = before.histories.find(name);
    if (it != before.histories.end() && it->second.AccountNo() != history.AccountNo())
      changes.push_back(name + ": Akte gesetzt " + Quote(history.AccountNo()));
  }
  // A request to an outside service can not be taken back.
  const auto& entries = kvi::Journal::Instance().Entries();
  const auto lines =
      kvi::Journal::Instance().Lines([this](HWND window) { return WindowName(window); });
  for (std::size_t i = before.journal; i < entries.size() && i < lines.size(); ++i)
    if (entries[i].kind == kvi::JournalEntry::Kind::Call && !tablesFree && !newRowsFree &&
        !OnlyAsksOrShows(entries[i].caption))
      changes.push_back(lines[i]);

  // The database, table by table, then every other file.
  std::set<std::string> folders;
  for (const auto& [folder, bytes] : before.databases) folders.insert(folder);
  for (const auto& [folder, bytes] : after.databases) folders.insert(folder);
  for (const std::string& folder : folders) {
    auto a = before.databases.find(folder);
    auto b = after.databases.find(folder);
    const std::string empty;
    const std::string& bytesA = a == before.databases.end() ? empty : a->second;
    const std::string& bytesB = b == after.databases.end() ? empty : b->second;
    if (bytesA == bytesB || tablesFree) continue;
    Rows rowsA = ReadRows(bytesA);
    Rows rowsB = ReadRows(bytesB);
    std::set<std::string> tables;
    for (const auto& [table, rows] : rowsA) tables.insert(table);
    for (const auto& [table, rows] : rowsB) tables.insert(table);
    const std::string where = folder.empty() ? "" : " (" + folder + ")";
    for (const std::string& table : tables) {
      const auto& ra = rowsA[table];
      const auto& rb = rowsB[table];
      if (ra == rb) continue;
      // Records are compared by their bytes: a record written anew with the same bytes (under a
      // new row) is no change. What is left pairs up by row where it can (changed), the rest is
      // new or gone.
      std::multiset<std::string> kept;
      for (const auto& [id, record] : ra) kept.insert(record);
      std::map<int64_t, std::string> added;
      for (const auto& [id, record] : rb) {
        auto same = kept.find(record);
        if (same != kept.end())
          kept.erase(same);
        else
          added[id] = record;
      }
      std::map<int64_t, std::string> removed;
      for (const auto& [id, record] : ra)
        if (kept.count(record)) {
          kept.erase(kept.find(record));
          removed[id] = record;
        }
      std::size_t shown = 0;
      auto show = [&](const std::string& change) {
        if (shown++ < kMostLinesShown) changes.push_back(change);
      };
      const std::string prefix = "Tabelle " + table + where + " Satz ";
      for (const auto& [id, record] : added) {
        auto old = removed.find(id);
        if (old == removed.end()) {
          if (!newRowsFree) show(prefix + std::to_string(id) + " neu: " + Readable(record));
          continue;
        }
        const std::string was = old->second;
        removed.erase(old);
        if (newRowsFree) continue;  // a counter, a total, a stored sheet
        std::size_t at = 0;
        while (at < was.size() && at < record.size() && was[at] == record[at]) ++at;
        show(prefix + std::to_string(id) + " geändert ab Byte " + std::to_string(at) + ": " +
             Hex(was.substr(at, 12)) + " -> " + Hex(record.substr(at, 12)) + " (" +
             Quote(Readable(was.substr(at > 8 ? at - 8 : 0, 40))) + ")");
      }
      for (const auto& [id, record] : removed)
        show(prefix + std::to_string(id) + " gelöscht: " + Readable(record));
      if (shown > kMostLinesShown)
        changes.push_back("Tabelle " + table + where + ": " +
                          std::to_string(shown - kMostLinesShown) + " Sätze mehr");
    }
  }
  if (tablesFree) return;
  for (const auto& [path, bytes] : after.files) {
    auto old = before.files.find(path);
    if (old == before.files.end()) {
      if (!newRowsFree) changes.push_back("Datei " + path + " neu");
    } else if (old->second != bytes && !newRowsFree) {
      changes.push_back("Datei " + path + " geändert (" + std::to_string(old->second.size()) +
                        " -> " + std::to_string(bytes.size()) + " Bytes)");
    }
  }
  for (const auto& [path, bytes] : before.files)
    if (!after.files.count(path)) changes.push_back("Datei " + path + " gelöscht");
}

void Scenario::Finding(const Statement& s, const std::string& what,
                       const std::vector<std::string>& lines) {
  // The statement as the scenario wrote it (UTF-8), then the rest in this program's code page.
  std::string text = "Zeile " + std::to_string(s.lineNo) + ":";
  for (const std::string& word : s.words) text += " " + FromUtf8(word);
  text += "\n  " + what;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i == kMostLinesShown * 2) {
      text += "\n    ... " + std::to_string(lines.size() - i) + " mehr";
      break;
    }
    text += "\n    " + lines[i];
  }
  findings_.push_back(ToUtf8(text));
}

std::string Declared(const kvi::AufrufBericht& report) {
  if (!report.gelaufen) return "ohne Erklärung (kein erklärter Aufruf gelaufen)";
  if (!report.erklaerung) return "ohne Erklärung";
  std::string text = std::string("erklärt ") + NahmeName(report.erklaerung->nahme);
  if (report.erklaerung->aendert && *report.erklaerung->aendert)
    text += std::string(" \"") + report.erklaerung->aendert + "\"";
  if (report.erklaerung->ausnahme != kvi::Ausnahme::Keine) text += ", mit Ausnahme";
  return text;
}

std::string ArgsOf(const Statement& s) {
  if (s.words[0] == "xcall") return {};
  const std::size_t at = s.words[0] == "hook" || s.words[0] == "event" ? 5 : 3;
  return s.words.size() > at ? FromUtf8(s.words[at]) : std::string();
}

namespace {

// A copy of the process that runs a check or a variant holds at most two gigabytes: a count
// without its bound that makes a library reserve memory for it ends the copy (a finding, "endete
// nicht regulär") before it takes the machine's memory. A sanitized build reserves its shadow
// memory beyond any such limit; its tests bound the memory in use through the sanitizer
// (hard_rss_limit_mb).
void SpeicherBegrenzen() {
#ifndef __SANITIZE_ADDRESS__
  constexpr rlim_t kGrenze = rlim_t{2} << 30;
  rlimit grenze{};
  if (getrlimit(RLIMIT_AS, &grenze) == 0 &&
      (grenze.rlim_max == RLIM_INFINITY || grenze.rlim_max > kGrenze)) {
    grenze.rlim_cur = kGrenze;
    setrlimit(RLIMIT_AS, &grenze);
  }
#endif
}

}  // namespace

// Runs `run` in a process of its own, a copy of this one, and gives back what it found: the
// memory of the libraries, the masks, the journal and the scripted answers stay as they are here;
// the files it wrote are put back by the caller. A copy that ends other than by its own exit
// (a crash, a sanitizer's stop) is a finding itself.
std::vector<std::string> Scenario::InCopy(const std::function<std::vector<std::string>()>& run) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {"kein Prüflauf möglich (pipe)"};
  std::cout.flush();
  std::cerr.flush();
  const pid_t child = fork();
  if (child < 0) {
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    return {"kein Prüflauf möglich (fork)"};
  }
  if (child == 0) {
    close(pipeEnds[0]);
    SpeicherBegrenzen();
    kvi::ReachFromScenario(false);
    std::string text;
    for (const std::string& line : run()) text += line + '\0';
    for (std::size_t at = 0; at < text.size();) {
      ssize_t n = write(pipeEnds[1], text.data() + at, text.size() - at);
      if (n <= 0) break;
      at += static_cast<std::size_t>(n);
    }
    close(pipeEnds[1]);
    _exit(0);
  }
  close(pipeEnds[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(n));
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\0', at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    lines.push_back("der Prüflauf endete nicht regulär (Status " + std::to_string(status) + ")");
  return lines;
}

namespace {

bool WriteAll(int fd, const std::string& text) {
  for (std::size_t at = 0; at < text.size();) {
    const ssize_t n = write(fd, text.data() + at, text.size() - at);
    if (n <= 0) return false;
    at += static_cast<std::size_t>(n);
  }
  return true;
}

std::string ReadToEnd(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(n));
  return text;
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\0', at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

}  // namespace

std::vector<std::string> Scenario::InWaitingCopy(
    const std::function<void(const std::string&, const Emit&)>& run,
    const std::function<std::string()>& meanwhile) {
  int told[2];
  int back[2];
  if (pipe(told) != 0) {
    meanwhile();
    return {"kein Prüflauf möglich (pipe)"};
  }
  if (pipe(back) != 0) {
    close(told[0]);
    close(told[1]);
    meanwhile();
    return {"kein Prüflauf möglich (pipe)"};
  }
  std::cout.flush();
  std::cerr.flush();
  const pid_t child = fork();
  if (child < 0) {
    for (int fd : {told[0], told[1], back[0], back[1]}) close(fd);
    meanwhile();
    return {"kein Prüflauf möglich (fork)"};
  }
  if (child == 0) {
    close(told[1]);
    close(back[0]);
    SpeicherBegrenzen();
    kvi::ReachFromScenario(false);
    const std::string text = ReadToEnd(told[0]);
    close(told[0]);
    // Each line goes out as it comes: a crash later keeps what went before.
    run(text, [&](const std::string& line) { WriteAll(back[1], line + '\0'); });
    close(back[1]);
    _exit(0);
  }
  close(told[0]);
  close(back[1]);
  const std::string text = meanwhile();
  WriteAll(told[1], text);
  close(told[1]);
  std::vector<std::string> lines = LinesOf(ReadToEnd(back[0]));
  close(back[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    lines.push_back("der Prüflauf endete nicht regulär (Status " + std::to_string(status) + ")");
  return lines;
}

std::vector<std::string> Scenario::InCopyUnless(
    bool here, const std::function<std::vector<std::string>()>& run) {
  if (!here) return InCopy(run);
  std::cout.flush();
  std::cerr.flush();
  return run();
}

void Scenario::CheckRefused(const Statement& s, CKVI_Window* mask, void* symbol,
                            const CallBody& call, const World& before) {
  std::vector<std::string> found = InCopy([&] {
    std::vector<std::string> lines;
    kvi::CarriedHold();
    kvi::AmEndeAblehnenSetzen(true);
    kvi::AufrufBerichtLeeren();
    silentRun_ = true;
    call(mask, symbol);
    kvi::AmEndeAblehnenSetzen(false);
    const kvi::AufrufBericht report = kvi::LetzterAufruf();
    std::vector<std::string> changes;
    if (database_ && database_->Engine().InTransaction()) {
      changes.push_back("die Transaktion läuft nach dem Aufruf noch");
      database_->KVI_AbortTransaction();
    }
    World after;
    if (!Capture(after)) {
      changes.push_back("Zustand nach dem Aufruf nicht lesbar");
    } else {
      const kvi::Erklaerung* e = report.erklaerung;
      const bool exception = e && e->ausnahme != kvi::Ausnahme::Keine &&
                             e->ausnahme != kvi::Ausnahme::MeldetUndGibtNull;
      const bool keepsRecords = exception && e->ausnahme != kvi::Ausnahme::SetztBeiFehler;
      CompareWorlds(before, after, exception ? e->aendert : "", mask, ArgsOf(s), keepsRecords,
                    false, changes);
      // A refused call frees no object that a field carries: one freed stands in its field as a
      // handle that names nothing.
      for (const auto& [name, m] : masks_)
        for (const auto& [number, f] : m->Fields()) {
          const auto handle = static_cast<int32_t>(f->longValue);
          if (handle && !kvi::CarriedObject(handle) && kvi::CarriedKeptOrLive(handle))
            changes.push_back(name + "." + std::to_string(number) +
                              ": trägt ein Objekt, das der abgelehnte Aufruf freigab");
        }
    }
    if (report.gelaufen && !report.abgelehnt)
      changes.insert(changes.begin(), "der Aufruf endete nicht abgelehnt");
    if (changes.empty()) return lines;
    lines.push_back("Am Ende abgelehnt, " + Declared(report) + ", blieb geändert:");
    lines.insert(lines.end(), changes.begin(), changes.end());
    return lines;
  });
  if (!found.empty()) {
    const std::string what = found.front();
    Finding(s, what, std::vector<std::string>(found.begin() + 1, found.end()));
  }
  if (!Restore(before)) {
    checkBroken_ = true;
    Finding(s, "Zustand vor dem Aufruf nicht wiederhergestellt; die Prüfung endet hier", {});
  }
}

void Scenario::CheckDeclared(const Statement& s) {
  const kvi::AufrufBericht& report = kvi::LetzterAufruf();
  if (!report.gelaufen || report.befunde.empty()) return;
  Finding(s, "Erster Lauf, " + Declared(report) + ", änderte, was die Erklärung nicht nennt:",
          report.befunde);
}

void Scenario::CheckBoxes(const Statement& s, std::size_t journalFrom, CKVI_Window* mask,
                          const World& before) {
  const kvi::AufrufBericht& report = kvi::LetzterAufruf();
  // A run whose items are steps of their own passes over an item refused for itself and names it
  // in a box that speaks of that item ("... wird nicht noch einmal storniert. Es wurde nichts
  // geändert."), while the run goes on and keeps the others: neither the run is refused nor is
  // the box of the whole call.
  if (report.erklaerung && report.erklaerung->ausnahme == kvi::Ausnahme::EineEinheitJePosten)
    return;
  const auto& entries = kvi::Journal::Instance().Entries();
  const std::string nothing = "Es wurde nichts geändert.";
  std::vector<std::string> boxes, nothingBoxes;
  for (std::size_t i = journalFrom; i < entries.size(); ++i) {
    const kvi::JournalEntry& e = entries[i];
    if (e.kind != kvi::JournalEntry::Kind::Box && e.kind != kvi::JournalEntry::Kind::Message)
      continue;
    std::string text = e.text;
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\r'))
      text.pop_back();
    const bool endsNothing =
        text.size() >= nothing.size() &&
        text.compare(text.size() - nothing.size(), nothing.size(), nothing) == 0;
    if (endsNothing) nothingBoxes.push_back("[" + e.caption + "] " + e.text);
    if (e.caption == "Fehler" || endsNothing) boxes.push_back("[" + e.caption + "] " + e.text);
  }
  if (!report.abgelehnt && !boxes.empty())
    Finding(s, "Fehlermeldung ohne abgelehnten Aufruf, " + Declared(report) + ":", boxes);
  // The answer must say what the box and the refusal say: a refused call answers its failure
  // value (1000, -1000, the row's), not 0 (done), unless 0 is its answer then by design (its
  // failure value is 0, it found nothing new, a declared exception that reports and answers 0, a
  // call not yet declared). A body that answered 0 after its refusing reporter is the guard's
  // design: the guard answers the failure value for it.
  if (report.abgelehnt && !report.eigenesErgebnis && lastResult_ == "0")
    Finding(s,
            "Fehlermeldung ohne abgelehnten Aufruf in der Antwort: abgelehnt, doch als erledigt "
            "beantwortet (0), " +
                Declared(report) + ":",
            boxes.empty() ? std::vector<std::string>{"(keine Meldung)"} : boxes);
  // A box that says nothing was changed must be true: the call left everything as it was.
  if (nothingBoxes.empty()) return;
  World after;
  if (!Capture(after)) return;
  std::vector<std::string> changes;
  CompareWorlds(before, after, "", mask, ArgsOf(s), false, false, changes);
  if (changes.empty()) return;
  changes.insert(changes.begin(), nothingBoxes.begin(), nothingBoxes.end());
  Finding(s,
          "\"Es wurde nichts geändert.\" nach einem Aufruf, der etwas änderte, " +
              Declared(report) + ":",
          changes);
}

// A box with one button (or a numbered message) shown while the call's unit of work held the
// office's write lock: every other workstation waits for it as long as the clerk reads it, and on
// a server the unit ends once its bound is over. Such a box belongs after the commit. Checked on
// every run, on both stores.
void Scenario::CheckHeldBoxes(const Statement& s, std::size_t journalFrom) {
  const auto& entries = kvi::Journal::Instance().Entries();
  std::vector<std::string> held;
  for (std::size_t i = journalFrom; i < entries.size(); ++i) {
    const kvi::JournalEntry& e = entries[i];
    const bool oneButton = e.kind == kvi::JournalEntry::Kind::Message ||
                           (e.kind == kvi::JournalEntry::Kind::Box && (e.style & 0xF) == MB_OK);
    if (e.heldOffice && oneButton) held.push_back("[" + e.caption + "] " + e.text);
  }
  if (!held.empty())
    Finding(
        s, "Meldung mit einer Schaltfläche, während die Einheit die Kanzlei gesperrt hielt:", held);
}

void Scenario::CheckTwice(const Statement& s, CKVI_Window* mask, void* symbol, const CallBody& call,
                          const World& before) {
  const kvi::AufrufBericht first = kvi::LetzterAufruf();
  World once;
  if (database_ && database_->Engine().InTransaction()) {
    Finding(s, "Die Transaktion läuft nach dem Aufruf noch; keine Wiederholung", {});
    return;
  }
  if (!Capture(once)) {
    Finding(s, "Zustand nach dem Aufruf nicht lesbar; keine Wiederholung", {});
    return;
  }
  // In a copy that ends after this call, the repeat runs here: nothing after it needs the state
  // of the first run back.
  const bool here = lastInCopy_;
  std::vector<std::string> found = InCopyUnless(here, [&] {
    std::vector<std::string> lines;
    // The repeat has the answers, dialog actions and service answers the first run had.
    kvi::Journal::Instance().SetAnswers(before.answers);
    kvi::UserActions::Instance().SetQueued(before.actions);
    kvi::ServiceScript::Instance().SetQueued(before.services);
    if (database_ && before.hasFaults) database_->Engine().TestFaults() = before.faults;
    // A list that the host fills afresh for each call is put back as it stood before the first
    // call: cleared where the host cleared it, as the scenario left it where it did not.
    const kvi::Erklaerung* e = first.erklaerung;
    const std::string afresh = !e ? std::string()
                               : e->nahme == kvi::Nahme::GeleerteListe
                                   ? std::string(e->aendert)
                                   : kvi::TokensOfKind(e->aendert, 'H');
    if (!afresh.empty())
      for (const auto& [level, field] : kvi::NamedFields(afresh.c_str(), ArgsOf(s).c_str(), mask))
        if (CKVI_Window* at = mask->MaskAtLevel(level))
          if (MaskField* f = at->Field(field))
            if (auto* list = dynamic_cast<TListBox*>(f->control.get())) {
              list->ClearList();
              const World::Field* was = nullptr;
              const std::string name = MaskName(at);
              for (std::size_t i = 0; i < masks_.size() && i < before.masks.size(); ++i)
                if (masks_[i].first == name) {
                  auto it = before.masks[i].fields.find(field);
                  if (it != before.masks[i].fields.end()) was = &it->second;
                }
              if (!was) continue;
              for (const std::string& line : was->lines) list->AddString(line.c_str());
              if (list->IsMultipleSelection())
                list->SetSelIndexes(was->selected.data(), static_cast<int>(was->selected.size()),
                                    true);
              else if (was->caret >= 0)
                list->SetSelIndex(was->caret);
            }
    // A block the host handed over and the first run freed is built again as it stood before
    // that run, as the host builds it for each call; its field gets the first run's (stale)
    // handle back after the repeat.
    std::vector<std::tuple<CKVI_Window*, int, int32_t, int32_t>> renewed;
    for (const LiveHandOver& h : liveHandOvers_) {
      CKVI_Window* at = MaskByName(h.mask);
      if (!at || kvi::CarriedObject(h.handle) || ReadLong(at, 0, h.field) != h.handle) continue;
      const int32_t given = h.remake();
      WriteLong(at, 0, h.field, given);
      renewed.emplace_back(at, h.field, h.handle, given);
    }
    kvi::CarriedHold();
    kvi::AufrufBerichtLeeren();
    silentRun_ = true;
    call(mask, symbol);
    for (const auto& [at, field, was, given] : renewed)
      if (ReadLong(at, 0, field) == given) WriteLong(at, 0, field, was);
    std::vector<std::string> changes;
    if (database_ && database_->Engine().InTransaction()) {
      changes.push_back("die Transaktion läuft nach der Wiederholung noch");
      database_->KVI_AbortTransaction();
    }
    World twice;
    if (!Capture(twice)) {
      changes.push_back("Zustand nach der Wiederholung nicht lesbar");
    } else {
      ForgetEmptyHandOvers(once.files, twice.files);
      const bool adds =
          e && (e->nahme == kvi::Nahme::Eingabe || e->nahme == kvi::Nahme::NeueNummer);
      // A list that the host clears before the call is compared with what the first call put in.
      // A field that a repeat sets to say "nothing new" may change whatever the call takes.
      CompareWorlds(once, twice, adds ? e->aendert : NothingNewTokens(e ? e->aendert : ""), mask,
                    ArgsOf(s), false, adds, changes);
    }
    if (changes.empty()) return lines;
    lines.push_back("Wiederholt, " + Declared(first) + ", änderte:");
    lines.insert(lines.end(), changes.begin(), changes.end());
    return lines;
  });
  if (!found.empty()) {
    const std::string what = found.front();
    Finding(s, what, std::vector<std::string>(found.begin() + 1, found.end()));
  }
  if (here) return;
  if (!Restore(once)) {
    checkBroken_ = true;
    Finding(s, "Zustand nach dem ersten Aufruf nicht wiederhergestellt; die Prüfung endet hier",
            {});
  }
}

Scenario::ListLines Scenario::AllListLines() const {
  ListLines lines;
  for (const auto& [name, mask] : masks_)
    for (const auto& [number, f] : mask->Fields())
      if (auto* list = dynamic_cast<TListBox*>(f->control.get()))
        lines[{name, number}] = list->Items();
  return lines;
}

namespace {

// Whose cost sheet the lists are that a call of `symbol` (export `name`) changes: the lawyer's
// for feecalc32, the notary's for costcalc32 (GNotKG for its exports of that law); none for the
// other libraries.
std::optional<Blattart> BlattDesAufrufs(void* symbol, const std::string& name) {
  Dl_info info{};
  if (!dladdr(symbol, &info) || !info.dli_fname) return std::nullopt;
  const std::string file = fs::path(info.dli_fname).filename().string();
  if (file == "libfeecalc32.so") return Blattart::Anwalt;
  if (file == "libcostcalc32.so")
    return name.find("GNOTKG") != std::string::npos ? Blattart::NotarGnotkg : Blattart::NotarKostO;
  return std::nullopt;
}

// How the agreement check reads the masks of a call on `mask`: the lines of a list, and the
// number of a double, integer or text field, at a window level from it.
MaskenLeser LeserDerMaske(CKVI_Window* mask) {
  auto feld = [mask](int ebene, int nummer) -> MaskField* {
    CKVI_Window* at = mask ? mask->MaskAtLevel(ebene) : nullptr;
    if (!at || !at->Fields().count(nummer)) return nullptr;
    return at->Fields().at(nummer).get();
  };
  MaskenLeser leser;
  leser.liste = [feld](int ebene, int nummer) -> std::optional<std::vector<std::string>> {
    MaskField* f = feld(ebene, nummer);
    auto* list = f ? dynamic_cast<TListBox*>(f->control.get()) : nullptr;
    if (!list) return std::nullopt;
    return list->Items();
  };
  leser.zahl = [feld](int ebene, int nummer) -> std::optional<double> {
    MaskField* f = feld(ebene, nummer);
    if (!f) return std::nullopt;
    if (f->kind == FieldKind::Double) return f->doubleValue;
    if (f->kind == FieldKind::Long) return static_cast<double>(f->longValue);
    if (dynamic_cast<TListBox*>(f->control.get())) return std::nullopt;
    const kvi::Geprueft<double> zahl = kvi::ZahlLesen(f->Text(), "Das Feld");
    if (!zahl) return std::nullopt;
    return *zahl;
  };
  return leser;
}

}  // namespace

void Scenario::CheckWritten(const Statement& s, void* symbol, const ListLines& before) {
  std::vector<std::string> records = std::move(recordFindings_);
  recordFindings_.clear();
  if (options_.checkBytes && !records.empty())
    Finding(s, "Sätze, die der Aufruf schrieb, mit einem Text, den ein NUL-Byte teilt:", records);
  std::set<std::string> known;
  if (options_.checkBytes)
    for (const auto& [at, lines] : before) known.insert(lines.begin(), lines.end());
  const std::optional<Blattart> art = BlattDesAufrufs(symbol, s.words[1]);
  const std::vector<std::string> none;
  for (const auto& [at, lines] : AllListLines()) {
    auto was = before.find(at);
    const std::vector<std::string>& old = was == before.end() ? none : was->second;
    if (options_.checkSums && old != lines) {
      const std::vector<std::string> sign = AnzahlVorzeichenPruefen(old, lines);
      if (!sign.empty())
        Finding(s,
                "Liste " + at.first + "." + std::to_string(at.second) +
                    ": Summen, die nicht zu den Zeilen passen: ein Betrag gegen das Vorzeichen "
                    "seiner Anzahl:",
                sign);
    }
    if (old == lines || !IstKostenblatt(lines)) continue;
    const std::string list = at.first + "." + std::to_string(at.second);
    if (options_.checkBytes) {
      const std::vector<std::string> cut = ZeilenBytesPruefen(old, lines, known);
      if (!cut.empty())
        Finding(s, "Kostenblatt " + list + ": Zeilen, die der Aufruf schrieb, nicht ganz:", cut);
    }
    if (options_.checkSums && art) {
      const std::vector<std::string> sums = SummenPruefen(*art, old, lines);
      if (!sums.empty())
        Finding(s, "Kostenblatt " + list + ": Summen, die nicht zu den Zeilen passen:", sums);
    }
  }
}

namespace {

// The fields the running call looked up and its masks did not have.
std::vector<std::pair<CKVI_Window*, int>>& MissingFields() {
  static std::vector<std::pair<CKVI_Window*, int>> missing;
  return missing;
}

void NoteMissingField(CKVI_Window& mask, int number) {
  auto& missing = MissingFields();
  const std::pair<CKVI_Window*, int> field{&mask, number};
  if (std::find(missing.begin(), missing.end(), field) == missing.end()) missing.push_back(field);
}

}  // namespace

bool Scenario::ItemsNameFields(const Statement& s, CKVI_Window* mask) {
  const std::string args = ArgsOf(s);
  std::vector<long> items;
  {
    std::string item;
    for (std::size_t i = 0; i <= args.size(); ++i) {
      if (i == args.size() || args[i] == ',') {
        const Geprueft<long> number = AnzahlLesen(item, "", kJedeNummer);
        items.push_back(number ? *number : -1);
        item.clear();
      } else {
        item += args[i];
      }
    }
  }
  auto maskName = [this](CKVI_Window* m) {
    for (const auto& [name, known] : masks_)
      if (known.get() == m) return name;
    return std::string("?");
  };
  // The item of the mode: the first, or for the event hooks the second (the first is the list).
  const std::size_t modeItem = s.words[0] == "hook" || s.words[0] == "event" ? 1 : 0;
  auto named = [&](long number) {
    for (std::size_t i = 0; i < items.size(); ++i)
      if (i != modeItem && items[i] == number) return true;
    return false;
  };
  auto refuse = [&](CKVI_Window* m, long number) {
    std::string which;
    for (std::size_t i = 0; i < items.size(); ++i)
      if (i != modeItem && items[i] == number)
        which += (which.empty() ? "" : ", ") + std::to_string(i);
    return Fail("Posten " + which + " nennt Feld " + std::to_string(number) + ", das die Maske " +
                maskName(m) + " nicht hat");
  };
  // The fields the call looked up through an item and found on none of its masks.
  for (const auto& [m, number] : MissingFields()) {
    if (number <= 0 || !named(number)) continue;
    bool somewhere = false;
    for (int level = 0; level >= -2; --level)
      if (CKVI_Window* at = mask->MaskAtLevel(level); at && at->Fields().count(number))
        somewhere = true;
    if (!somewhere) return refuse(mask, number);
  }
  return true;
}

void Scenario::RunCall(const Statement& s, CKVI_Window* mask, void* symbol, const CallBody& call) {
  if (!options_.checkLastCall || s.lineNo == lastCallLine_) {
    RunCheckedCall(s, mask, symbol, call);
    return;
  }
  // A call before the last: run as without the checks, noting what it hands out.
  const Options checks = options_;
  options_.checkTwice = options_.checkRefused = options_.checkSums = options_.checkBytes =
      options_.checkStale = options_.checkDigits = options_.checkEra = false;
  staleNoted_ = checks.checkStale;
  RunCheckedCall(s, mask, symbol, call);
  staleNoted_ = false;
  options_ = checks;
}

void Scenario::RunCheckedCall(const Statement& s, CKVI_Window* mask, void* symbol,
                              const CallBody& call) {
  // The check of every call runs only on a state it can put back: no transaction of the host's
  // open around the statement.
  const bool check = (options_.checkTwice || options_.checkRefused) && !checkBroken_ &&
                     !(database_ && database_->Engine().InTransaction());
  const bool written = options_.checkSums || options_.checkBytes;
  ListLines listsBefore;
  if (written) listsBefore = AllListLines();
  // The fields the call writes as the total of a sheet, as they stand before it (the agreement
  // check, agreement_check.h).
  const MaskenLeser leser = LeserDerMaske(mask);
  SummenfelderVorher totalsBefore;
  if (options_.checkSums) totalsBefore = SummenfelderMerken(s.words[1], ArgsOf(s), leser);
  recordFindings_.clear();
  World world;
  if (check && !Capture(world)) {
    checkBroken_ = true;
    Finding(s, "Zustand nicht lesbar; die Prüfung endet hier", {});
  }
  if (check && !checkBroken_) {
    ++callsChecked_;
    if (options_.checkRefused) CheckRefused(s, mask, symbol, call, world);
  }
  liveHandOvers_.clear();
  if (check && options_.checkTwice)
    for (const auto& [name, field] : handOvers_)
      if (CKVI_Window* at = MaskByName(name)) {
        const int32_t handle = ReadLong(at, 0, field);
        if (std::function<int32_t()> remake = RemakeOf(handle))
          liveHandOvers_.push_back({name, field, handle, std::move(remake)});
      }
  const std::size_t journalFrom = kvi::Journal::Instance().Entries().size();
  kvi::ErklaerungPruefen(check);
  const StaleWatch stale = BeforeStale();
  const EraWatch era = BeforeEra(s, mask, symbol, call);
  WithChanges([&] {
    kvi::AufrufBerichtLeeren();
    // The explorer of calls and the check of output left standing note the fields the call looks
    // up, and nothing of the host's own.
    kvi::WatchFieldLookups(StaleLookupWatch(stale));
    MissingFields().clear();
    if (!silentRun_) kvi::WatchMissingFieldLookups(&NoteMissingField);
    const std::string result = call(mask, symbol);
    lastResult_ = result;
    kvi::WatchFieldLookups(nullptr);
    kvi::WatchMissingFieldLookups(nullptr);
    out_ << "= " << result << "\n";
  });
  kvi::ErklaerungPruefen(false);
  AfterStale(s, mask, stale);
  if (written || options_.checkStale || options_.checkDigits || options_.checkEra) {
    if (!check) ++callsChecked_;
    if (written) CheckWritten(s, symbol, listsBefore);
    if (options_.checkSums && !kvi::LetzterAufruf().abgelehnt) {
      const std::vector<std::string> totals =
          SummenfelderPruefen(s.words[1], ArgsOf(s), leser, totalsBefore);
      if (!totals.empty())
        Finding(s,
                "Summen, die nicht zu den Zeilen passen, in Feldern, die der Aufruf als Summe "
                "des Blatts schrieb:",
                totals);
    }
  }
  CheckHeldBoxes(s, journalFrom);
  if (options_.checkDigits) CheckDigits(s, journalFrom);
  CheckEra(s, mask, era, lastResult_);
  if (options_.checkSums || options_.checkEra) CheckFeeTables(s, mask, lastResult_);
  if (options_.checkSums || options_.checkEra) CheckInterest(s, mask, journalFrom);
  if (check && !checkBroken_) {
    CheckDeclared(s);
    if (kvi::LetzterAufruf().ohneErklaerung)
      Finding(s, "ohne Erklärung gerufen und abgelehnt (ein Export ohne Erklärung)", {});
    if (NotDeclared(kvi::LetzterAufruf())) {
      std::string name = s.words[1] + " \"" + ArgsOf(s) + "\"";
      if (std::find(undeclared_.begin(), undeclared_.end(), ToUtf8(name)) == undeclared_.end())
        undeclared_.push_back(ToUtf8(name));
    }
    CheckBoxes(s, journalFrom, mask, world);
    if (options_.checkTwice && !checkBroken_) CheckTwice(s, mask, symbol, call, world);
  }
}

}  // namespace kvi::host
