#include "officecore3/office_move.h"

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <vector>

#include "isamdb/engine.h"
#include "isamdb/server_store.h"
#include "isamdb/sqlite_store.h"
#include "officecore3/database.h"
#include "officecore3/parameters.h"
#include "officecore3/session.h"
#include "winapi/paths.h"
#include "winapi/profile.h"

namespace kvi {

namespace fs = std::filesystem;

namespace {

// The table of the pending hand-overs of files to other programs (common/peer_file.h).
constexpr const char* kUebergaben = "UEBERGABE";

// An engine of the move's target: on the server `server`, or ("") the files below `root`.
std::unique_ptr<isam::Engine> Ziel(const fs::path& root, const fs::path& dictionary,
                                   const std::string& server, std::string* error) {
  isam::EngineOptions options;
  options.root = root;
  options.officeFolder = root / "DATA";
  options.bookFolder = root / "FIBU";
  options.dictionaryDir = dictionary;
  options.server = server;
  std::string why;
  std::unique_ptr<isam::Engine> engine = isam::Engine::Open(options, &why);
  if (!engine) *error = "Die Ziel-Datenbank ist nicht zu öffnen: " + why;
  return engine;
}

bool Sync(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

// Puts the database files written below `staging` into the same folders below `root`, each
// replacing an empty one there in one step, each folder made durable; then `staging` goes.
bool Einsetzen(const fs::path& staging, const fs::path& root, std::string* error) {
  std::error_code ec;
  std::vector<fs::path> dateien;
  for (auto it = fs::recursive_directory_iterator(staging, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    if (it->path().filename() == isam::kDatabaseFile && it->is_regular_file(ec))
      dateien.push_back(it->path().lexically_relative(staging));
  if (ec) {
    *error = "Die übertragenen Dateien sind nicht zu lesen: " + ec.message();
    return false;
  }
  const fs::path realRoot = fs::weakly_canonical(root, ec);
  for (const fs::path& datei : dateien) {
    const fs::path ziel = root / datei;
    fs::create_directories(ziel.parent_path(), ec);
    // A folder of the office that a link leads outside its root receives nothing.
    const fs::path wirklich = fs::weakly_canonical(ziel.parent_path(), ec);
    const fs::path unter = wirklich.lexically_relative(realRoot);
    if (ec || unter.empty() || *unter.begin() == "..") {
      *error = "Der Ordner " + ziel.parent_path().string() + " liegt nicht unter der Kanzlei";
      return false;
    }
    if (!Sync(staging / datei)) {
      *error = "Die Datei " + (staging / datei).string() + " ist nicht auf die Platte zu bringen";
      return false;
    }
    fs::rename(staging / datei, ziel, ec);
    if (ec || !Sync(ziel.parent_path())) {
      *error = "Die Datei " + ziel.string() +
               " ist nicht an ihren Platz zu bringen; die Dateien der Ordner davor stehen schon "
               "dort, die übrigen liegen noch in " +
               staging.string();
      return false;
    }
  }
  fs::remove_all(staging, ec);
  return true;
}

}  // namespace

bool DatenbankUmziehen(const Umzug& umzug, const isam::Progress& progress, std::string* error) {
  std::string fehler;
  auto fail = [&](const std::string& text) {
    *error = text;
    return false;
  };
  // What an earlier move to the files left beside the office is no folder of it.
  const fs::path staging = umzug.root / kUmzugOrdner;
  std::error_code ec;
  fs::remove_all(staging, ec);
  // The source, opened as a workstation opens the office: what killed calls left is finished.
  DatabaseSettings settings;
  settings.server = umzug.von;
  CKVI_IsamKavi quelle(umzug.root, umzug.dictionary, settings);
  if (!quelle.IsOpen()) return fail("Die Kanzlei ist nicht zu öffnen: " + quelle.OpenError());
  isam::Engine& von = quelle.Engine();
  if (int status = von.HoldWriteLock(true); status != ISAM_OK)
    return fail(status == ISAM_FILE_IN_USE
                    ? "Ein Arbeitsplatz schreibt gerade in die Kanzlei: der Umzug wartet darauf "
                      "nicht länger; alle Arbeitsplätze schließen und ihn wiederholen"
                    : "Die Sperre der Kanzlei ist nicht zu nehmen (Fehlerstatus " +
                          std::to_string(status) + ")");
  struct Sperre {
    isam::Engine& engine;
    ~Sperre() { engine.HoldWriteLock(false); }
  } sperre{von};
  if (const isam::TableDef* uebergaben = von.Dict().Table(kUebergaben)) {
    int64_t offen = 0;
    if (int status = von.StoredCount("", *uebergaben, &offen); status != ISAM_OK)
      return fail("Die offenen Übergaben der Kanzlei sind nicht zu lesen (Fehlerstatus " +
                  std::to_string(status) + ")");
    if (offen > 0)
      return fail("Die Kanzlei hat " + std::to_string(offen) +
                  " offene Übergaben von Dateien an andere Programme (Tabelle UEBERGABE); der "
                  "nächste Lauf des Schritts, der die Datei übergibt, stellt sie fertig. Danach "
                  "den Umzug wiederholen");
  }

  if (!umzug.nach.empty()) {
    std::unique_ptr<isam::Engine> nach = Ziel(umzug.root, umzug.dictionary, umzug.nach, &fehler);
    return nach ? isam::CopyOffice(von, *nach, progress, error) : fail(fehler);
  }
  // To the files: their folders must hold no table; the copy goes beside them first.
  {
    std::unique_ptr<isam::Engine> dateien = Ziel(umzug.root, umzug.dictionary, "", &fehler);
    bool voll = false;
    if (!dateien || !isam::HoldsTables(*dateien, &voll, &fehler)) return fail(fehler);
    if (voll)
      return fail("Die Dateien der Kanzlei sind nicht leer: " + fehler +
                  ". Die Dateien einer früheren Zeit auf den Dateien erst beiseite legen");
  }
  {
    std::unique_ptr<isam::Engine> nach = Ziel(staging, umzug.dictionary, "", &fehler);
    if (!nach || !isam::CopyOffice(von, *nach, progress, &fehler)) {
      fs::remove_all(staging, ec);
      return fail(fehler);
    }
  }
  if (!von.WriteLockHeld()) {
    fs::remove_all(staging, ec);
    return fail("Die Sperre der Kanzlei ging während des Umzugs verloren; nichts übertragen");
  }
  return Einsetzen(staging, umzug.root, error);
}

namespace {

// The office's server as its system ini names it; false and why when the ini can not be read.
bool ServerLesen(const fs::path& root, std::string* server, std::string* error) {
  CurrentSession().root = root;
  const std::optional<std::string> named = OfficeServer(root, error);
  if (!named) return false;
  *server = *named;
  return true;
}

}  // namespace

bool ZumServer(const fs::path& root, const fs::path& dictionary, const std::string& connection,
               const isam::Progress& progress, std::string* error) {
  std::string server;
  if (!ServerLesen(root, &server, error)) return false;
  if (!server.empty()) {
    *error =
        "Die Kanzlei liegt schon auf einem Datenbankserver (Eintrag Server= ihrer "
        "\\sys\\sys.ini)";
    return false;
  }
  if (connection.empty()) {
    *error = "Die Angabe des Datenbankservers fehlt";
    return false;
  }
  if (std::string why = isam::ConnectionRefused(connection); !why.empty()) {
    *error = why;
    return false;
  }
  // The ini's folder is there before anything is copied, so that the last step can write it.
  std::error_code ec;
  fs::create_directories(MapPath(kSystemIni).parent_path(), ec);
  if (!DatenbankUmziehen({root, dictionary, "", connection}, progress, error)) return false;
  if (!WritePrivateProfileStringA("SYSTEM_DB", "Server", connection.c_str(), kSystemIni)) {
    *error =
        "Die Datenbank der Kanzlei ist übertragen und geprüft, aber der Eintrag Server= im "
        "Abschnitt [SYSTEM_DB] der \\sys\\sys.ini ist nicht zu schreiben; bis er dort steht, "
        "arbeitet die Kanzlei auf ihren Dateien";
    return false;
  }
  return true;
}

bool ZuDenDateien(const fs::path& root, const fs::path& dictionary, const isam::Progress& progress,
                  std::string* error) {
  std::string server;
  if (!ServerLesen(root, &server, error)) return false;
  if (server.empty()) {
    *error = "Die Kanzlei liegt auf ihren Dateien, auf keinem Datenbankserver";
    return false;
  }
  if (!DatenbankUmziehen({root, dictionary, server, ""}, progress, error)) return false;
  if (!WritePrivateProfileStringA("SYSTEM_DB", "Server", nullptr, kSystemIni)) {
    *error =
        "Die Datenbank der Kanzlei ist in ihre Dateien übertragen und geprüft, aber der Eintrag "
        "Server= im Abschnitt [SYSTEM_DB] der \\sys\\sys.ini ist nicht zu entfernen; bis er "
        "fehlt, arbeitet die Kanzlei auf dem Datenbankserver";
    return false;
  }
  return true;
}

}  // namespace kvi
