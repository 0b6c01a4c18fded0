// The journal of the files that a guarded call changes (calljournal/file_journal.h): the journals
// beside the files, their register beside the office's database, holding, putting back and
// finishing. The file stand-in (winapi/files.cpp) calls in before each change
// (calljournal/file_journal_stand_in.h).
//
// A journal on disk: "KVIJRN1\n", the length of its head (4 bytes), the head (the call's mark,
// the office folder, the register entry, the file, the call's commit note, each ended by '\n';
// whether the file existed,
// its length and time of last writing (8 bytes each: length, seconds, nanoseconds)) and its check
// sum (8 bytes); then the old bytes, range by range: where they stood (8 bytes), how many (4
// bytes), the bytes and the check sum of the three (8 bytes). A range is written (and, for a file
// that existed, made durable) before the change that overwrites it, so a range cut off at the end
// of the journal (a kill while it was written) belongs to no change yet and is passed over.
#include "calljournal/file_journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <string_view>

#include "calljournal/file_faults.h"
#include "calljournal/file_journal_stand_in.h"
#include "calljournal/holds.h"
#include "calljournal/running_call.h"
#include "calljournal/stop_points.h"

namespace fs = std::filesystem;

namespace kvi::dateijournal {
namespace {

constexpr std::string_view kKennzeichen = "KVIJRN1\n";
constexpr std::string_view kJournalMarke = ".~jrn";
// Old bytes go into the journal in ranges of at most 1 MB, each read back whole to be checked.
constexpr uint64_t kStueck = uint64_t{1} << 20;
// The longest head a journal can have (four paths and a mark).
constexpr uint32_t kKopfHoechstens = 1 << 16;

struct Bereich {
  uint64_t ab;
  uint64_t bis;
};

// The head of a journal.
struct Kopf {
  std::string kennung;
  std::string buero;
  std::string register_;
  std::string ziel;
  // The call's commit note: where a call whose unit recorded no mark notes, before it removes its
  // journals, that it committed (when it changed more than one file, so that they stay or go
  // together): "<first journal of the call>.ok", holding the call's mark and its journals, one a
  // line. The last journal of the call that goes takes the note with it.
  std::string zusage;
  bool bestand = false;
  uint64_t laenge = 0;
  int64_t sekunden = 0;  // the time of last writing
  int64_t nanosekunden = 0;
};

// One file that a call changes: its journal, held from the call's first change of the file to
// the end of the call's unit (or of the host's transaction around it).
struct Eintrag {
  fs::path ziel;
  fs::path journal;
  fs::path register_;
  int nummer = 1;
  Group gruppe = 0;
  Kopf kopf;
  uint64_t journalLaenge = 0;      // where the next range goes
  uint64_t kopfEnde = 0;           // where the first range stands
  std::vector<Bereich> gesichert;  // the ranges of old bytes in the journal, in order
  int journalFd = -1;
  Halt journalHalt;
  int registerFd = -1;
  Halt registerHalt;
  int zielFd = -1;  // the file as it was (or as the call made it), held
  Halt zielHalt;

  void Loslassen() {
    for (auto [fd, halt] : {std::pair{&journalFd, &journalHalt},
                            std::pair{&registerFd, &registerHalt}, std::pair{&zielFd, &zielHalt}}) {
      kvi::Loslassen(*halt);
      if (*fd >= 0) ::close(*fd);
      *fd = -1;
    }
  }
};

// An office open in this process: its folder, the start of its register entries' paths ("<its
// database file>-dj") and the store of its marks.
struct Buero {
  const void* wer;
  std::string ordner;
  std::string register_;
  MarkStore* marken;
};

struct Zustand {
  pid_t prozess = ProzessNummer();
  Group laufend = 0;
  Group zuletzt = 0;
  std::string kennung;
  std::string buero;
  std::string register_;
  std::function<void(const fs::path&)> gehalten;
  std::vector<fs::path> gemeldet;  // held files the running call has heard of
  unsigned registerZaehler = 0;
  int arbeitet = 0;  // the journal's own work runs: the file stand-in does not watch it
  std::vector<std::unique_ptr<Eintrag>> eintraege;  // every journal of this process, oldest first
  std::vector<Buero> bueros;
};

Zustand& Z() {
  static Zustand zustand;
  // A child process (a test that forks) holds none of its parent's journals: they are its
  // parent's, whose descriptions it lets go.
  if (zustand.prozess != ProzessNummer()) {
    for (auto& e : zustand.eintraege)
      for (int fd : {e->journalFd, e->registerFd, e->zielFd})
        if (fd >= 0) ::close(fd);
    zustand.eintraege.clear();
    zustand.prozess = ProzessNummer();
  }
  return zustand;
}

// The journal's own work: the file stand-in's functions that it calls do not watch it.
struct Arbeit {
  Arbeit() { ++Z().arbeitet; }
  ~Arbeit() { --Z().arbeitet; }
  Arbeit(const Arbeit&) = delete;
  Arbeit& operator=(const Arbeit&) = delete;
};

uint64_t Pruefsumme(std::string_view bytes, uint64_t summe = 14695981039346656037ULL) {
  for (unsigned char c : bytes) summe = (summe ^ c) * 1099511628211ULL;
  return summe;
}

template <class T>
void Anhaengen(std::string& aus, T wert) {
  aus.append(reinterpret_cast<const char*>(&wert), sizeof wert);
}

template <class T>
bool Lesen(std::string_view& ein, T& wert) {
  if (ein.size() < sizeof wert) return false;
  std::memcpy(&wert, ein.data(), sizeof wert);
  ein.remove_prefix(sizeof wert);
  return true;
}

bool Zeile(std::string_view& ein, std::string& wert) {
  const std::size_t ende = ein.find('\n');
  if (ende == std::string_view::npos) return false;
  wert.assign(ein.substr(0, ende));
  ein.remove_prefix(ende + 1);
  return true;
}

fs::path JournalPfad(const fs::path& ziel, int nummer) {
  fs::path pfad = ziel;
  pfad += std::string(kJournalMarke) + std::to_string(nummer);
  return pfad;
}

bool Da(const fs::path& pfad) {
  struct stat info {};
  return ::lstat(pfad.c_str(), &info) == 0;
}

bool SchreibenAb(int fd, std::string_view bytes, uint64_t ab) {
  while (!bytes.empty()) {
    const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(ab));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
    ab += static_cast<uint64_t>(n);
  }
  return true;
}

bool LesenAb(int fd, std::string& bytes, uint64_t ab) {
  std::size_t fertig = 0;
  while (fertig < bytes.size()) {
    const ssize_t n =
        ::pread(fd, bytes.data() + fertig, bytes.size() - fertig, static_cast<off_t>(ab + fertig));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    fertig += static_cast<std::size_t>(n);
  }
  return true;
}

std::string KopfBytes(const Kopf& kopf) {
  std::string inhalt = kopf.kennung + '\n' + kopf.buero + '\n' + kopf.register_ + '\n' + kopf.ziel +
                       '\n' + kopf.zusage + '\n' + (kopf.bestand ? '1' : '0');
  Anhaengen(inhalt, kopf.laenge);
  Anhaengen(inhalt, kopf.sekunden);
  Anhaengen(inhalt, kopf.nanosekunden);
  std::string bytes(kKennzeichen);
  Anhaengen(bytes, static_cast<uint32_t>(inhalt.size()));
  bytes += inhalt;
  Anhaengen(bytes, Pruefsumme(inhalt));
  return bytes;
}

// The head of the journal open as `fd`, and where its first range stands; false when the head is
// not whole (the journal was cut off before its file was changed).
bool KopfLesen(int fd, Kopf& kopf, uint64_t& ende) {
  std::string anfang(kKennzeichen.size() + sizeof(uint32_t), '\0');
  uint32_t laenge = 0;
  if (!LesenAb(fd, anfang, 0) ||
      std::string_view(anfang).substr(0, kKennzeichen.size()) != kKennzeichen)
    return false;
  std::memcpy(&laenge, anfang.data() + kKennzeichen.size(), sizeof laenge);
  if (laenge > kKopfHoechstens) return false;
  std::string rest(laenge + sizeof(uint64_t), '\0');
  if (!LesenAb(fd, rest, anfang.size())) return false;
  std::string_view inhalt(rest.data(), laenge);
  uint64_t summe = 0;
  std::memcpy(&summe, rest.data() + laenge, sizeof summe);
  if (summe != Pruefsumme(inhalt)) return false;
  char bestand = 0;
  if (!Zeile(inhalt, kopf.kennung) || !Zeile(inhalt, kopf.buero) ||
      !Zeile(inhalt, kopf.register_) || !Zeile(inhalt, kopf.ziel) || !Zeile(inhalt, kopf.zusage) ||
      !Lesen(inhalt, bestand) || !Lesen(inhalt, kopf.laenge) || !Lesen(inhalt, kopf.sekunden) ||
      !Lesen(inhalt, kopf.nanosekunden))
    return false;
  kopf.bestand = bestand == '1';
  ende = anfang.size() + rest.size();
  return true;
}

// A range of old bytes as the journal keeps it.
std::string BereichBytes(uint64_t ab, std::string_view bytes) {
  std::string satz;
  Anhaengen(satz, ab);
  Anhaengen(satz, static_cast<uint32_t>(bytes.size()));
  satz += bytes;
  Anhaengen(satz, Pruefsumme(satz));
  return satz;
}

// The next whole range of the journal from `stelle` on: false at its end or at a range cut off.
bool BereichLesen(int fd, uint64_t& stelle, uint64_t& ab, std::string& bytes) {
  std::string kopf(sizeof(uint64_t) + sizeof(uint32_t), '\0');
  if (!LesenAb(fd, kopf, stelle)) return false;
  uint32_t anzahl = 0;
  std::memcpy(&ab, kopf.data(), sizeof ab);
  std::memcpy(&anzahl, kopf.data() + sizeof ab, sizeof anzahl);
  if (anzahl > kStueck) return false;
  bytes.assign(anzahl + sizeof(uint64_t), '\0');
  if (!LesenAb(fd, bytes, stelle + kopf.size())) return false;
  uint64_t summe = 0;
  std::memcpy(&summe, bytes.data() + anzahl, sizeof summe);
  bytes.resize(anzahl);
  if (summe != Pruefsumme(bytes, Pruefsumme(kopf))) return false;
  stelle += kopf.size() + anzahl + sizeof summe;
  return true;
}

std::string NeueKennung() {
  static unsigned zaehler = 0;
  static std::random_device zufall;
  const auto jetzt = std::chrono::steady_clock::now().time_since_epoch().count();
  return std::to_string(ProzessNummer()) + "-" + std::to_string(jetzt) + "-" +
         std::to_string(++zaehler) + "-" + std::to_string(zufall());
}

Eintrag* Finden(const fs::path& ziel, Group gruppe) {
  for (auto& e : Z().eintraege)
    if (e->gruppe == gruppe && e->ziel.native() == ziel.native()) return e.get();
  return nullptr;
}

bool Eigenes(const fs::path& journal) {
  return std::any_of(Z().eintraege.begin(), Z().eintraege.end(),
                     [&](const auto& e) { return e->journal == journal; });
}

// The office open under `ordner` (the last opening answers), or null.
const Buero* BueroVon(const std::string& ordner) {
  const auto& alle = Z().bueros;
  for (auto it = alle.rbegin(); it != alle.rend(); ++it)
    if (it->ordner == ordner) return &*it;
  return nullptr;
}

// The journals named by the call's commit note when it stands, with the call's mark; nothing
// when it does not.
std::optional<std::vector<std::string>> Zugesagt(const Kopf& kopf) {
  if (kopf.zusage.empty()) return std::nullopt;
  std::ifstream notiz(kopf.zusage, std::ios::binary);
  std::string zeile;
  if (!std::getline(notiz, zeile) || zeile != kopf.kennung) return std::nullopt;
  std::vector<std::string> journale;
  while (std::getline(notiz, zeile)) journale.push_back(zeile);
  return journale;
}

// How the unit of a killed call decided, as its office's marks answer; nothing when it can not
// be told now.
std::optional<End> Entscheiden(const Kopf& kopf) {
  // A call without database work committed its files by removing its journals, after its commit
  // note when it changed several files.
  if (Zugesagt(kopf)) return End::Keep;
  if (kopf.buero.empty()) return End::PutBack;
  const Buero* buero = BueroVon(kopf.buero);
  if (!buero) return std::nullopt;
  const int steht = buero->marken->Recorded(kopf.kennung);
  if (steht < 0) return std::nullopt;
  return steht > 0 ? End::Keep : End::PutBack;
}

// Writes `bytes` at `ab` into the file open as `fd`, as the file stand-in's WriteFile does (with
// its failure on purpose).
bool ZurueckSchreiben(int fd, std::string_view bytes, uint64_t ab) {
  return !FileFault(FileCall::Write) && SchreibenAb(fd, bytes, ab);
}

// Puts the file back from the journal open as `fd` (its head read), through the same steps as
// the file stand-in's (and its failures on purpose): a file that was not there goes; one that
// was gets its old bytes, its length and its time, and is made durable. False when a step fails
// (the journal then stays).
bool ZuruecklegenAus(int fd, uint64_t stelle, const Kopf& kopf, const fs::path& ziel) {
  if (!kopf.bestand) {
    struct stat info {};
    if (::lstat(ziel.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return true;
    if (FileFault(FileCall::Delete)) return false;
    if (::unlink(ziel.c_str()) != 0) return false;
    StopPoint("datei_journal.zurueckgelegt");
    return true;
  }
  if (FileFault(FileCall::Create)) return false;
  const int datei = ::open(ziel.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (datei < 0) return false;
  struct stat info {};
  Halt halt;
  bool gut = ::fstat(datei, &info) == 0 && S_ISREG(info.st_mode) && Halten(datei, info, true, halt);
  uint64_t ab = 0;
  std::string bytes;
  while (gut && BereichLesen(fd, stelle, ab, bytes)) {
    gut = ZurueckSchreiben(datei, bytes, ab);
    if (gut) StopPoint("datei_journal.bereich_zurueck");
  }
  gut = gut && !FileFault(FileCall::Truncate) &&
        ::ftruncate(datei, static_cast<off_t>(kopf.laenge)) == 0;
  if (gut) StopPoint("datei_journal.gekuerzt");
  const timespec zeiten[2] = {
      {0, UTIME_OMIT}, {static_cast<time_t>(kopf.sekunden), static_cast<long>(kopf.nanosekunden)}};
  gut = gut && ::futimens(datei, zeiten) == 0 && ::fdatasync(datei) == 0;
  Loslassen(halt);
  gut = ::close(datei) == 0 && gut;
  if (gut) StopPoint("datei_journal.zurueckgelegt");
  return gut;
}

// A journal that a killed call left (or whose putting back failed): finished or undone, as the
// unit that its mark names decided.
Lage EinesAufloesen(const fs::path& journal, const fs::path& ziel) {
  const int fd = ::open(journal.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? Lage::Frei : Lage::Fehler;
  Halt halt;
  if (!Halten(fd, true, halt)) {
    ::close(fd);
    return Lage::Gehalten;  // its call still runs on another workstation
  }
  auto ende = [&](Lage lage) {
    Loslassen(halt);
    ::close(fd);
    return lage;
  };
  // Finished by its own call in the instant before this one took hold of it.
  struct stat offen {};
  struct stat jetzt {};
  if (::fstat(fd, &offen) != 0 || ::lstat(journal.c_str(), &jetzt) != 0 ||
      offen.st_ino != jetzt.st_ino || offen.st_dev != jetzt.st_dev)
    return ende(Lage::Frei);
  Kopf kopf;
  uint64_t stelle = 0;
  if (KopfLesen(fd, kopf, stelle)) {
    const std::optional<End> entscheidung = Entscheiden(kopf);
    if (!entscheidung) return ende(Lage::Gehalten);
    if (*entscheidung == End::PutBack && !ZuruecklegenAus(fd, stelle, kopf, ziel))
      return ende(Lage::Fehler);
  }
  // A journal without its whole head was cut off before its file was changed.
  ::unlink(journal.c_str());
  if (!kopf.register_.empty()) ::unlink(kopf.register_.c_str());
  // The last journal of a call that noted its commit takes the note with it.
  if (const auto journale = Zugesagt(kopf);
      journale &&
      std::none_of(journale->begin(), journale->end(), [](const std::string& j) { return Da(j); }))
    ::unlink(kopf.zusage.c_str());
  return ende(Lage::Frei);
}

// Every journal beside `ziel` that is not this process's own, newest first.
Lage AlleAufloesen(const fs::path& ziel) {
  if (!Da(JournalPfad(ziel, 1))) {
    // A commit note whose call was killed after its last journal went, before the note did.
    fs::path notiz = JournalPfad(ziel, 1);
    notiz += ".ok";
    if (Da(notiz)) ::unlink(notiz.c_str());
    return Lage::Frei;
  }
  int hoechste = 1;
  while (Da(JournalPfad(ziel, hoechste + 1))) ++hoechste;
  Arbeit arbeit;
  for (int nummer = hoechste; nummer >= 1; --nummer) {
    const fs::path journal = JournalPfad(ziel, nummer);
    if (Eigenes(journal)) break;
    if (Lage lage = EinesAufloesen(journal, ziel); lage != Lage::Frei) return lage;
  }
  return Lage::Frei;
}

void Entfernen(Eintrag* eintrag) {
  auto& alle = Z().eintraege;
  alle.erase(
      std::remove_if(alle.begin(), alle.end(), [&](const auto& e) { return e.get() == eintrag; }),
      alle.end());
}

// The journal of `ziel` for the running call: made, entered in the register and held, with the
// head written (durable when the file exists). 0 and null when there is nothing a journal could
// put back (a folder, a link).
uint32_t Anlegen(const fs::path& ziel, Eintrag*& aus) {
  Zustand& z = Z();
  aus = nullptr;
  switch (AlleAufloesen(ziel)) {
    case Lage::Frei:
      break;
    case Lage::Gehalten:
      return kGehalten;
    case Lage::Fehler:
      return kSchreibfehler;
  }
  Arbeit arbeit;
  struct stat info {};
  const bool da = ::lstat(ziel.c_str(), &info) == 0;
  if (da && !S_ISREG(info.st_mode)) return 0;
  auto e = std::make_unique<Eintrag>();
  e->ziel = ziel;
  e->gruppe = z.laufend;
  for (const auto& anderer : z.eintraege)
    if (anderer->ziel == ziel) e->nummer = std::max(e->nummer, anderer->nummer + 1);
  e->journal = JournalPfad(ziel, e->nummer);
  e->journalFd =
      ::open(e->journal.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (e->journalFd < 0)
    return errno == EEXIST   ? kGehalten  // made by another workstation meanwhile
           : errno == ENOENT ? kPfadFehlt
                             : kZugriff;
  auto aufgeben = [&](uint32_t fehler) {
    e->Loslassen();
    ::unlink(e->journal.c_str());
    if (!e->register_.empty()) ::unlink(e->register_.c_str());
    return fehler;
  };
  if (!Halten(e->journalFd, true, e->journalHalt)) return aufgeben(kGehalten);
  e->kopf.kennung = Mark();
  e->kopf.buero = z.buero;
  e->kopf.ziel = ziel.string();
  e->kopf.zusage = e->journal.string() + ".ok";
  for (const auto& frueher : z.eintraege)
    if (frueher->gruppe == z.laufend) {
      e->kopf.zusage = frueher->kopf.zusage;
      break;
    }
  if (da) {
    e->zielFd = ::open(ziel.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (e->zielFd < 0) return aufgeben(kZugriff);
    struct stat offen {};
    if (!Halten(e->zielFd, true, e->zielHalt)) return aufgeben(kGehalten);
    if (::fstat(e->zielFd, &offen) != 0) return aufgeben(kZugriff);
    e->kopf.bestand = true;
    e->kopf.laenge = static_cast<uint64_t>(offen.st_size);
    e->kopf.sekunden = offen.st_mtim.tv_sec;
    e->kopf.nanosekunden = offen.st_mtim.tv_nsec;
  }
  // The register beside the office's database names the journal, so that the opening of the
  // office finds it after a kill.
  if (!z.register_.empty()) {
    e->register_ = z.register_ + Mark() + "-" + std::to_string(++z.registerZaehler);
    e->registerFd =
        ::open(e->register_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (e->registerFd < 0) {
      e->register_.clear();
      return aufgeben(kSchreibfehler);
    }
    if (!Halten(e->registerFd, true, e->registerHalt) ||
        !SchreibenAb(e->registerFd, e->journal.string() + "\n", 0))
      return aufgeben(kSchreibfehler);
    e->kopf.register_ = e->register_.string();
  }
  if (uint32_t fehler = FileFault(FileCall::Journal)) return aufgeben(fehler);
  const std::string kopf = KopfBytes(e->kopf);
  if (!SchreibenAb(e->journalFd, kopf, 0) || (da && ::fdatasync(e->journalFd) != 0))
    return aufgeben(kSchreibfehler);
  e->kopfEnde = e->journalLaenge = kopf.size();
  aus = e.get();
  z.eintraege.push_back(std::move(e));
  StopPoint("datei_journal.angelegt");
  return 0;
}

// The old bytes from `ab` to `bis` that are not in the journal yet, into it, made durable.
uint32_t Sichern(Eintrag& e, uint64_t ab, uint64_t bis) {
  if (!e.kopf.bestand) return 0;
  bis = std::min(bis, e.kopf.laenge);
  std::vector<Bereich> fehlend;
  for (const Bereich& b : e.gesichert) {
    if (ab >= bis) break;
    if (b.bis <= ab) continue;
    if (b.ab > ab) fehlend.push_back({ab, std::min(bis, b.ab)});
    ab = std::max(ab, b.bis);
  }
  if (ab < bis) fehlend.push_back({ab, bis});
  if (fehlend.empty()) return 0;
  Arbeit arbeit;
  const uint64_t vorher = e.journalLaenge;
  auto aufgeben = [&](uint32_t fehler) {
    // No range cut off stays in the journal: the next range comes where this one began.
    if (::ftruncate(e.journalFd, static_cast<off_t>(vorher)) == 0) e.journalLaenge = vorher;
    return fehler;
  };
  std::string bytes;
  for (const Bereich& b : fehlend)
    for (uint64_t stelle = b.ab; stelle < b.bis; stelle += kStueck) {
      bytes.assign(static_cast<std::size_t>(std::min(kStueck, b.bis - stelle)), '\0');
      if (!LesenAb(e.zielFd, bytes, stelle)) return aufgeben(kLesefehler);
      if (uint32_t fehler = FileFault(FileCall::Journal)) return aufgeben(fehler);
      const std::string satz = BereichBytes(stelle, bytes);
      if (!SchreibenAb(e.journalFd, satz, e.journalLaenge)) return aufgeben(kSchreibfehler);
      e.journalLaenge += satz.size();
    }
  if (::fdatasync(e.journalFd) != 0) return aufgeben(kSchreibfehler);
  for (const Bereich& b : fehlend) e.gesichert.push_back(b);
  std::sort(e.gesichert.begin(), e.gesichert.end(),
            [](const Bereich& a, const Bereich& b) { return a.ab < b.ab; });
  std::vector<Bereich> zusammen;
  for (const Bereich& b : e.gesichert)
    if (!zusammen.empty() && zusammen.back().bis >= b.ab)
      zusammen.back().bis = std::max(zusammen.back().bis, b.bis);
    else
      zusammen.push_back(b);
  e.gesichert = std::move(zusammen);
  StopPoint("datei_journal.gesichert");
  return 0;
}

// The opening of an office: every journal of its register that no running call holds is finished
// or undone. The marks of the register entries that stay (their calls still run, or their
// journals can not be decided yet).
std::set<std::string> OffeneAufloesen(const std::string& register_) {
  std::set<std::string> offen;
  const fs::path vorsatz(register_);
  const std::string anfang = vorsatz.filename().string();
  std::error_code fehler;
  std::vector<fs::path> eintraege;
  for (const auto& eintrag : fs::directory_iterator(vorsatz.parent_path(), fehler))
    if (eintrag.path().filename().string().starts_with(anfang)) eintraege.push_back(eintrag.path());
  for (const fs::path& pfad : eintraege) {
    const std::string name = pfad.filename().string();
    const std::string kennung = name.substr(anfang.size(), name.rfind('-') - anfang.size());
    const bool eigen = std::any_of(Z().eintraege.begin(), Z().eintraege.end(),
                                   [&](const auto& e) { return e->register_ == pfad; });
    const int fd = eigen ? -1 : ::open(pfad.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    Halt halt;
    if (fd < 0 || !Halten(fd, true, halt)) {
      if (fd >= 0) ::close(fd);
      if (eigen || Da(pfad)) offen.insert(kennung);  // its call still runs
      continue;
    }
    std::string journal;
    std::ifstream register_(pfad);
    std::getline(register_, journal);
    Loslassen(halt);
    ::close(fd);
    const std::size_t marke = journal.rfind(kJournalMarke);
    Lage lage = Lage::Frei;
    if (marke != std::string::npos) lage = AlleAufloesen(fs::path(journal.substr(0, marke)));
    if (lage == Lage::Frei)
      ::unlink(pfad.c_str());
    else
      offen.insert(kennung);
  }
  return offen;
}

}  // namespace

int MarkStore::Record(const std::string& mark, const std::string& journals) {
  const int status = Insert(mark, journals, forgotten_);
  if (status == 0) forgotten_.clear();
  return status;
}

void MarkStore::Forget(const std::string& mark) {
  forgotten_.push_back(mark);
}

void OpenOffice(const void* who, const fs::path& folder, const fs::path& database,
                MarkStore& marks) {
  Z().bueros.push_back({who, folder.string(), database.string() + "-dj", &marks});
  // The marks are read before the journals are looked at: a mark that another workstation's call
  // records meanwhile is not among them, and stays.
  std::vector<std::pair<std::string, std::string>> gelesen;
  const int status = marks.ReadAll(gelesen);
  const std::set<std::string> offen = OffeneAufloesen(database.string() + "-dj");
  if (status != 0) return;
  std::vector<std::string> alt;
  for (auto& [kennung, journale] : gelesen)
    if (!offen.count(kennung)) alt.push_back(std::move(kennung));
  marks.forgotten_.clear();
  if (!alt.empty()) marks.Remove(alt);
}

void CloseOffice(const void* who) {
  auto& alle = Z().bueros;
  alle.erase(std::remove_if(alle.begin(), alle.end(), [&](const Buero& b) { return b.wer == who; }),
             alle.end());
}

void Begin(const std::string& office, std::function<void(const fs::path&)> held) {
  Zustand& z = Z();
  if (!Laufend().Wacht()) Laufend().Beginnen();
  z.laufend = ++z.zuletzt;
  z.kennung.clear();  // made when the call first needs it: most calls change no file
  z.buero = office;
  const Buero* buero = office.empty() ? nullptr : BueroVon(office);
  z.register_ = buero ? buero->register_ : std::string();
  z.gehalten = std::move(held);
  z.gemeldet.clear();
}

const std::string& Mark() {
  Zustand& z = Z();
  if (z.kennung.empty()) z.kennung = NeueKennung();
  return z.kennung;
}

bool HasChanges() {
  const Zustand& z = Z();
  return Laufend().Wacht() && std::any_of(z.eintraege.begin(), z.eintraege.end(),
                                          [&](const auto& e) { return e->gruppe == z.laufend; });
}

int Prepare(MarkStore& marks) {
  const Zustand& z = Z();
  std::string journale;
  for (const auto& e : z.eintraege)
    if (e->gruppe == z.laufend) journale += e->journal.string() + "\n";
  return marks.Record(Mark(), journale);
}

Group Detach() {
  const bool geaendert = HasChanges();
  Zustand& z = Z();
  Laufend().Ruhen();
  z.gehalten = nullptr;
  return geaendert ? z.laufend : 0;
}

std::vector<fs::path> Finish(Group gruppe, End end, MarkStore* recordedIn) {
  std::vector<fs::path> nichtZurueck;
  if (gruppe == 0) return nichtZurueck;
  const bool behalten = end == End::Keep;
  Arbeit arbeit;
  auto& alle = Z().eintraege;
  auto inGruppe = [&](const auto& e) { return e->gruppe == gruppe; };
  std::string kennung = std::find_if(alle.begin(), alle.end(), inGruppe) != alle.end()
                            ? (*std::find_if(alle.begin(), alle.end(), inGruppe))->kopf.kennung
                            : std::string();
  bool journaleWeg = true;
  // A call that changed several files and whose unit recorded no mark notes that it committed
  // before its journals go, so that a kill among the removals keeps them all.
  std::string zusage;
  if (behalten && !recordedIn && std::count_if(alle.begin(), alle.end(), inGruppe) > 1) {
    const Eintrag& erstes = **std::find_if(alle.begin(), alle.end(), inGruppe);
    std::string notiz = erstes.kopf.kennung + "\n";
    for (const auto& e : alle)
      if (inGruppe(e)) notiz += e->journal.string() + "\n";
    const int fd = ::open(erstes.kopf.zusage.c_str(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0 && SchreibenAb(fd, notiz, 0) && ::fdatasync(fd) == 0) zusage = erstes.kopf.zusage;
    if (fd >= 0) ::close(fd);
    StopPoint("datei_journal.zugesagt");
  }
  // Newest first: a file changed again by a later call goes back to what the earlier one left.
  for (std::size_t i = alle.size(); i-- > 0;) {
    if (alle[i]->gruppe != gruppe) continue;
    Eintrag* e = alle[i].get();
    if (behalten || ZuruecklegenAus(e->journalFd, e->kopfEnde, e->kopf, e->ziel)) {
      if (::unlink(e->journal.c_str()) != 0 && errno != ENOENT) {
        // A journal that stays is decided again by the next opener: by the call's mark, which
        // must stay as well, and through the register.
        journaleWeg = false;
      } else {
        StopPoint("datei_journal.entfernt");
        if (!e->register_.empty()) ::unlink(e->register_.c_str());
      }
    } else {
      nichtZurueck.push_back(e->ziel);
      journaleWeg = false;
    }
    e->Loslassen();
    Entfernen(e);
  }
  if (!zusage.empty()) ::unlink(zusage.c_str());
  // The mark goes once its journals have gone; a journal that stays keeps it for the next
  // opener, who decides by it.
  if (recordedIn && journaleWeg && !kennung.empty()) recordedIn->Forget(kennung);
  return nichtZurueck;
}

// ---- For the file stand-in ---------------------------------------------------------------------

Lage Aufloesen(const fs::path& ziel) {
  if (Z().arbeitet) return Lage::Frei;
  return AlleAufloesen(ziel);
}

uint32_t VorAenderung(const fs::path& ziel, uint64_t ab, uint64_t bis) {
  if (!Wacht()) return 0;
  Laufend().fileWritten = true;
  Eintrag* e = Finden(ziel, Z().laufend);
  if (!e) {
    if (uint32_t fehler = Anlegen(ziel, e)) return fehler;
    if (!e) return 0;
  }
  return ab < bis ? Sichern(*e, ab, bis) : 0;
}

void NachErstellung(const fs::path& ziel) {
  if (!Wacht()) return;
  Eintrag* e = Finden(ziel, Z().laufend);
  if (!e || e->zielFd >= 0) return;
  e->zielFd = ::open(ziel.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (e->zielFd >= 0 && !Halten(e->zielFd, true, e->zielHalt)) {
    ::close(e->zielFd);
    e->zielFd = -1;
  }
}

void Verwerfen(const fs::path& ziel) {
  if (!Wacht()) return;
  Eintrag* e = Finden(ziel, Z().laufend);
  if (!e || e->kopf.bestand || (e->zielFd >= 0 && Da(ziel))) return;
  e->Loslassen();
  ::unlink(e->journal.c_str());
  if (!e->register_.empty()) ::unlink(e->register_.c_str());
  Entfernen(e);
}

bool Wacht() {
  return Laufend().Wacht() && Z().arbeitet == 0;
}

bool NichtsZuSichern(const fs::path& ziel) {
  const Eintrag* e = Wacht() ? Finden(ziel, Z().laufend) : nullptr;
  return e && !e->kopf.bestand;
}

void Gehalten(const fs::path& ziel) {
  Zustand& z = Z();
  if (!z.gehalten || std::find(z.gemeldet.begin(), z.gemeldet.end(), ziel) != z.gemeldet.end())
    return;
  z.gemeldet.push_back(ziel);
  z.gehalten(ziel);
}

bool IstJournal(std::string_view name) {
  if (name.ends_with(".ok")) name.remove_suffix(3);
  const std::size_t marke = name.rfind(kJournalMarke);
  if (marke == std::string_view::npos) return false;
  const std::string_view nummer = name.substr(marke + kJournalMarke.size());
  return !nummer.empty() &&
         std::all_of(nummer.begin(), nummer.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace kvi::dateijournal
