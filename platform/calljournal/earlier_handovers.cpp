// The hand-overs to programs outside the system that the builds before recorded as pending in the
// office's database (table UEBERGABE, calljournal/file_journal.h): each was committed with the
// marks of its run while its file waited beside the target ("<target>.~neu<n>"), and the run or
// the next one put the file in place. This build records a hand-over as a change of its call's
// files (common/peer_file.h); what the builds before left pending is finished once, by the
// office's opening, group by group under holds of its files, and its records removed:
//   E  the waiting file takes the target's place;
//   B  the same, an earlier file under the target first kept under the next free numbered name
//      ("<stem>.001", ...) unless such a name holds it already, and the name told to the clerk;
//      where the target is the waiting file already (its placing was cut short between its two
//      names), only the name beside goes;
//   A  the waiting file's bytes written into the target at the length its run read (its first
//      bytes, the header, over the target's start), whatever stands there, and the target ends
//      behind them; never behind bytes that a cut-short append left.
// A waiting file that is gone was placed before its run ended, unless the target is missing or
// holds another length than the file had: then the run is booked and its file lost, which is
// named. The targets are reached as every record's file is (writing.cpp: below the office's real
// root, through no link, no file of its database).
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <map>

#include "calljournal/journal_intern.h"

namespace kvi::dateijournal::intern {

namespace {

// A Windows path below the root ("C:\AUS\SERIEN.TXT", "\AUS\SERIEN.TXT") as an office's path
// below its root ("AUS/SERIEN.TXT").
std::string UnterWurzel(std::string pfad) {
  if (pfad.size() >= 2 && pfad[1] == ':') pfad.erase(0, 2);
  for (char& c : pfad)
    if (c == '\\') c = '/';
  while (!pfad.empty() && pfad.front() == '/') pfad.erase(0, 1);
  return pfad;
}

bool Gleich(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The next free numbered name of the folder under which an earlier file `ziel` is kept, or "" when
// one of them holds it already (or none is free: `voll`).
std::string NummerFuer(int ordner, const std::string& ziel, const struct stat& alt, bool& voll) {
  const std::size_t punkt = ziel.rfind('.');
  const std::string stamm = punkt == std::string::npos ? ziel : ziel.substr(0, punkt);
  voll = false;
  int hoechste = 0;
  const int kopie = ::dup(ordner);
  DIR* liste = kopie >= 0 ? ::fdopendir(kopie) : nullptr;
  if (!liste) {
    if (kopie >= 0) ::close(kopie);
    voll = true;
    return {};
  }
  ::rewinddir(liste);
  while (const dirent* e = ::readdir(liste)) {
    const std::string name = e->d_name;
    if (name.size() != stamm.size() + 4 || name.compare(0, stamm.size(), stamm) != 0 ||
        name[stamm.size()] != '.' || !NurZiffern(std::string_view(name).substr(stamm.size() + 1)))
      continue;
    struct stat info {};
    if (::fstatat(ordner, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && Gleich(info, alt)) {
      ::closedir(liste);
      return {};
    }
    hoechste = std::max(hoechste, std::stoi(name.substr(stamm.size() + 1)));
  }
  ::closedir(liste);
  if (hoechste >= kBehalteneNummern) {
    voll = true;
    return {};
  }
  return BehaltenerNameDesStamms(stamm, hoechste + 1);
}

enum class Ende { Fertig, Verloren, Offen };

// Finishes one hand-over whose waiting file this opening holds (`datei` -1: it is gone);
// `behalten` gets the numbered name under which it kept an earlier file of the target ("" none).
Ende Fertigstellen(const FruehereUebergabe& u, const Ort& ziel, const Ort& warte, int datei,
                   std::string& behalten) {
  struct stat z {};
  const bool zielDa = ::fstatat(ziel.ordner, ziel.name.c_str(), &z, AT_SYMLINK_NOFOLLOW) == 0;
  if (datei < 0) {
    if (u.art == 'A') return Ende::Fertig;  // whether its bytes went in can not be told
    return !zielDa || (u.laenge != 0 && static_cast<uint64_t>(z.st_size) != u.laenge)
               ? Ende::Verloren
               : Ende::Fertig;
  }
  struct stat w {};
  if (::fstat(datei, &w) != 0 || (zielDa && !S_ISREG(z.st_mode))) return Ende::Offen;
  bool gut = true;
  if (u.art == 'A') {
    std::string inhalt(static_cast<std::size_t>(w.st_size), '\0');
    const int fd = ::openat(ziel.ordner, ziel.name.c_str(),
                            O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    const std::string_view alles(inhalt);
    const std::string_view kopf = alles.substr(0, std::min<std::size_t>(u.kopf, alles.size()));
    const bool neu = !kopf.empty() && u.laenge < kopf.size();
    const uint64_t ab = neu ? 0 : u.laenge;
    const std::string_view hinein = neu ? alles : alles.substr(kopf.size());
    gut = fd >= 0 && GanzLesen(datei, inhalt, 0) && SchreibenAb(fd, hinein, ab) &&
          (neu || kopf.empty() || SchreibenAb(fd, kopf, 0)) &&
          ::ftruncate(fd, static_cast<off_t>(ab + hinein.size())) == 0 && ::fdatasync(fd) == 0;
    if (fd >= 0) ::close(fd);
    gut = gut && ::unlinkat(warte.ordner, warte.name.c_str(), 0) == 0;
  } else if (zielDa && Gleich(z, w)) {
    gut = ::unlinkat(warte.ordner, warte.name.c_str(), 0) == 0;
  } else {
    if (u.art == 'B' && zielDa && z.st_size > 0) {
      bool voll = false;
      const std::string frei = NummerFuer(ziel.ordner, ziel.name, z, voll);
      if (voll) return Ende::Offen;
      gut = frei.empty() ||
            ::linkat(ziel.ordner, ziel.name.c_str(), ziel.ordner, frei.c_str(), 0) == 0;
      if (gut) behalten = frei;
    }
    gut = gut && ::renameat(warte.ordner, warte.name.c_str(), ziel.ordner, ziel.name.c_str()) == 0;
  }
  gut = gut && ::fsync(ziel.ordner) == 0 && ::fsync(warte.ordner) == 0;
  return gut ? Ende::Fertig : Ende::Offen;
}

}  // namespace

void FruehereUebergabenAufloesen(const Buero& buero, std::vector<Schaden>& schaeden) {
  std::vector<FruehereUebergabe> alle;
  if (buero.marken->ReadHandovers(alle) != 0 || alle.empty()) return;
  std::vector<int32_t> reihe;
  std::map<int32_t, std::vector<const FruehereUebergabe*>> gruppen;
  for (const FruehereUebergabe& u : alle) {
    const int32_t gruppe = u.gruppe != 0 ? u.gruppe : u.nummer;
    if (!gruppen.count(gruppe)) reihe.push_back(gruppe);
    gruppen[gruppe].push_back(&u);
  }
  Arbeit arbeit;
  for (int32_t schluessel : reihe) {
    const std::vector<const FruehereUebergabe*>& glieder = gruppen[schluessel];
    const std::size_t n = glieder.size();
    std::vector<Ort> ziele(n), warten(n);
    std::vector<int> dateien(n, -1), zielFds(n, -1);
    std::vector<Halt> halte(n), zielHalte(n);
    bool offen = false;
    for (std::size_t i = 0; i < n && !offen; ++i) {
      const FruehereUebergabe& u = *glieder[i];
      const std::string ziel = UnterWurzel(u.ziel), datei = UnterWurzel(u.datei);
      if (OrtOeffnen(buero, ziel, ziele[i]) != Ortsbefund::Gut ||
          OrtOeffnen(buero, datei, warten[i]) != Ortsbefund::Gut || ziele[i].ordner < 0 ||
          warten[i].ordner < 0) {
        offen = true;
        schaeden.push_back({Hinderung::VermerkZiel, {}, buero.wurzel / ziel});
        break;
      }
      // Held by this opening: the waiting file and the target.
      dateien[i] = ::openat(warten[i].ordner, warten[i].name.c_str(),
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
      if ((dateien[i] >= 0 && !kvi::Halten(dateien[i], true, halte[i])) || !([&] {
            zielFds[i] = ::openat(ziele[i].ordner, ziele[i].name.c_str(),
                                  O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            return zielFds[i] < 0 || kvi::Halten(zielFds[i], true, zielHalte[i]);
          })()) {
        // Another workstation finishes it at this moment: nothing to name.
        offen = true;
      }
    }
    for (std::size_t i = 0; i < n && !offen; ++i) {
      const FruehereUebergabe& u = *glieder[i];
      std::string behalten;
      switch (Fertigstellen(u, ziele[i], warten[i], dateien[i], behalten)) {
        case Ende::Fertig:
          // An earlier file kept beside the target: the clerk hears under which name.
          if (!behalten.empty()) {
            const fs::path ziel = buero.wurzel / UnterWurzel(u.ziel);
            schaeden.push_back({Hinderung::UebergabeBehalten, ziel.parent_path() / behalten, ziel});
          }
          break;
        case Ende::Verloren:
          schaeden.push_back({Hinderung::UebergabeVerloren, buero.wurzel / UnterWurzel(u.datei),
                              buero.wurzel / UnterWurzel(u.ziel)});
          break;
        case Ende::Offen:
          offen = true;
          schaeden.push_back({Hinderung::Wartet, {}, buero.wurzel / UnterWurzel(u.ziel)});
          break;
      }
    }
    for (std::size_t i = 0; i < n; ++i) {
      Freigeben(dateien[i], halte[i]);
      Freigeben(zielFds[i], zielHalte[i]);
    }
    if (offen) continue;
    std::vector<int32_t> nummern;
    for (const FruehereUebergabe* u : glieder) nummern.push_back(u->nummer);
    buero.marken->RemoveHandovers(nummern);
  }
}

}  // namespace kvi::dateijournal::intern

namespace kvi::dateijournal {

std::string BehaltenerNameDesStamms(std::string_view stamm, int nummer) {
  char endung[8];
  std::snprintf(endung, sizeof endung, ".%03d", nummer);
  return std::string(stamm) + endung;
}

}  // namespace kvi::dateijournal
