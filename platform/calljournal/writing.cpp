// The writing of an office's file from its committed record (calljournal/file_journal.h, A):
// after the call's commit by the call itself, and after a kill or a power cut by whoever meets
// the record. The record proves itself whole first: every row of its pieces is read and its
// length and check sum compared with what the record says of it, before any byte is written. The
// file is reached below the office's real root part by part, never through a link, and is a plain
// file of the office (none of its database's). Writing a record is repeating it, whatever the file
// shows now: the old content cut where the call cut it, every piece written at its place, the new
// length and time set, one sync of the file; the file beside put in place, or the file removed,
// and its folder synced. Nothing is compared with the file's content, so a block that a power cut
// tore or left zeros is simply written again.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "calljournal/file_faults.h"
#include "calljournal/journal_intern.h"
#include "calljournal/stop_points.h"

namespace kvi::dateijournal::intern {

namespace {

// Pieces that border on each other go out as one write, up to this many bytes.
constexpr std::size_t kZusammen = std::size_t{1} << 20;
// The rows that a record's proof read are kept for its writing up to this many bytes; beyond,
// the writing reads them once more.
constexpr uint64_t kBehalten = uint64_t{8} << 20;
// The Windows error of a full disk, as a failure on purpose of a test names it.
constexpr uint32_t kFehlerPlatteVoll = 112;

// The status of a failed step on the disk: the disk full, or 0 (another cause).
int StatusVon(int fehler) {
  return fehler == ENOSPC || fehler == EDQUOT ? kPlatteVoll : 0;
}

// A failure on purpose of a test's in the writing: false, and the full disk where it names one.
bool Gestoert(FileCall call, int& status) {
  const uint32_t fehler = FileFault(call);
  if (fehler == kFehlerPlatteVoll) status = kPlatteVoll;
  return fehler != 0;
}

// The rows of the record's pieces, read and proved against what the record says of them; the
// small ones kept in `zeilen` for the writing. False where one can not be read (`status` the
// store's) or does not prove itself (`status` 0).
bool ZeilenPruefen(MarkStore* marken, const std::string& datei, const std::string& kennung,
                   const Inhalt& inhalt, std::map<int64_t, std::string>& zeilen, int& status) {
  std::set<int64_t> genannt;
  for (const auto& [ab, s] : inhalt.stuecke)
    if (s.zeile >= 0) genannt.insert(s.zeile);
  if (genannt.empty()) return true;
  if (!marken) return false;
  uint64_t behalten = 0;
  std::string zeile;
  for (int64_t nummer : genannt) {
    if (const int gelesen = marken->ReadPiece(datei, kennung, nummer, zeile); gelesen != 0) {
      // A row that is not there is damage; one that can not be read now is read again later.
      status = gelesen == kZeileFehlt ? 0 : gelesen;
      return false;
    }
    const auto z = inhalt.zeilen.find(nummer);
    if (z != inhalt.zeilen.end()) {
      if (zeile.size() != z->second.laenge || ZeilenSumme(zeile, nummer) != z->second.summe)
        return false;
    } else {
      // A record of the earlier form says nothing of its rows: its pieces must lie within them.
      for (const auto& [ab, s] : inhalt.stuecke)
        if (s.zeile == nummer && (zeile.size() < s.versatz || zeile.size() - s.versatz < s.anzahl))
          return false;
    }
    if ((behalten += zeile.size()) <= kBehalten) zeilen[nummer] = std::move(zeile);
    zeile.clear();
  }
  return true;
}

bool StueckeSchreiben(int fd, const Inhalt& inhalt, MarkStore* marken, const std::string& datei,
                      const std::string& kennung, const std::map<int64_t, std::string>& zeilen,
                      int& status) {
  std::string zusammen;
  uint64_t zusammenAb = 0;
  auto hinaus = [&] {
    if (zusammen.empty()) return true;
    bool gut = !Gestoert(FileCall::Held, status);
    if (gut && !SchreibenAb(fd, zusammen, zusammenAb)) {
      status = StatusVon(errno);
      gut = false;
    }
    if (gut) StopPoint("datei_journal.geschrieben");
    zusammen.clear();
    return gut;
  };
  // The row last read, for the pieces of one spilled row that was not kept.
  int64_t nummer = -1;
  std::string zeile;
  for (const auto& [ab, s] : inhalt.stuecke) {
    std::optional<std::string_view> bytes;
    if (const auto it = zeilen.find(s.zeile); s.zeile >= 0 && it != zeilen.end())
      bytes = std::string_view(it->second).substr(s.versatz, s.anzahl);
    else
      bytes = StueckBytes(s, marken, datei, kennung, nummer, zeile, &status);
    if (!bytes) return false;
    if (!zusammen.empty() &&
        (zusammenAb + zusammen.size() != ab || zusammen.size() + bytes->size() > kZusammen) &&
        !hinaus())
      return false;
    if (zusammen.empty()) zusammenAb = ab;
    zusammen.append(*bytes);
  }
  return hinaus();
}

// The folder's entries made durable; false (and the full disk) where the sync fails.
bool OrdnerSichern(int ordner, int& status) {
  if (::fsync(ordner) == 0) return true;
  status = StatusVon(errno);
  return false;
}

}  // namespace

Ort::~Ort() {
  if (ordner >= 0) ::close(ordner);
}

Ortsbefund OrtOeffnen(const Buero& buero, const std::string& datei, Ort& ort) {
  // The path as a record of the office's may name it: below its root, in none of the
  // workstation's own folders, of plain parts.
  if (datei.empty() || datei.find('\0') != std::string::npos ||
      BueroPfad(buero, buero.wurzel / fs::path(datei)) != datei)
    return Ortsbefund::Verboten;
  std::vector<std::string> teile;
  for (std::size_t ab = 0; ab <= datei.size();) {
    const std::size_t ende = std::min(datei.find('/', ab), datei.size());
    teile.push_back(datei.substr(ab, ende - ab));
    ab = ende + 1;
  }
  for (const std::string& teil : teile)
    if (teil.empty() || teil == "." || teil == "..") return Ortsbefund::Verboten;
  if (buero.marken->DatabaseName(teile.back())) return Ortsbefund::Verboten;
  ort.name = teile.back();
  int fd = ::open(buero.echteWurzel.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? Ortsbefund::Gut : Ortsbefund::Fehler;
  for (std::size_t i = 0; i + 1 < teile.size(); ++i) {
    const int naechster =
        ::openat(fd, teile[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const int fehler = errno;
    ::close(fd);
    if (naechster < 0) {
      // A folder that is missing holds nothing to write into; a link or a file in its place is
      // never passed.
      if (fehler == ENOENT) return Ortsbefund::Gut;
      return fehler == ELOOP || fehler == ENOTDIR ? Ortsbefund::Verboten : Ortsbefund::Fehler;
    }
    fd = naechster;
  }
  ort.ordner = fd;
  return Ortsbefund::Gut;
}

std::optional<std::string_view> StueckBytes(const Stueck& s, MarkStore* marken,
                                            const std::string& datei, const std::string& kennung,
                                            int64_t& nummer, std::string& zeile, int* fehler) {
  if (s.zeile < 0) return std::string_view(s.bytes);
  if (s.zeile != nummer) {
    nummer = -1;
    const int status = marken ? marken->ReadPiece(datei, kennung, s.zeile, zeile) : 0;
    if (!marken || status != 0) {
      if (fehler) *fehler = status;
      return std::nullopt;
    }
    nummer = s.zeile;
  }
  if (zeile.size() < s.versatz || zeile.size() - s.versatz < s.anzahl) return std::nullopt;
  return std::string_view(zeile).substr(s.versatz, s.anzahl);
}

Ausgang Schreiben(const Buero& buero, const std::string& datei, const Inhalt& inhalt,
                  const std::string& kennung, int& status) {
  status = 0;
  Ort ort;
  switch (OrtOeffnen(buero, datei, ort)) {
    case Ortsbefund::Verboten:
      return Ausgang::Verboten;
    case Ortsbefund::Fehler:
      return Ausgang::NichtJetzt;
    case Ortsbefund::Gut:
      break;
  }
  std::map<int64_t, std::string> zeilen;
  if (!ZeilenPruefen(buero.marken, datei, kennung, inhalt, zeilen, status))
    return status != 0 ? Ausgang::NichtJetzt : Ausgang::Beschaedigt;
  // A folder of the file that is gone holds nothing to write into: it was removed after the
  // record, outside every call, and what the record holds would be lost unless it removes the
  // file.
  if (ort.ordner < 0)
    return inhalt.form == Inhalt::Form::Weg ? Ausgang::Geschrieben : Ausgang::Fehlt;
  const char* name = ort.name.c_str();
  switch (inhalt.form) {
    case Inhalt::Form::Weg:
      if (Gestoert(FileCall::Delete, status)) return Ausgang::NichtJetzt;
      if (::unlinkat(ort.ordner, name, 0) != 0 && errno != ENOENT) {
        status = StatusVon(errno);
        return errno == EISDIR ? Ausgang::Verboten : Ausgang::NichtJetzt;
      }
      StopPoint("datei_journal.geschrieben");
      return OrdnerSichern(ort.ordner, status) ? Ausgang::Geschrieben : Ausgang::NichtJetzt;
    case Inhalt::Form::Daneben: {
      // Put in place already when it is no longer beside its target; where the target is the
      // file beside already (a placing cut short between its two names), only the name beside
      // goes.
      const std::string daneben = ort.name + DanebenEndung(inhalt.daneben);
      struct stat neu {};
      struct stat jetzt {};
      const bool da = ::fstatat(ort.ordner, name, &jetzt, AT_SYMLINK_NOFOLLOW) == 0;
      if (::fstatat(ort.ordner, daneben.c_str(), &neu, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!S_ISREG(neu.st_mode) || (da && !S_ISREG(jetzt.st_mode))) return Ausgang::Verboten;
        if (Gestoert(FileCall::Move, status)) return Ausgang::NichtJetzt;
        const bool gleich = da && jetzt.st_dev == neu.st_dev && jetzt.st_ino == neu.st_ino;
        if (gleich ? ::unlinkat(ort.ordner, daneben.c_str(), 0) != 0
                   : ::renameat(ort.ordner, daneben.c_str(), ort.ordner, name) != 0) {
          status = StatusVon(errno);
          return Ausgang::NichtJetzt;
        }
        StopPoint("datei_journal.geschrieben");
      } else if (!da) {
        return Ausgang::Fehlt;  // neither the file beside nor the target it took the place of
      }
      return OrdnerSichern(ort.ordner, status) ? Ausgang::Geschrieben : Ausgang::NichtJetzt;
    }
    case Inhalt::Form::Stuecke:
      break;
  }
  const int fd = ::openat(ort.ordner, name, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  // A file that is gone has nothing to write into: it was removed after its record, outside
  // every call.
  if (fd < 0)
    return errno == ENOENT                     ? Ausgang::Fehlt
           : errno == ELOOP || errno == EISDIR ? Ausgang::Verboten
                                               : Ausgang::NichtJetzt;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return Ausgang::Verboten;
  }
  bool gut = true;
  if (inhalt.geschnitten && static_cast<uint64_t>(info.st_size) > inhalt.schnitt) {
    gut = !Gestoert(FileCall::Truncate, status) &&
          ::ftruncate(fd, static_cast<off_t>(inhalt.schnitt)) == 0;
    info.st_size = static_cast<off_t>(inhalt.schnitt);
  }
  gut = gut && StueckeSchreiben(fd, inhalt, buero.marken, datei, kennung, zeilen, status);
  if (gut && ::fstat(fd, &info) == 0 && static_cast<uint64_t>(info.st_size) != inhalt.laenge &&
      ::ftruncate(fd, static_cast<off_t>(inhalt.laenge)) != 0) {
    status = StatusVon(errno);
    gut = false;
  }
  if (gut && inhalt.zeit >= 0) {
    const timespec zeiten[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(inhalt.zeit), 0}};
    gut = ::futimens(fd, zeiten) == 0;
  }
  if (gut && ::fdatasync(fd) != 0) {
    status = StatusVon(errno);
    gut = false;
  }
  gut = ::close(fd) == 0 && gut;
  return gut ? Ausgang::Geschrieben : Ausgang::NichtJetzt;
}

}  // namespace kvi::dateijournal::intern
