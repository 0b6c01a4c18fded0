/*
 * Moves an office's data from one engine to another and proves each table before it commits.
 * CopyOffice drives it: it lists the source's folders, refuses rows it can not carry and a target
 * that HoldsTables finds occupied, then makes, fills and reads back the tables folder by folder.
 * The read-back runs inside the target's open transaction, so a mismatch still rolls back. Whether
 * one transaction spans the copy or each folder has its own is decided once, and both ways end in
 * the same commit step. Failures return false with a German sentence in `error`.
 */
#include "isamdb/office_copy.h"

#include <vector>

namespace isam {

namespace {

// A number with a '.' every three digits, as a clerk reads it.
std::string Grouped(int64_t value) {
  std::string digits = std::to_string(value);
  // Goes from the right, so a dot already set does not shift the places still to come: 1234567
  // becomes 1234.567 (at 4), then 1.234.567 (at 1).
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ".");
  return digits;
}

// The records of a table after which the copy says how far it is.
constexpr int64_t kProgressStep = 10000;

std::string Failed(const std::string& what, int status) {
  return what + " " + StatusInSentence(status);
}

// The tables of every folder of the engine's store, by the folder's data path.
struct StoredFolder {
  std::string path;
  // An entry without a `def` is one the copy can not carry; CopyOffice refuses it when it has rows
  // and else passes over it.
  std::vector<Engine::StoredTable> tables;
};

// Appends to `folders`; after a failure the folders read so far stay in it, so a caller must not
// use the list.
bool ReadFolders(Engine& engine, std::vector<StoredFolder>* folders, std::string* error) {
  std::vector<std::string> paths;
  if (int status = engine.StoredFolders(&paths); status != ISAM_OK) {
    *error = Failed("Die Ordner der Bürodatenbank sind nicht zu lesen", status);
    return false;
  }
  for (const std::string& path : paths) {
    StoredFolder folder{path, {}};
    if (int status = engine.StoredTables(path.c_str(), &folder.tables); status != ISAM_OK) {
      *error = Failed("Die Tabellen des Ordners " + path + " sind nicht zu lesen", status);
      return false;
    }
    folders->push_back(std::move(folder));
  }
  return true;
}

}  // namespace

void TableSum::Add(const unsigned char* record, int length) {
  // FNV-1a over the record's length and bytes, record after record.
  auto add = [this](unsigned char byte) { sum = (sum ^ byte) * 1099511628211ULL; };
  // The length goes in first, low byte first, so that record boundaries count: "ab", "c" and "a",
  // "bc" have the same bytes but different sums.
  for (int shift = 0; shift < 32; shift += 8) add(static_cast<unsigned char>(length >> shift));
  for (int i = 0; i < length; ++i) add(record[i]);
  ++records;
}

std::string Anzahl(int64_t count, const char* one, const char* several) {
  // Only exactly 1 takes the singular; 0 gives "0 Sätze".
  return Grouped(count) + " " + (count == 1 ? one : several);
}

// True means that the question was answered, not that something is held: the caller must look at
// `held`.
bool HoldsTables(Engine& engine, std::vector<Held>* held, std::string* error) {
  held->clear();
  std::vector<StoredFolder> folders;
  if (!ReadFolders(engine, &folders, error)) return false;
  for (const StoredFolder& folder : folders)
    for (const Engine::StoredTable& table : folder.tables)
      if (table.def || table.rows > 0) {
        held->push_back({folder.path, table.name});
        // One entry for a folder is enough to refuse the target.
        break;
      }
  if (!held->empty()) return true;
  MoveMark mark;
  if (int status = engine.ReadMoveMark(&mark); status != ISAM_OK) {
    *error = Failed("Die Marke eines Umzugs ist nicht zu lesen", status);
    return false;
  }
  // The empty path tells the mark from a folder's entry; CopyOffice words its refusal by it.
  if (!mark.to.empty()) held->push_back({"", "die Marke eines früheren Umzugs"});
  return true;
}

bool CopyOffice(Engine& source, Engine& target, const Progress& progress, std::string* error,
                const std::function<bool(std::string* why)>& beforeCommit) {
  std::vector<StoredFolder> folders;
  if (!ReadFolders(source, &folders, error)) return false;
  // What the copy can not carry must be empty: unfinished work that the opening did not finish.
  for (const StoredFolder& folder : folders)
    for (const Engine::StoredTable& table : folder.tables)
      if (!table.def && table.rows > 0) {
        *error = "Der Ordner " + folder.path + " hält in der Tabelle " + table.name + " " +
                 Anzahl(table.rows, "Eintrag", "Einträge") +
                 ", die die Kanzlei nicht übertragen kann: unfertige Arbeit eines "
                 "Arbeitsplatzes (alle Arbeitsplätze schließen, die Kanzlei einmal öffnen und den "
                 "Umzug wiederholen) oder eine Tabelle, die das Datenverzeichnis nicht mehr kennt";
        return false;
      }
  std::vector<Held> held;
  if (!HoldsTables(target, &held, error)) return false;
  if (!held.empty()) {
    *error = "Die Ziel-Datenbank ist nicht leer: " +
             (held.front().path.empty()
                  ? "sie trägt " + held.front().table
                  : "der Ordner " + held.front().path + " der Ziel-Datenbank hält die Tabelle " +
                        held.front().table);
    return false;
  }

  // Counts all folders, also those without a table to copy: 12 folders on a target that reaches 10
  // at once are committed one by one.
  const bool whole = static_cast<int>(folders.size()) <= target.FoldersAtOnce();
  auto fail = [&](const std::string& text) {
    // Also called where no transaction is open, as when its start failed, hence the question
    // first.
    if (target.HostTransaction()) target.AbortTransaction();
    *error = text;
    return false;
  };
  // The target's commit, once the source's write lock is known to be held still: nothing that a
  // workstation wrote meanwhile is missing from the copy.
  auto commit = [&]() {
    if (!source.WriteLockHeld())
      return fail("Die Sperre der Kanzlei ging während des Umzugs verloren; nichts übertragen");
    // Runs while the transaction is still open, so that a refusal can abort it; a copy in
    // transactions by folder does not call it.
    if (std::string why; whole && beforeCommit && !beforeCommit(&why)) return fail(why);
    if (int status = target.EndTransaction(); status != ISAM_OK)
      return fail(Failed("Die Ziel-Datenbank hat die Übertragung nicht gespeichert", status));
    return true;
  };
  if (whole && target.StartTransaction() != ISAM_OK)
    return fail("Die Ziel-Datenbank ist nicht zu sperren");
  for (const StoredFolder& folder : folders) {
    // Points into `folder.tables`, which must stay unchanged while the folder is copied.
    std::vector<const Engine::StoredTable*> tables;
    for (const Engine::StoredTable& table : folder.tables)
      if (table.def) tables.push_back(&table);
    if (tables.empty()) continue;
    progress("Ordner " + folder.path);
    const char* path = folder.path.c_str();
    // The tables are made before a folder's own transaction, which can then reach the folder.
    for (const Engine::StoredTable* table : tables)
      if (int status = target.MakeStored(path, *table); status != ISAM_OK)
        return fail(Failed("Die Tabelle " + table->name + " des Ordners " + folder.path +
                               " ist in der Ziel-Datenbank nicht anzulegen",
                           status));
    if (!whole && target.StartTransaction() != ISAM_OK)
      return fail("Die Ziel-Datenbank ist nicht zu sperren");
    for (const Engine::StoredTable* table : tables) {
      const TableDef& def = *table->def;
      int64_t total = 0;
      // Counted apart from the reading, so that a read that ends early without an error is noticed
      // below.
      if (int status = source.StoredCount(path, def, &total); status != ISAM_OK)
        return fail(Failed("Die Tabelle " + table->name + " ist nicht zu lesen", status));
      TableSum copied;
      int status = source.ReadStored(path, def, [&](const unsigned char* record, int length) {
        copied.Add(record, length);
        // A table of 25000 records reports at 10000 and 20000; one of exactly 10000 has only its
        // closing line.
        if (copied.records % kProgressStep == 0 && total > kProgressStep)
          progress("  " + table->name + ": " + Grouped(copied.records) + " von " + Grouped(total) +
                   " Sätzen");
        // The length is not passed on; a record stored with another length shows in the read-back,
        // whose sum includes it.
        return target.WriteStored(path, def, record);
      });
      if (status != ISAM_OK)
        return fail(Failed("Die Tabelle " + table->name + " des Ordners " + folder.path +
                               " ist nicht zu übertragen",
                           status));
      TableSum checked;
      status = target.ReadStored(path, def, [&](const unsigned char* record, int length) {
        checked.Add(record, length);
        return ISAM_OK;
      });
      // Both comparisons are needed: equal sums show that the target has what was read, the total
      // that everything was read.
      if (status != ISAM_OK || !(checked == copied) || copied.records != total)
        return fail("Die Tabelle " + table->name + " des Ordners " + folder.path +
                    " ist in der Ziel-Datenbank nicht gleich der Quelle (" +
                    Anzahl(checked.records, "Satz", "Sätze") + " statt " + Grouped(total) +
                    ", oder ihre Prüfsumme weicht ab)");
      progress("  " + table->name + ": " + Anzahl(copied.records, "Satz", "Sätze") + ", geprüft");
    }
    if (!whole && !commit()) return false;
  }
  // Copied by folder, everything is committed by now; otherwise this is the only commit, reached
  // once every table has passed its check.
  return !whole || commit();
}

}  // namespace isam
