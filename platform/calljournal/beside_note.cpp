// The workstation's note of the files that this process's calls make beside an office's files
// (calljournal/file_journal.h, A): the new content of a file ("<name>.~k<n>") and a hand-over's
// temporary file ("<name>.~neu<n>", common/peer_file.h). A call refused takes away what it made;
// one killed before its commit can not, and no record names such a file, since the call never
// committed. So before a call makes such a file, its name goes into the note of its process,
// "KVI<mark>.NEB" in the workstation's Windows folder, held (locked) by the process while it lives
// and removed once the process holds no office's file any more: a few bytes written, no sync. The
// office's opening, which looks into that folder for the undo journals anyway, reads every note
// whose process is gone (killed), removes the files it names that still stand, that no
// workstation holds and that no standing record names (the opening has written the records
// before: a file beside of a committed call has taken its place by then, or waits for its
// record), and then the note. The office's folders are never searched for such files.
//
// Not synced, a note may lose its last lines in a power cut, or keep lines of calls that ended:
// a file it no longer names waits for the next call that makes a file beside the same target
// (which removes it, as before); a name of a call that ended names a file that is gone, or one of
// a later call, which that call holds while it runs and its record names once it has committed.
// A note whose files can not be decided now (held, or their record not readable) stays for the
// next opening. A commit whose outcome is not known leaves its note for the next opening too,
// where the record decides.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "calljournal/journal_intern.h"

namespace kvi::dateijournal::intern {

namespace {

constexpr std::string_view kNotizVorne = "KVI";
constexpr std::string_view kNotizHinten = ".NEB";
// A note longer than this is no note of a process's calls.
constexpr std::size_t kNotizHoechstens = std::size_t{1} << 20;

bool GleicheDatei(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Makes the process's note and holds it (`z.notizFd`); false when it can not be made.
bool NotizAnlegen(Zustand& z) {
  const std::vector<fs::path> ordner = ArbeitsplatzOrdner();
  if (ordner.empty() || ordner.front().empty()) return false;
  std::error_code fehler;
  fs::create_directories(ordner.front(), fehler);
  for (int versuch = 0; versuch < 3; ++versuch) {
    const fs::path pfad =
        ordner.front() / (std::string(kNotizVorne) + NeueKennung() + std::string(kNotizHinten));
    const int fd =
        ::open(pfad.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // An opening that found the note before it was held took it for a gone process's and removed
    // it: another one is made.
    struct stat info {
    }, jetzt{};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &info) == 0 &&
        ::lstat(pfad.c_str(), &jetzt) == 0 && GleicheDatei(info, jetzt)) {
      z.notizFd = fd;
      z.notiz = pfad;
      return true;
    }
    ::close(fd);
  }
  return false;
}

// What a note's line names: a file beside an office's file of a form that a call makes, its new
// content (".~k", ".~k<n>") or a hand-over's temporary file (".~neu<n>"). The length of the
// office's file's name in `name`, and the number of the file beside (0: a temporary file); false
// for any other name.
bool DanebenForm(std::string_view name, std::size_t& ziel, int& nummer) {
  const std::size_t marke = name.rfind(".~");
  if (marke == std::string_view::npos || marke == 0) return false;
  const std::string_view rest = name.substr(marke + 2);
  ziel = marke;
  if (rest.starts_with("neu")) {
    nummer = 0;
    return NurZiffern(rest.substr(3)) && rest.size() <= 3 + 5;
  }
  if (rest == "k") {
    nummer = 1;
    return true;
  }
  if (!rest.starts_with("k") || !NurZiffern(rest.substr(1)) || rest.size() > 1 + 3 ||
      rest[1] == '0')
    return false;
  nummer = std::stoi(std::string(rest.substr(1)));
  return nummer >= 2;
}

// One file that a gone process's note names (its path on the disk): removed where it stands, no
// workstation holds it and no standing record names it. True when it is decided so (also when it
// is gone, or no file beside of this office's); false when it must wait for a later opening: held
// (by a running call, or by this process), its folder or its record not to be read now, or a file
// of another office.
bool DanebenEntscheiden(const Buero& buero, const fs::path& pfad) {
  const std::string datei = BueroPfad(buero, pfad);
  if (datei.empty()) return false;
  std::size_t ziel = 0;
  int nummer = 0;
  const std::string name = pfad.filename().string();
  if (!DanebenForm(name, ziel, nummer)) return true;
  Ort ort;
  switch (OrtOeffnen(buero, datei, ort)) {
    case Ortsbefund::Fehler:
      return false;
    case Ortsbefund::Verboten:
      return true;
    case Ortsbefund::Gut:
      break;
  }
  if (ort.ordner < 0) return true;
  int fd = ::openat(ort.ordner, ort.name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT || errno == ELOOP;
  struct stat info {};
  Halt halt;
  bool entschieden = false;
  if (::fstat(fd, &info) != 0) {
    // not to be told now
  } else if (!S_ISREG(info.st_mode)) {
    entschieden = true;
  } else if (!kvi::HaeltSelbst(info.st_dev, info.st_ino) && AufrufHalten(fd, halt, &info)) {
    // Held: no call of any workstation holds it, and none can take it before it is gone.
    struct stat jetzt {};
    if (::fstatat(ort.ordner, ort.name.c_str(), &jetzt, AT_SYMLINK_NOFOLLOW) == 0 &&
        GleicheDatei(info, jetzt)) {
      // The file beside that a standing record names is that record's, put in place by whoever
      // writes it.
      Vermerk vermerk;
      const int steht = nummer > 0
                            ? buero.marken->ReadRecord(
                                  datei.substr(0, datei.size() - name.size() + ziel), vermerk)
                            : 0;
      if (steht >= 0) {
        if (steht == 0 || RecordDaneben(vermerk.bytes) != nummer)
          ::unlinkat(ort.ordner, ort.name.c_str(), 0);
        entschieden = true;
      }
    }
  }
  Freigeben(fd, halt);
  return entschieden;
}

}  // namespace

bool IstDanebenNotiz(std::string_view name) {
  if (name.size() <= kNotizVorne.size() + kNotizHinten.size()) return false;
  auto gleich = [](std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return (x >= 'a' && x <= 'z' ? x - 32 : x) == (y >= 'a' && y <= 'z' ? y - 32 : y);
    });
  };
  return gleich(name.substr(0, kNotizVorne.size()), kNotizVorne) &&
         gleich(name.substr(name.size() - kNotizHinten.size()), kNotizHinten) &&
         KennungInForm(name.substr(kNotizVorne.size(),
                                   name.size() - kNotizVorne.size() - kNotizHinten.size()));
}

void DanebenNotieren(const fs::path& datei) {
  Zustand& z = Z();
  if (z.notizFd < 0 && !NotizAnlegen(z)) return;
  const std::string zeile = datei.lexically_relative(z.notiz.parent_path()).string();
  if (zeile.empty() || zeile.find('\n') != std::string::npos) return;
  // One write of the whole line (the note is opened for appending).
  const std::string mitEnde = zeile + '\n';
  ssize_t n = 0;
  do n = ::write(z.notizFd, mitEnde.data(), mitEnde.size());
  while (n < 0 && errno == EINTR);
}

void DanebenNotizSchliessen(bool lassen) {
  Zustand& z = Z();
  if (z.notizFd < 0) return;
  if (!lassen) ::unlink(z.notiz.c_str());
  ::close(z.notizFd);
  z.notizFd = -1;
  z.notiz.clear();
}

void DanebenNotizenAufloesen(const Buero& buero) {
  const std::vector<fs::path> ordner = ArbeitsplatzOrdner();
  if (ordner.empty() || ordner.front().empty()) return;
  const fs::path& windows = ordner.front();
  std::vector<fs::path> notizen;
  std::error_code ende;
  for (const auto& eintrag : fs::directory_iterator(windows, ende))
    if (IstDanebenNotiz(eintrag.path().filename().native()) && eintrag.path() != Z().notiz)
      notizen.push_back(eintrag.path());
  for (const fs::path& notiz : notizen) {
    const int fd = ::open(notiz.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    // A note that its process holds is of calls that run (or of this process).
    struct stat info {
    }, jetzt{};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<uint64_t>(info.st_size) <= kNotizHoechstens &&
        ::lstat(notiz.c_str(), &jetzt) == 0 && GleicheDatei(info, jetzt)) {
      std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
      if (GanzLesen(fd, bytes, 0)) {
        bool alle = true;
        std::string_view rest(bytes);
        // Only whole lines: a line cut short by a power cut names nothing for sure.
        for (std::size_t zeilenende = rest.find('\n'); zeilenende != std::string_view::npos;
             zeilenende = rest.find('\n')) {
          const std::string_view zeile = rest.substr(0, zeilenende);
          rest.remove_prefix(zeilenende + 1);
          if (zeile.empty() || zeile.find('\0') != std::string_view::npos) continue;
          alle = DanebenEntscheiden(buero, (windows / fs::path(zeile)).lexically_normal()) && alle;
        }
        if (alle) ::unlink(notiz.c_str());
      }
    }
    ::close(fd);
  }
}

}  // namespace kvi::dateijournal::intern
