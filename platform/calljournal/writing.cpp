// The writing of an office's file from its committed record (calljournal/file_journal.h, A):
// after the call's commit by the call itself, and after a kill or a power cut by whoever meets
// the record. Writing a record is repeating it, whatever the file shows now: the old content cut
// where the call cut it, every piece written, the new length and time set, one sync of the file;
// the file beside put in place, or the file removed, and its folder synced. Nothing is compared,
// so a block that a power cut tore or left zeros is simply written again.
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

bool StueckeSchreiben(int fd, const Inhalt& inhalt, MarkStore* marken, const std::string& datei,
                      const std::string& kennung, int* fehler) {
  std::string zusammen;
  uint64_t zusammenAb = 0;
  auto hinaus = [&] {
    if (zusammen.empty()) return true;
    const bool gut = !FileFault(FileCall::Held) && SchreibenAb(fd, zusammen, zusammenAb);
    if (gut) StopPoint("datei_journal.geschrieben");
    zusammen.clear();
    return gut;
  };
  // The row last read, for the pieces of one spilled row.
  int64_t nummer = -1;
  std::string zeile;
  for (const auto& [ab, s] : inhalt.stuecke) {
    const auto bytes = StueckBytes(s, marken, datei, kennung, nummer, zeile, fehler);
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

}  // namespace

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

bool Schreiben(const fs::path& ziel, const Inhalt& inhalt, MarkStore* marken,
               const std::string& datei, const std::string& kennung) {
  switch (inhalt.form) {
    case Inhalt::Form::Weg:
      if (FileFault(FileCall::Delete)) return false;
      if (::unlink(ziel.c_str()) != 0 && errno != ENOENT) return false;
      StopPoint("datei_journal.geschrieben");
      return OrdnerSichern(ziel.parent_path());
    case Inhalt::Form::Daneben: {
      // Put in place already when it is no longer beside its target.
      const fs::path daneben = Daneben(ziel, inhalt.daneben);
      if (Da(daneben)) {
        if (FileFault(FileCall::Move)) return false;
        if (::rename(daneben.c_str(), ziel.c_str()) != 0) return false;
        StopPoint("datei_journal.geschrieben");
      }
      return OrdnerSichern(ziel.parent_path());
    }
    case Inhalt::Form::Stuecke:
      break;
  }
  const int fd = ::open(ziel.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  // A file that is gone has nothing to write into: it was removed after its record, outside
  // every call.
  if (fd < 0) return errno == ENOENT;
  struct stat info {};
  bool gut = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (gut && inhalt.geschnitten && static_cast<uint64_t>(info.st_size) > inhalt.schnitt) {
    gut =
        !FileFault(FileCall::Truncate) && ::ftruncate(fd, static_cast<off_t>(inhalt.schnitt)) == 0;
    info.st_size = static_cast<off_t>(inhalt.schnitt);
  }
  int fehler = 0;
  gut = gut && StueckeSchreiben(fd, inhalt, marken, datei, kennung, &fehler);
  if (fehler != 0) Z().schreibFehler[ziel] = fehler;
  if (gut && ::fstat(fd, &info) == 0 && static_cast<uint64_t>(info.st_size) != inhalt.laenge)
    gut = ::ftruncate(fd, static_cast<off_t>(inhalt.laenge)) == 0;
  if (gut && inhalt.zeit >= 0) {
    const timespec zeiten[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(inhalt.zeit), 0}};
    gut = ::futimens(fd, zeiten) == 0;
  }
  gut = gut && ::fdatasync(fd) == 0;
  gut = ::close(fd) == 0 && gut;
  return gut;
}

}  // namespace kvi::dateijournal::intern
