#include "officecore3/office_move.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "isamdb/engine.h"
#include "isamdb/office_copy.h"
#include "isamdb/server_store.h"
#include "isamdb/sqlite_store.h"
#include "officecore3/database.h"
#include "officecore3/parameters.h"
#include "officecore3/session.h"
#include "winapi/clock.h"
#include "winapi/paths.h"
#include "winapi/profile.h"

namespace kvi {

namespace fs = std::filesystem;

namespace {

// The table of the pending hand-overs of files to other programs (common/peer_file.h).
constexpr const char* kUebergaben = "UEBERGABE";

// An engine of the move's target: on the server `server`, or ("") the files below `root`. A target
// that an earlier move left carries its mark: it is opened all the same, and found not empty.
std::unique_ptr<isam::Engine> Ziel(const fs::path& root, const fs::path& dictionary,
                                   const std::string& server, std::string* error) {
  isam::EngineOptions options;
  options.root = root;
  options.officeFolder = root / "DATA";
  options.bookFolder = root / "FIBU";
  options.dictionaryDir = dictionary;
  options.server = server;
  options.openMoved = true;
  std::string why;
  std::unique_ptr<isam::Engine> engine = isam::Engine::Open(options, &why);
  if (!engine) *error = "Die Ziel-Datenbank ist nicht zu öffnen: " + why;
  return engine;
}

// The moment of the move, as its mark tells it: "17.12.2026 um 10:15 Uhr".
std::string Zeitpunkt() {
  const auto now = std::chrono::floor<std::chrono::minutes>(Now());
  const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(now)};
  const std::chrono::hh_mm_ss time{now - std::chrono::floor<std::chrono::days>(now)};
  char text[80];
  std::snprintf(text, sizeof text, "%02u.%02u.%04d um %02ld:%02ld Uhr",
                static_cast<unsigned>(day.day()), static_cast<unsigned>(day.month()),
                static_cast<int>(day.year()), static_cast<long>(time.hours().count()),
                static_cast<long>(time.minutes().count()));
  return text;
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
  // The source, opened as a workstation opens the office: what killed calls left is finished. A
  // source that an earlier move left is refused by its opening, which says where the office went.
  DatabaseSettings settings;
  settings.server = umzug.von;
  CKVI_IsamKavi quelle(umzug.root, umzug.dictionary, settings);
  if (!quelle.IsOpen()) return fail("Die Kanzlei ist nicht zu öffnen: " + quelle.OpenError());
  isam::Engine& von = quelle.Engine();
  if (int status = von.HoldWriteLock(true); status != ISAM_OK)
    return fail(status == ISAM_FILE_IN_USE
                    ? "Ein Arbeitsplatz schreibt gerade in die Kanzlei: der Umzug wartet darauf "
                      "nicht länger; alle Arbeitsplätze schließen und ihn wiederholen"
                    : "Die Sperre der Kanzlei ist nicht zu nehmen " +
                          isam::StatusInSentence(status));
  struct Sperre {
    isam::Engine& engine;
    ~Sperre() {
      if (engine.HostTransaction()) engine.AbortTransaction();
      engine.HoldWriteLock(false);
    }
  } sperre{von};
  if (const isam::TableDef* uebergaben = von.Dict().Table(kUebergaben)) {
    int64_t offen = 0;
    if (int status = von.StoredCount("", *uebergaben, &offen); status != ISAM_OK)
      return fail("Die offenen Übergaben der Kanzlei sind nicht zu lesen " +
                  isam::StatusInSentence(status));
    if (offen > 0)
      return fail("Die Kanzlei hat " + isam::Anzahl(offen, "offene Übergabe", "offene Übergaben") +
                  " von Dateien an andere Programme (Tabelle UEBERGABE); der nächste Lauf des "
                  "Schritts, der die Datei übergibt, stellt sie fertig. Danach den Umzug "
                  "wiederholen");
  }
  // The mark that closes the source for every workstation (isam::MoveMark): written inside the
  // write lock that the move holds, in a transaction of the source that commits only once the
  // target stands complete and checked.
  const isam::MoveMark mark{
      umzug.nach.empty() ? isam::MoveMark::kToFiles : isam::MoveMark::kToServer, Zeitpunkt()};
  auto markieren = [&](std::string* why) {
    int status = von.StartTransaction();
    if (status == ISAM_OK && (status = von.WriteMoveMark(mark)) != ISAM_OK) von.AbortTransaction();
    if (status != ISAM_OK)
      *why = "Die Quelle des Umzugs ist nicht als verlassen zu kennzeichnen " +
             isam::StatusInSentence(status) + "; nichts übertragen";
    return status == ISAM_OK;
  };

  if (!umzug.nach.empty()) {
    std::unique_ptr<isam::Engine> nach = Ziel(umzug.root, umzug.dictionary, umzug.nach, &fehler);
    if (!nach) return fail(fehler);
    if (!isam::CopyOffice(von, *nach, progress, error, markieren)) return false;
    if (int status = von.EndTransaction(); status != ISAM_OK)
      return fail(
          "Die Datenbank der Kanzlei ist auf den Datenbankserver übertragen und geprüft, "
          "aber ihre Dateien sind nicht als verlassen zu kennzeichnen " +
          isam::StatusInSentence(status) +
          ". Server= ist nicht geschrieben: die Kanzlei arbeitet weiter auf ihren "
          "Dateien. Vor einem neuen Umzug die Datenbank auf dem Server leeren (löschen "
          "und neu anlegen)");
    // The file of every other folder carries the mark too, so that none of them opens where
    // the office's file is moved aside.
    if (int status = von.MarkFoldersMoved(); status != ISAM_OK)
      progress("Nicht jede Datenbankdatei der Ordner ist als verlassen zu kennzeichnen " +
               isam::StatusInSentence(status) + "; die der Kanzlei (\\DATA\\KVI.DB) ist es.");
    return true;
  }
  // To the files: their folders must hold no table (nor the mark of a move to the server that
  // left them); the copy goes beside them first.
  {
    std::unique_ptr<isam::Engine> dateien = Ziel(umzug.root, umzug.dictionary, "", &fehler);
    std::vector<isam::Held> held;
    if (!dateien || !isam::HoldsTables(*dateien, &held, &fehler)) return fail(fehler);
    if (!held.empty()) {
      std::string liste;
      for (const isam::Held& h : held)
        liste += (liste.empty() ? "" : ", ") + h.path + isam::kDatabaseFile;
      return fail(
          "In den Ordnern der Kanzlei liegen noch Datenbankdateien einer früheren Zeit "
          "auf den Dateien: " +
          liste +
          ". Sie sind erst beiseite zu legen (umbenennen oder aus den Ordnern der Kanzlei "
          "verschieben); dann den Umzug wiederholen");
    }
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
  if (!markieren(&fehler)) {
    fs::remove_all(staging, ec);
    return fail(fehler);
  }
  if (!Einsetzen(staging, umzug.root, error)) return false;
  if (int status = von.EndTransaction(); status != ISAM_OK)
    return fail(
        "Die Dateien der Kanzlei sind geschrieben, aber ihre Datenbank auf dem "
        "Datenbankserver ist nicht als verlassen zu kennzeichnen " +
        isam::StatusInSentence(status) +
        ". Server= bleibt stehen: die Kanzlei arbeitet weiter auf dem Server. Die "
        "geschriebenen Datenbankdateien vor einem neuen Umzug beiseite legen");
  return true;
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
        "Die Datenbank der Kanzlei ist übertragen und geprüft, und ihre Dateien sind als "
        "verlassen gekennzeichnet, aber der Eintrag Server= im Abschnitt [SYSTEM_DB] der "
        "\\sys\\sys.ini ist nicht zu schreiben; bis er dort mit der Angabe des Servers dieses "
        "Umzugs steht, öffnet kein Arbeitsplatz die Kanzlei. Ihr Systembetreuer trägt ihn dort "
        "ein";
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
        "Die Datenbank der Kanzlei ist in ihre Dateien übertragen und geprüft, und ihre "
        "Datenbank auf dem Datenbankserver ist als verlassen gekennzeichnet, aber der Eintrag "
        "Server= im Abschnitt [SYSTEM_DB] der \\sys\\sys.ini ist nicht zu entfernen; bis er "
        "fehlt, öffnet kein Arbeitsplatz die Kanzlei. Ihr Systembetreuer entfernt ihn dort";
    return false;
  }
  return true;
}

}  // namespace kvi
