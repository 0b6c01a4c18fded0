// The journal of the files that a guarded call changes (calljournal/file_journal.h): the journals
// beside the files, their register (beside the office's database, or rows on its server),
// holding, putting back and finishing. The file stand-in (winapi/files.cpp) calls in before each
// change (calljournal/file_journal_stand_in.h).
//
// A journal on disk ("<file>.~jrn<n>"), every number in the byte order of the machine:
//   the head   "KVIJRN3\n", the length of its content (4 bytes), the content: the call's nonce
//              (8 bytes, random), the number of its register entry (4 bytes, 0 none), whether the
//              file existed (1 byte), its length and time of last writing (8 bytes each: length,
//              seconds, nanoseconds), then the call's mark, the office folder whose marks decide
//              and the file's name, each ended by '\n'; and the check sum of the content (8
//              bytes, seeded by the nonce);
//   batches    each written (and made durable) before the changes whose old bytes it holds:
//              "KVIB", its number (from 1), the number of its ranges (4 bytes each), where it
//              ends in the journal (8 bytes) and the check sum of these (8 bytes, seeded by the
//              nonce); then its ranges: where the old bytes stood (8 bytes), how many (4 bytes),
//              the bytes, and the check sum of the three (8 bytes, seeded by the nonce and the
//              batch's number). The first change of the file on disk always comes after a batch,
//              an empty one where it overwrites nothing (an append): a journal without a batch
//              says that nothing of its call reached the file, and puts nothing back;
//   held       or, in place of the batches, the held changes of a call that writes them after
//              its unit's commit (its mark holds them too): "KVIR", the nonce, the old length,
//              the pieces (where, how many, the check sum of the old bytes, the bytes) and the
//              check sum of all (Nachtrag). Written before the commit without a sync: cut, it is
//              passed over (the mark has them);
//   kept       or, behind the one batch of a call without database work that changed this one
//              file and held all its changes to its end, the same record as "KVIZ", written with
//              the batch and made durable with it before the file is changed: it is the call's
//              commit. Whole, the journal finishes the file (as the held changes of a committed
//              call, never over a later change) and its removal needs no folder sync; cut, it
//              is passed over as the batch's tail.
// A journal appears under its name with its whole head, and the head is on disk before the file's
// first change that is not held in memory. Nothing of a journal is believed before all of it is
// proven (Pruefen): the head whole and in form, its name the file's, every batch and range whole
// and inside the old length, and the old length no longer than what the file and the ranges
// account for. A batch cut at the journal's end was written after the last sync, before the change
// it was to make possible: it is passed over. Anything else that fails is damage: the journal is
// kept, its file held, and the damage named; nothing of it is applied. A journal of the form
// before ("KVIJRN2", whose appends wrote no batch) is read alike, and without a batch still puts
// the file back to its old length.
#include "calljournal/file_journal.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <map>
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

constexpr std::string_view kKennzeichen = "KVIJRN3\n";
// The form before: the same head, but an append wrote no batch before it reached the file.
constexpr std::string_view kVorigesKennzeichen = "KVIJRN2\n";
constexpr std::string_view kAltesKennzeichen = "KVIJRN1\n";
constexpr std::string_view kGruppenKennzeichen = "KVIB";
constexpr std::string_view kNachtragKennzeichen = "KVIR";
constexpr std::string_view kZusageKennzeichen = "KVIZ";
// In a mark, the line after a journal's that holds its held changes (hexadecimal).
constexpr char kNachtragZeichen = 'R';
constexpr std::string_view kNotizKennzeichen = "KVIZUS2\n";
constexpr std::string_view kJournalMarke = ".~jrn";
constexpr std::string_view kNotizEndung = ".ok";
constexpr std::string_view kRegisterMarke = "-dj";
// Old bytes go into the journal in ranges of at most 1 MB.
constexpr uint64_t kStueck = uint64_t{1} << 20;
// The longest head a journal can have: a mark, an office folder and a file name.
constexpr uint32_t kKopfHoechstens = 1 << 13;
// The longest mark: the process, a moment, a counter and a random number, parted by '-'.
constexpr std::size_t kKennungHoechstens = 80;
// The longest register entry (one path) and commit note (a nonce and a mark).
constexpr std::size_t kRegisterHoechstens = 4096;
constexpr std::size_t kNotizHoechstens = 256;
// The in-place writes of a file that a call holds in memory before they go out (its journal
// first), like a database's cache that spills.
constexpr uint64_t kGehaltenHoechstens = uint64_t{8} << 20;
// A batch's head: its mark, number, count of ranges, end and check sum; a range's head: where,
// how many.
constexpr uint64_t kGruppenKopf = 4 + 4 + 4 + 8 + 8;
constexpr uint64_t kBereichsKopf = 8 + 4;
// The held changes of a file that go into the call's mark and are written after its commit: at
// most what a file's held writes may reach, and its appended bytes as much again; beyond, they go
// out before the commit under the journal on disk.
constexpr uint64_t kNachtragHoechstens = 2 * kGehaltenHoechstens + (1 << 16);
// A call without database work that changed one file commits by its journal where its held
// changes are at most this many bytes: they are written twice (into the journal and the file),
// which costs less than the folder sync after the journal's removal that it saves.
constexpr uint64_t kZusageHoechstens = uint64_t{64} << 10;
// The disk's block: a power cut in the writing leaves each of them old or new.
constexpr uint64_t kBlock = 512;

struct Bereich {
  uint64_t ab;
  uint64_t bis;
};

// The head of a journal.
struct Kopf {
  uint64_t nonce = 0;
  uint32_t registerNummer = 0;
  bool bestand = false;
  uint64_t laenge = 0;
  int64_t sekunden = 0;  // the time of last writing
  int64_t nanosekunden = 0;
  std::string kennung;
  std::string buero;  // the office whose marks decide; only compared with the offices open here
  std::string name;   // the file's name, compared with the journal's
};

// A range of old bytes as a proven journal holds it: where the bytes stood in the file, how
// many, and where they stand in the journal.
struct Rueckgabe {
  uint64_t ab;
  uint32_t anzahl;
  uint64_t stelle;
};

// What a journal on disk proved to be.
enum class Befund {
  Ganz,         // whole and in form: it may be applied
  AlteForm,     // of the earlier form, whose head names paths: kept and named
  Beschaedigt,  // damage: kept and named, nothing applied
};

struct Gelesen {
  Befund befund = Befund::Beschaedigt;
  Kopf kopf;
  std::vector<Rueckgabe> bereiche;  // in the order of the journal
  uint64_t ende = 0;                // where the next batch goes
  uint32_t gruppen = 0;             // the batches it holds
  // Of the present form, without a batch: nothing of its call reached the file before its
  // commit, so there is nothing to put back.
  bool unberuehrt = false;
  std::string nachtrag;   // the call's held changes, written after its commit (whole, or "")
  bool zugesagt = false;  // they are a "KVIZ" record: the journal is its call's commit
};

// A held change that a committed call writes into its file after the commit: where (the old
// length for the appended bytes), the bytes, and the check sum of the old bytes it overwrites
// (0 for the appended ones), so that doing it again can tell the file's old state from its new
// one and from a later change.
struct Stueck {
  uint64_t ab = 0;
  std::string bytes;
  uint64_t altSumme = 0;
};

// The held changes of a file as the call's mark and its journal keep them (Nachtrag).
struct Nachtrag {
  uint64_t laenge = 0;  // the file's old length
  std::vector<Stueck> stuecke;
};

// One file that a call changes: its journal, held from the call's first change of the file to
// the end of the call's unit (or of the host's transaction around it).
struct Eintrag {
  fs::path ziel;
  fs::path journal;
  fs::path register_;              // its register entry ("" none): its file, or the name of its row
  RegisterRows* zeilen = nullptr;  // the rows that hold the entry (null: a file)
  int nummer = 1;
  Group gruppe = 0;
  Kopf kopf;
  uint64_t journalLaenge = 0;                // where the next batch goes
  uint32_t gruppen = 0;                      // the batches written
  bool dauerhaft = false;                    // the journal and its folder are on disk
  bool temporaer = false;                    // made as a temporary file: removed by whoever made it
  std::vector<Bereich> gesichert;            // the ranges of old bytes in the journal, in order
  std::map<uint64_t, std::string> gehalten;  // in-place writes held in memory, by where they go
  uint64_t gehaltenBytes = 0;
  std::string anhang;  // bytes appended behind the old length, held in memory
  // The held changes go into the file after the unit's commit, recorded in the call's mark
  // (Prepare): its journal never needs to be on disk.
  bool nachCommit = false;
  Nachtrag nachtrag;
  std::string nachtragBytes;
  // Its journal holds the call's commit ("KVIZ" behind its batch, which ends at `zusageAb`): its
  // removal need not be on disk before the call ends.
  bool zugesagt = false;
  uint64_t zusageAb = 0;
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
// database file>-dj"), the root below which its files lie, and the store of its marks.
struct Buero {
  const void* wer;
  std::string ordner;
  std::string register_;
  fs::path wurzel;
  MarkStore* marken;
};

struct Zustand {
  pid_t prozess = ProzessNummer();
  Group laufend = 0;
  Group zuletzt = 0;
  std::string kennung;
  uint64_t nonce = 0;
  std::string buero;
  const Buero* laufendesBuero = nullptr;
  Melder melder;
  std::vector<std::pair<Hinderung, fs::path>> gemeldet;  // what the running call has heard of
  unsigned registerZaehler = 0;
  Group festgeschrieben = 0;  // the group whose files were last made durable (Prepare)
  int arbeitet = 0;           // the journal's own work runs: the file stand-in does not watch it
  int mitGehaltenen = 0;      // entries that hold writes (in place or appended) in memory
  std::vector<std::unique_ptr<Eintrag>> eintraege;  // every journal of this process, oldest first
  std::vector<std::unique_ptr<Buero>> bueros;
};

// The journal's record of the process. It is made once and never destroyed, so that whatever
// reaches it at the process's exit (an office closed by a static object's destructor) finds it.
Zustand& Z() {
  static Zustand& zustand = *new Zustand;
  // A child process (a test that forks) holds none of its parent's journals: they are its
  // parent's, whose descriptions it lets go.
  if (zustand.prozess != ProzessNummer()) {
    for (auto& e : zustand.eintraege)
      for (int fd : {e->journalFd, e->registerFd, e->zielFd})
        if (fd >= 0) ::close(fd);
    zustand.eintraege.clear();
    zustand.mitGehaltenen = 0;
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

std::string Hex(std::string_view bytes) {
  static constexpr char kZiffern[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    text += kZiffern[c >> 4];
    text += kZiffern[c & 15];
  }
  return text;
}

// The bytes of a hexadecimal text; false when it is none.
bool AusHex(std::string_view text, std::string& bytes) {
  auto wert = [](char c) {
    return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
  };
  if (text.size() % 2 != 0) return false;
  bytes.resize(text.size() / 2);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const int hoch = wert(text[2 * i]), tief = wert(text[2 * i + 1]);
    if (hoch < 0 || tief < 0) return false;
    bytes[i] = static_cast<char>(hoch * 16 + tief);
  }
  return true;
}

// Whether the call holds writes of the file in memory.
bool Haelt(const Eintrag& e) {
  return !e.gehalten.empty() || !e.anhang.empty();
}

// The held writes of the file are let go: written out, or gone with the call.
void GehaltenesLoslassen(Eintrag& e) {
  if (!Haelt(e)) return;
  e.gehalten.clear();
  e.gehaltenBytes = 0;
  e.anhang.clear();
  --Z().mitGehaltenen;
}

uint64_t Pruefsumme(std::string_view bytes, uint64_t summe) {
  for (unsigned char c : bytes) summe = (summe ^ c) * 1099511628211ULL;
  return summe;
}

// The seed of the check sums of a journal: its nonce, and for a range its batch's number, so
// that a record of another journal, or of another batch, never passes.
uint64_t Saat(uint64_t nonce, uint32_t gruppe = 0) {
  std::string bytes(reinterpret_cast<const char*>(&nonce), sizeof nonce);
  bytes.append(reinterpret_cast<const char*>(&gruppe), sizeof gruppe);
  return Pruefsumme(bytes, 14695981039346656037ULL);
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

bool Zeile(std::string_view& ein, std::string& wert, std::size_t hoechstens) {
  const std::size_t ende = ein.find('\n');
  if (ende == std::string_view::npos || ende > hoechstens) return false;
  wert.assign(ein.substr(0, ende));
  ein.remove_prefix(ende + 1);
  return true;
}

bool NurZiffern(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A mark of the form this journal makes: digits parted by single '-', at most 80 characters.
bool KennungInForm(std::string_view kennung) {
  if (kennung.empty() || kennung.size() > kKennungHoechstens || kennung.front() == '-' ||
      kennung.back() == '-' || kennung.find("--") != std::string_view::npos)
    return false;
  return std::all_of(kennung.begin(), kennung.end(),
                     [](char c) { return (c >= '0' && c <= '9') || c == '-'; });
}

fs::path JournalPfad(const fs::path& ziel, int nummer) {
  fs::path pfad = ziel;
  pfad += std::string(kJournalMarke) + std::to_string(nummer);
  return pfad;
}

fs::path NotizPfad(const fs::path& journal) {
  fs::path pfad = journal;
  pfad += std::string(kNotizEndung);
  return pfad;
}

// The name of the file whose journal bears `name` ("A.TXT" of "A.TXT.~jrn3"); "" when the name is
// none of a journal.
std::string_view ZielName(std::string_view name) {
  const std::size_t marke = name.rfind(kJournalMarke);
  if (marke == std::string_view::npos || marke == 0 ||
      !NurZiffern(name.substr(marke + kJournalMarke.size())) ||
      name.size() - marke - kJournalMarke.size() > 9)
    return {};
  return name.substr(0, marke);
}

// The name of a register entry: the mark of the journal's call, '-' and the journal's number in
// the call.
std::string EintragsName(const std::string& kennung, uint32_t nummer) {
  return kennung + "-" + std::to_string(nummer);
}

// The register entry of a journal whose head names `kennung` and `nummer`, beside the database of
// `buero` (the path of its file, or, where the register is rows, the name it is shown by); ""
// when the mark is not of its form or there is none.
fs::path RegisterPfad(const Buero* buero, const std::string& kennung, uint32_t nummer) {
  if (!buero || nummer == 0 || !KennungInForm(kennung)) return {};
  return buero->register_ + EintragsName(kennung, nummer);
}

// A register entry goes: its row in `zeilen` (by its name), or its file `pfad`.
void Austragen(RegisterRows* zeilen, const fs::path& pfad, const std::string& name) {
  if (zeilen)
    zeilen->RemoveJournal(name);
  else if (!pfad.empty())
    ::unlink(pfad.c_str());
}

void Austragen(const Eintrag& e) {
  if (!e.register_.empty())
    Austragen(e.zeilen, e.register_, EintragsName(e.kopf.kennung, e.kopf.registerNummer));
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

// Reads `bytes.size()` bytes from `ab` on; the bytes read (fewer at the file's end), or -1.
int64_t LesenAb(int fd, std::string& bytes, uint64_t ab) {
  std::size_t fertig = 0;
  while (fertig < bytes.size()) {
    const ssize_t n =
        ::pread(fd, bytes.data() + fertig, bytes.size() - fertig, static_cast<off_t>(ab + fertig));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    fertig += static_cast<std::size_t>(n);
  }
  return static_cast<int64_t>(fertig);
}

bool GanzLesen(int fd, std::string& bytes, uint64_t ab) {
  return LesenAb(fd, bytes, ab) == static_cast<int64_t>(bytes.size());
}

// Makes a folder's entries durable (a file made, moved or removed in it).
bool OrdnerSichern(const fs::path& ordner) {
  const int fd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool gut = ::fsync(fd) == 0;
  ::close(fd);
  return gut;
}

void OrdnerSichern(const std::set<fs::path>& ordner) {
  for (const fs::path& o : ordner) OrdnerSichern(o);
}

// Makes the file `pfad` with `bytes` and holds it: its name appears only with its bytes (made
// unnamed in its folder, then linked under the name), so that no kill leaves it half written and
// no other workstation finds it before it is held. The open descriptor, or -1 with errno (EEXIST:
// the name is taken). Where the file system can not make an unnamed file, the file is made under
// its name and written at once.
int AtomarAnlegen(const fs::path& pfad, std::string_view bytes, Halt& halt) {
  int fd = ::open(pfad.parent_path().c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0644);
  const bool unbenannt = fd >= 0;
  if (!unbenannt) {
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return -1;
    fd =
        ::open(pfad.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
  }
  auto aufgeben = [&] {
    const int fehler = errno;
    Loslassen(halt);
    ::close(fd);
    if (!unbenannt) ::unlink(pfad.c_str());
    errno = fehler;
    return -1;
  };
  if (!Halten(fd, true, halt)) {
    errno = EEXIST;
    return aufgeben();
  }
  if (!SchreibenAb(fd, bytes, 0)) return aufgeben();
  if (unbenannt) {
    const std::string selbst = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, selbst.c_str(), AT_FDCWD, pfad.c_str(), AT_SYMLINK_FOLLOW) != 0)
      return aufgeben();
  }
  return fd;
}

// A small file of this journal's own (a register entry, a commit note), opened without following a
// link or waiting for a peer: its bytes, at most `hoechstens`; nothing when it is no plain file
// or longer.
std::optional<std::string> KleineDateiLesen(const fs::path& pfad, std::size_t hoechstens,
                                            bool* gehalten = nullptr) {
  const int fd = ::open(pfad.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> inhalt;
  struct stat info {};
  Halt halt;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
      static_cast<uint64_t>(info.st_size) <= hoechstens) {
    if (gehalten && !Halten(fd, info, true, halt)) {
      *gehalten = true;
    } else {
      std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
      if (GanzLesen(fd, bytes, 0)) inhalt = std::move(bytes);
    }
  }
  Loslassen(halt);
  ::close(fd);
  return inhalt;
}

std::string KopfBytes(const Kopf& kopf) {
  std::string inhalt;
  Anhaengen(inhalt, kopf.nonce);
  Anhaengen(inhalt, kopf.registerNummer);
  Anhaengen(inhalt, static_cast<uint8_t>(kopf.bestand ? 1 : 0));
  Anhaengen(inhalt, kopf.laenge);
  Anhaengen(inhalt, kopf.sekunden);
  Anhaengen(inhalt, kopf.nanosekunden);
  inhalt += kopf.kennung + '\n' + kopf.buero + '\n' + kopf.name + '\n';
  std::string bytes(kKennzeichen);
  Anhaengen(bytes, static_cast<uint32_t>(inhalt.size()));
  bytes += inhalt;
  Anhaengen(bytes, Pruefsumme(inhalt, Saat(kopf.nonce)));
  return bytes;
}

// A batch of ranges of old bytes as the journal keeps it; `ende` is where it ends.
std::string GruppenKopfBytes(uint64_t nonce, uint32_t nummer, uint32_t anzahl, uint64_t ende) {
  std::string bytes(kGruppenKennzeichen);
  Anhaengen(bytes, nummer);
  Anhaengen(bytes, anzahl);
  Anhaengen(bytes, ende);
  Anhaengen(bytes, Pruefsumme(bytes, Saat(nonce)));
  return bytes;
}

std::string BereichBytes(uint64_t nonce, uint32_t gruppe, uint64_t ab, std::string_view bytes) {
  std::string satz;
  Anhaengen(satz, ab);
  Anhaengen(satz, static_cast<uint32_t>(bytes.size()));
  satz += bytes;
  Anhaengen(satz, Pruefsumme(satz, Saat(nonce, gruppe)));
  return satz;
}

// The held changes of a file as its journal and the call's mark keep them: "KVIR", the call's
// nonce, the file's old length, the number of pieces (8, 8, 4 bytes), each piece where it goes
// (8), how many bytes (4), the check sum of the old bytes it overwrites (8, 0 for appended
// bytes) and its bytes; and the check sum of all that (8 bytes, seeded by the nonce).
std::string NachtragBytes(uint64_t nonce, const Nachtrag& n,
                          std::string_view kennzeichen = kNachtragKennzeichen) {
  std::string bytes(kennzeichen);
  Anhaengen(bytes, nonce);
  Anhaengen(bytes, n.laenge);
  Anhaengen(bytes, static_cast<uint32_t>(n.stuecke.size()));
  for (const Stueck& s : n.stuecke) {
    Anhaengen(bytes, s.ab);
    Anhaengen(bytes, static_cast<uint32_t>(s.bytes.size()));
    Anhaengen(bytes, s.altSumme);
    bytes += s.bytes;
  }
  Anhaengen(bytes, Pruefsumme(bytes, Saat(nonce, UINT32_MAX)));
  return bytes;
}

// Reads held changes written by NachtragBytes; false when they are not whole and in form (a
// piece of appended bytes only at the old length, the others inside it). `nonce`: the journal's
// (0: the one they carry, as the mark keeps them).
bool NachtragLesen(std::string_view bytes, uint64_t nonce, Nachtrag& n,
                   std::string_view kennzeichen = kNachtragKennzeichen) {
  std::string_view ein = bytes;
  uint64_t eigene = 0, summe = 0;
  uint32_t anzahl = 0;
  if (bytes.size() < kennzeichen.size() + 8 + 8 + 4 + 8 || !ein.starts_with(kennzeichen))
    return false;
  ein.remove_prefix(kennzeichen.size());
  if (!Lesen(ein, eigene) || (nonce != 0 && eigene != nonce) || !Lesen(ein, n.laenge) ||
      !Lesen(ein, anzahl) || n.laenge > static_cast<uint64_t>(INT64_MAX))
    return false;
  std::memcpy(&summe, bytes.data() + bytes.size() - sizeof summe, sizeof summe);
  if (summe != Pruefsumme(bytes.substr(0, bytes.size() - sizeof summe), Saat(eigene, UINT32_MAX)))
    return false;
  ein.remove_suffix(sizeof summe);
  n.stuecke.clear();
  for (uint32_t i = 0; i < anzahl; ++i) {
    Stueck s;
    uint32_t laenge = 0;
    if (!Lesen(ein, s.ab) || !Lesen(ein, laenge) || !Lesen(ein, s.altSumme) ||
        ein.size() < laenge || laenge == 0)
      return false;
    s.bytes.assign(ein.substr(0, laenge));
    ein.remove_prefix(laenge);
    const bool angehaengt = s.ab == n.laenge;
    if (angehaengt ? s.altSumme != 0 : s.ab > n.laenge || laenge > n.laenge - s.ab) return false;
    n.stuecke.push_back(std::move(s));
  }
  return ein.empty();
}

// Proves the journal open as `fd`, named `journal`, beside the file `ziel` (see the top).
Gelesen Pruefen(int fd, const fs::path& journal, const fs::path& ziel) {
  Gelesen g;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return g;
  const uint64_t groesse = static_cast<uint64_t>(info.st_size);
  // The head. A journal appears under its name only with its whole head (AtomarAnlegen), and its
  // head is on disk before its file is changed: a head that is cut is damage as any other.
  std::string anfang(kKennzeichen.size() + sizeof(uint32_t), '\0');
  const int64_t gelesen = LesenAb(fd, anfang, 0);
  if (gelesen < 0) return g;
  anfang.resize(static_cast<std::size_t>(gelesen));
  if (std::string_view(anfang).starts_with(kAltesKennzeichen)) {
    g.befund = Befund::AlteForm;
    return g;
  }
  const bool jetzig = std::string_view(anfang).starts_with(kKennzeichen);
  if (anfang.size() < kKennzeichen.size() + sizeof(uint32_t) ||
      (!jetzig && !std::string_view(anfang).starts_with(kVorigesKennzeichen)))
    return g;
  uint32_t laenge = 0;
  std::memcpy(&laenge, anfang.data() + kKennzeichen.size(), sizeof laenge);
  if (laenge > kKopfHoechstens) return g;
  const uint64_t kopfEnde = anfang.size() + laenge + sizeof(uint64_t);
  if (groesse < kopfEnde) return g;
  std::string rest(laenge + sizeof(uint64_t), '\0');
  if (!GanzLesen(fd, rest, anfang.size())) return g;
  std::string_view inhalt(rest.data(), laenge);
  Kopf& kopf = g.kopf;
  uint8_t bestand = 0;
  uint64_t summe = 0;
  std::memcpy(&summe, rest.data() + laenge, sizeof summe);
  if (!Lesen(inhalt, kopf.nonce) ||
      summe != Pruefsumme(std::string_view(rest.data(), laenge), Saat(kopf.nonce)) ||
      !Lesen(inhalt, kopf.registerNummer) || !Lesen(inhalt, bestand) || bestand > 1 ||
      !Lesen(inhalt, kopf.laenge) || !Lesen(inhalt, kopf.sekunden) ||
      !Lesen(inhalt, kopf.nanosekunden) || !Zeile(inhalt, kopf.kennung, kKennungHoechstens) ||
      !Zeile(inhalt, kopf.buero, kRegisterHoechstens) || !Zeile(inhalt, kopf.name, NAME_MAX) ||
      !inhalt.empty())
    return g;
  kopf.bestand = bestand == 1;
  // The head names its file and its call as the journal's own name and form say.
  if (!KennungInForm(kopf.kennung) || kopf.name != ZielName(journal.filename().native()) ||
      kopf.name != ziel.filename().native() || kopf.laenge > static_cast<uint64_t>(INT64_MAX) ||
      (!kopf.bestand && kopf.laenge != 0) || kopf.nanosekunden < 0 ||
      kopf.nanosekunden >= 1'000'000'000)
    return g;
  // The batches, each whole and in form; one cut at the journal's end was written after the last
  // sync, before the change it was for.
  uint64_t stelle = kopfEnde;
  for (uint32_t nummer = 1; stelle < groesse; ++nummer) {
    if (groesse - stelle < kGruppenKopf) break;
    std::string gk(kGruppenKopf, '\0');
    if (!GanzLesen(fd, gk, stelle)) return g;
    // The held changes of a committed call, the journal's last record: written (without a
    // sync) before the call's commit, only behind a head without a batch ("KVIR"); or, behind a
    // batch, the commit of a call without database work, made durable with that batch ("KVIZ").
    // Whole, or cut by a kill or a power cut before the commit (nothing of the call reached the
    // file then).
    const bool zusage = std::string_view(gk).starts_with(kZusageKennzeichen);
    if (zusage || std::string_view(gk).starts_with(kNachtragKennzeichen)) {
      if (!jetzig || (zusage ? nummer == 1 : nummer != 1) || !kopf.bestand ||
          groesse - stelle > kNachtragHoechstens)
        return g;
      std::string bytes(static_cast<std::size_t>(groesse - stelle), '\0');
      if (!GanzLesen(fd, bytes, stelle)) return g;
      Nachtrag n;
      if (NachtragLesen(bytes, kopf.nonce, n, zusage ? kZusageKennzeichen : kNachtragKennzeichen) &&
          n.laenge == kopf.laenge) {
        g.nachtrag = std::move(bytes);
        g.zugesagt = zusage;
      }
      stelle = groesse;
      break;
    }
    uint32_t gNummer = 0, anzahl = 0;
    uint64_t ende = 0, gSumme = 0;
    std::memcpy(&gNummer, gk.data() + 4, 4);
    std::memcpy(&anzahl, gk.data() + 8, 4);
    std::memcpy(&ende, gk.data() + 12, 8);
    std::memcpy(&gSumme, gk.data() + 20, 8);
    if (!std::string_view(gk).starts_with(kGruppenKennzeichen) || gNummer != nummer ||
        gSumme != Pruefsumme(std::string_view(gk.data(), 20), Saat(kopf.nonce)) ||
        ende < stelle + kGruppenKopf || !kopf.bestand)
      return g;
    if (ende > groesse) break;  // cut while it was written
    uint64_t pos = stelle + kGruppenKopf;
    std::string bytes;
    for (uint32_t i = 0; i < anzahl; ++i) {
      std::string bk(kBereichsKopf, '\0');
      if (ende - pos < kBereichsKopf + sizeof(uint64_t) || !GanzLesen(fd, bk, pos)) return g;
      uint64_t ab = 0;
      uint32_t n = 0;
      std::memcpy(&ab, bk.data(), 8);
      std::memcpy(&n, bk.data() + 8, 4);
      if (n == 0 || n > kStueck || n > kopf.laenge || ab > kopf.laenge - n ||
          ende - pos - kBereichsKopf - sizeof(uint64_t) < n)
        return g;
      bytes.assign(n + sizeof(uint64_t), '\0');
      if (!GanzLesen(fd, bytes, pos + kBereichsKopf)) return g;
      uint64_t bSumme = 0;
      std::memcpy(&bSumme, bytes.data() + n, sizeof bSumme);
      bytes.resize(n);
      if (bSumme != Pruefsumme(bytes, Pruefsumme(bk, Saat(kopf.nonce, nummer)))) return g;
      g.bereiche.push_back({ab, n, pos + kBereichsKopf});
      pos += kBereichsKopf + n + sizeof(uint64_t);
    }
    if (pos != ende) return g;
    stelle = ende;
    g.gruppen = nummer;
  }
  g.ende = stelle;
  // The old length, where the file is shorter now, is accounted for by the ranges: the bytes
  // that the call cut off or took away are in the journal. A journal that holds its call's commit
  // puts nothing back: a file shorter than its old length was changed after the call.
  struct stat jetzt {};
  const bool da = ::lstat(ziel.c_str(), &jetzt) == 0 && S_ISREG(jetzt.st_mode);
  uint64_t abgedeckt =
      da ? std::min<uint64_t>(static_cast<uint64_t>(jetzt.st_size), kopf.laenge) : 0;
  std::vector<Bereich> sortiert;
  for (const Rueckgabe& r : g.bereiche) sortiert.push_back({r.ab, r.ab + r.anzahl});
  std::sort(sortiert.begin(), sortiert.end(),
            [](const Bereich& a, const Bereich& b) { return a.ab < b.ab; });
  for (const Bereich& b : sortiert)
    if (b.ab <= abgedeckt) abgedeckt = std::max(abgedeckt, b.bis);
  if (kopf.bestand && abgedeckt < kopf.laenge && !g.zugesagt) return g;
  g.unberuehrt = jetzig && kopf.bestand && g.gruppen == 0;
  g.befund = Befund::Ganz;
  return g;
}

std::string NeueKennung() {
  static unsigned zaehler = 0;
  static std::random_device zufall;
  const auto jetzt = std::chrono::steady_clock::now().time_since_epoch().count();
  return std::to_string(ProzessNummer()) + "-" + std::to_string(jetzt) + "-" +
         std::to_string(++zaehler) + "-" + std::to_string(zufall());
}

uint64_t NeueNonce() {
  static std::random_device zufall;
  return (static_cast<uint64_t>(zufall()) << 32) ^ zufall() ^
         static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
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
    if ((*it)->ordner == ordner) return it->get();
  return nullptr;
}

// Tells the running call once of a file it can not change, and why.
void Melden(Hinderung was, const fs::path& datei, const fs::path& journal) {
  Zustand& z = Z();
  if (!z.melder ||
      std::find(z.gemeldet.begin(), z.gemeldet.end(), std::pair{was, datei}) != z.gemeldet.end())
    return;
  z.gemeldet.emplace_back(was, datei);
  z.melder(was, datei, journal);
}

// A journal that proves no whole: named to whoever looks (the office's opening lists it, a call
// hears of it).
void SchadenMelden(std::vector<Schaden>* schaeden, Befund befund, const fs::path& journal,
                   const fs::path& datei) {
  const Hinderung was = befund == Befund::AlteForm ? Hinderung::AlteForm : Hinderung::Beschaedigt;
  if (schaeden)
    schaeden->push_back({was, journal, datei});
  else
    Melden(was, datei, journal);
}

// The commit note beside a journal: "KVIZUS2\n", the call's nonce (8 bytes), its mark and '\n',
// and the check sum (8 bytes, seeded by the nonce). It stands for the call's commit when it is
// whole and names the journal's own call.
std::string NotizBytes(const Kopf& kopf) {
  std::string bytes(kNotizKennzeichen);
  Anhaengen(bytes, kopf.nonce);
  bytes += kopf.kennung + '\n';
  Anhaengen(bytes, Pruefsumme(bytes, Saat(kopf.nonce)));
  return bytes;
}

bool Zugesagt(const fs::path& journal, const Kopf& kopf) {
  const std::optional<std::string> notiz = KleineDateiLesen(NotizPfad(journal), kNotizHoechstens);
  return notiz && *notiz == NotizBytes(kopf);
}

// How the unit of a killed call decided, as its office's marks answer; nothing when it can not
// be told now.
std::optional<End> Entscheiden(const fs::path& journal, const Gelesen& g) {
  const Kopf& kopf = g.kopf;
  // A call without database work committed its files by removing its journals, after its
  // commit notes when it changed several files; one that changed a single file, by the record
  // of its commit behind the journal's batch.
  if (g.zugesagt || Zugesagt(journal, kopf)) return End::Keep;
  if (kopf.buero.empty()) return End::PutBack;
  const Buero* buero = BueroVon(kopf.buero);
  if (!buero) return std::nullopt;
  const int steht = buero->marken->Recorded(kopf.kennung);
  if (steht < 0) return std::nullopt;
  return steht > 0 ? End::Keep : End::PutBack;
}

// Puts the file back from the proven journal open as `fd`, through the same steps as the file
// stand-in's (and its failures on purpose): a file that was not there goes; one that was gets its
// old bytes, its length and its time, and is made durable. False when a step fails (the journal
// then stays).
bool ZuruecklegenAus(int fd, const Gelesen& g, const fs::path& ziel) {
  const Kopf& kopf = g.kopf;
  if (g.unberuehrt) {
    // Nothing of the call reached the file: only the time its held writes gave it goes back,
    // where the file is as long as it was.
    const int datei = ::open(ziel.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat info {};
    if (datei >= 0 && ::fstat(datei, &info) == 0 &&
        static_cast<uint64_t>(info.st_size) == kopf.laenge) {
      const timespec zeiten[2] = {
          {0, UTIME_OMIT},
          {static_cast<time_t>(kopf.sekunden), static_cast<long>(kopf.nanosekunden)}};
      ::futimens(datei, zeiten);
    }
    if (datei >= 0) ::close(datei);
    StopPoint("datei_journal.zurueckgelegt");
    return true;
  }
  if (!kopf.bestand) {
    struct stat info {};
    if (::lstat(ziel.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return true;
    if (FileFault(FileCall::Delete)) return false;
    if (::unlink(ziel.c_str()) != 0) return false;
    StopPoint("datei_journal.zurueckgelegt");
    return true;
  }
  if (FileFault(FileCall::Create)) return false;
  const int datei =
      ::open(ziel.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (datei < 0) return false;
  struct stat info {};
  Halt halt;
  bool gut = ::fstat(datei, &info) == 0 && S_ISREG(info.st_mode) && Halten(datei, info, true, halt);
  std::string bytes;
  for (const Rueckgabe& r : g.bereiche) {
    if (!gut) break;
    bytes.assign(r.anzahl, '\0');
    gut = GanzLesen(fd, bytes, r.stelle) && !FileFault(FileCall::Write) &&
          SchreibenAb(datei, bytes, r.ab);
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

// Writes a committed call's held changes into its file, the appended bytes first: only where the
// file is still as it was before the call, or as a kill in the middle of this writing left it;
// a file that shows the changes already, or a later change (longer, shorter, or other bytes where
// the changes go), is left as it is. The pieces inside the old content lie each within one block
// of the disk, which a power cut leaves old or new; of the appended bytes it leaves a beginning,
// and, with `nullen` (a journal that holds its call's commit, which lives only until its removal
// is on disk), blocks at its end that were taken but not yet written (zeros). The file is made
// durable. False when a step fails.
bool Nachtragen(const fs::path& ziel, const Nachtrag& n, bool nullen = false) {
  const int datei = ::open(ziel.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (datei < 0) return errno == ENOENT;  // removed by a later change
  struct stat info {};
  Halt halt;
  bool gut = ::fstat(datei, &info) == 0 && S_ISREG(info.st_mode) && Halten(datei, info, true, halt);
  const uint64_t groesse = static_cast<uint64_t>(info.st_size);
  uint64_t neuEnde = n.laenge;
  for (const Stueck& s : n.stuecke)
    if (s.ab == n.laenge) neuEnde += s.bytes.size();
  bool spaeter = groesse < n.laenge || groesse > neuEnde;
  std::vector<const Stueck*> offen;
  std::string da;
  // The file's bytes under a run of pieces that border on each other, read at once (up to 1 MB).
  std::string vorrat;
  uint64_t vorratAb = 0;
  for (std::size_t i = 0; i < n.stuecke.size(); ++i) {
    const Stueck& s = n.stuecke[i];
    if (!gut || spaeter) break;
    if (s.ab == n.laenge) {
      da.assign(static_cast<std::size_t>(groesse - n.laenge), '\0');
      gut = GanzLesen(datei, da, n.laenge);
      if (da == s.bytes) continue;
      // Cut in the middle of this writing: each block of the disk that it reached as written,
      // or still zeros.
      bool angefangen = da.size() < s.bytes.size() || (nullen && da.size() == s.bytes.size());
      for (uint64_t von = n.laenge; angefangen && von < groesse;) {
        const uint64_t bis = std::min(groesse, (von / kBlock + 1) * kBlock);
        const std::string_view teil = std::string_view(da).substr(
            static_cast<std::size_t>(von - n.laenge), static_cast<std::size_t>(bis - von));
        angefangen =
            s.bytes.compare(static_cast<std::size_t>(von - n.laenge), teil.size(), teil) == 0 ||
            (nullen && teil.find_first_not_of('\0') == std::string_view::npos);
        von = bis;
      }
      if (angefangen)
        offen.push_back(&s);
      else
        spaeter = true;
      continue;
    }
    if (s.ab < vorratAb || s.ab + s.bytes.size() > vorratAb + vorrat.size()) {
      uint64_t bis = s.ab + s.bytes.size();
      for (std::size_t j = i + 1; j < n.stuecke.size() && n.stuecke[j].ab == bis &&
                                  n.stuecke[j].ab != n.laenge && bis - s.ab < kStueck;
           ++j)
        bis += n.stuecke[j].bytes.size();
      vorratAb = s.ab;
      vorrat.assign(static_cast<std::size_t>(bis - s.ab), '\0');
      gut = GanzLesen(datei, vorrat, vorratAb);
    }
    const std::string_view dort =
        std::string_view(vorrat).substr(static_cast<std::size_t>(s.ab - vorratAb), s.bytes.size());
    if (dort == s.bytes) continue;
    if (Pruefsumme(dort, Saat(0)) == s.altSumme)
      offen.push_back(&s);
    else
      spaeter = true;
  }
  if (gut && !spaeter && !offen.empty()) {
    // Pieces that border on each other go out as one write.
    std::string zusammen;
    uint64_t zusammenAb = 0;
    auto schreiben = [&](std::string_view bytes, uint64_t ab) {
      gut = gut && !FileFault(FileCall::Write) && SchreibenAb(datei, bytes, ab);
      if (gut) StopPoint("datei_journal.nachgetragen");
    };
    for (const Stueck* s : offen) {
      if (!zusammen.empty() && (s->ab == n.laenge || zusammenAb + zusammen.size() != s->ab)) {
        schreiben(zusammen, zusammenAb);
        zusammen.clear();
      }
      if (s->ab == n.laenge) {
        gut = gut && ::ftruncate(datei, static_cast<off_t>(n.laenge)) == 0;
        schreiben(s->bytes, s->ab);
        continue;
      }
      if (zusammen.empty()) zusammenAb = s->ab;
      zusammen += s->bytes;
    }
    if (!zusammen.empty()) schreiben(zusammen, zusammenAb);
    gut = gut && ::fdatasync(datei) == 0;
  }
  Loslassen(halt);
  gut = ::close(datei) == 0 && gut;
  return gut;
}

// A journal that a killed call left (or whose putting back failed): finished or undone, as the
// unit that its mark names decided, once it has proven itself.
Lage EinesAufloesen(const fs::path& journal, const fs::path& ziel, std::vector<Schaden>* schaeden) {
  const int fd = ::open(journal.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return Lage::Frei;
    // Something under a journal's name that is no journal (a link, a folder, a pipe).
    SchadenMelden(schaeden, Befund::Beschaedigt, journal, ziel);
    return Lage::Beschaedigt;
  }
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
  const Gelesen g = Pruefen(fd, journal, ziel);
  if (g.befund == Befund::AlteForm || g.befund == Befund::Beschaedigt) {
    SchadenMelden(schaeden, g.befund, journal, ziel);
    return ende(Lage::Beschaedigt);
  }
  const std::optional<End> entscheidung = Entscheiden(journal, g);
  if (!entscheidung) return ende(Lage::Gehalten);
  if (*entscheidung == End::PutBack && !ZuruecklegenAus(fd, g, ziel)) return ende(Lage::Fehler);
  // Committed with its held changes still to write: they go into the file now.
  if (*entscheidung == End::Keep && !g.nachtrag.empty()) {
    Nachtrag n;
    if (!NachtragLesen(g.nachtrag, g.kopf.nonce, n,
                       g.zugesagt ? kZusageKennzeichen : kNachtragKennzeichen) ||
        !Nachtragen(ziel, n, g.zugesagt))
      return ende(Lage::Fehler);
  }
  // The journal's removal is on disk before the file is let go: a journal that came back after a
  // power cut would put the file back over what others wrote since.
  ::unlink(journal.c_str());
  OrdnerSichern(journal.parent_path());
  const Buero* buero = BueroVon(g.kopf.buero);
  const fs::path eintrag = RegisterPfad(buero, g.kopf.kennung, g.kopf.registerNummer);
  if (!eintrag.empty())
    Austragen(buero->marken->Rows(), eintrag, EintragsName(g.kopf.kennung, g.kopf.registerNummer));
  ::unlink(NotizPfad(journal).c_str());
  return ende(Lage::Frei);
}

// Every journal beside `ziel` that is not this process's own, newest first.
Lage AlleAufloesen(const fs::path& ziel, std::vector<Schaden>* schaeden = nullptr) {
  if (!Da(JournalPfad(ziel, 1))) {
    // A commit note whose call was killed after its journal went, before the note did.
    if (const fs::path notiz = NotizPfad(JournalPfad(ziel, 1)); Da(notiz)) ::unlink(notiz.c_str());
    return Lage::Frei;
  }
  int hoechste = 1;
  while (Da(JournalPfad(ziel, hoechste + 1))) ++hoechste;
  Arbeit arbeit;
  for (int nummer = hoechste; nummer >= 1; --nummer) {
    const fs::path journal = JournalPfad(ziel, nummer);
    if (Eigenes(journal)) break;
    if (Lage lage = EinesAufloesen(journal, ziel, schaeden); lage != Lage::Frei) return lage;
  }
  return Lage::Frei;
}

void Entfernen(Eintrag* eintrag) {
  Zustand& z = Z();
  if (Haelt(*eintrag)) --z.mitGehaltenen;
  z.eintraege.erase(std::remove_if(z.eintraege.begin(), z.eintraege.end(),
                                   [&](const auto& e) { return e.get() == eintrag; }),
                    z.eintraege.end());
}

// The journal and its folder on disk, once: before the first change of its file that is not held
// in memory.
uint32_t Dauerhaft(Eintrag& e) {
  if (e.dauerhaft) return 0;
  if (::fdatasync(e.journalFd) != 0 || !OrdnerSichern(e.journal.parent_path()))
    return kSchreibfehler;
  e.dauerhaft = true;
  return 0;
}

// The journal of `ziel` for the running call: made, entered in the register and held, with its
// head written. 0 and null when there is nothing a journal could put back (a folder, a link).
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
    case Lage::Beschaedigt:
      return kBeschaedigt;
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
  auto aufgeben = [&](uint32_t fehler) {
    const bool gemacht = e->journalFd >= 0;
    e->Loslassen();
    if (gemacht) ::unlink(e->journal.c_str());
    Austragen(*e);
    return fehler;
  };
  if (z.nonce == 0) z.nonce = NeueNonce();
  e->kopf.nonce = z.nonce;
  e->kopf.kennung = Mark();
  e->kopf.buero = z.buero;
  e->kopf.name = ziel.filename().string();
  if (da) {
    e->zielFd = ::open(ziel.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (e->zielFd < 0) return aufgeben(kZugriff);
    struct stat offen {};
    if (!Halten(e->zielFd, true, e->zielHalt)) return aufgeben(kGehalten);
    if (::fstat(e->zielFd, &offen) != 0 || !S_ISREG(offen.st_mode)) return aufgeben(kZugriff);
    e->kopf.bestand = true;
    e->kopf.laenge = static_cast<uint64_t>(offen.st_size);
    e->kopf.sekunden = offen.st_mtim.tv_sec;
    e->kopf.nanosekunden = offen.st_mtim.tv_nsec;
  }
  if (z.laufendesBuero) e->kopf.registerNummer = ++z.registerZaehler;
  if (uint32_t fehler = FileFault(FileCall::Journal)) return aufgeben(fehler);
  const std::string kopf = KopfBytes(e->kopf);
  e->journalFd = AtomarAnlegen(e->journal, kopf, e->journalHalt);
  if (e->journalFd < 0)
    return aufgeben(errno == EEXIST   ? kGehalten  // made by another workstation meanwhile
                    : errno == ENOENT ? kPfadFehlt
                                      : kZugriff);
  e->journalLaenge = kopf.size();
  // The office's register names the journal, so that the opening of the office finds it after a
  // kill. On the files it is a small file beside the office's database, held for the call: a help,
  // not a need (a committed call's journals are named by its mark, and any journal by its place
  // beside its file), so it is not made durable by itself. Where the office is on a database
  // server it is a row there, committed before the file is changed: the files' own register
  // would rest on the locks of a share.
  if (e->kopf.registerNummer) {
    e->register_ = RegisterPfad(z.laufendesBuero, Mark(), e->kopf.registerNummer);
    const std::string text = e->journal.string() + "\n";
    if (RegisterRows* zeilen = z.laufendesBuero->marken->Rows()) {
      if (zeilen->EnterJournal(EintragsName(Mark(), e->kopf.registerNummer), text) != 0) {
        e->register_.clear();
        return aufgeben(kSchreibfehler);
      }
      e->zeilen = zeilen;
    } else {
      e->registerFd = AtomarAnlegen(e->register_, text, e->registerHalt);
      if (e->registerFd < 0) {
        e->register_.clear();
        return aufgeben(kSchreibfehler);
      }
    }
  }
  aus = e.get();
  z.eintraege.push_back(std::move(e));
  StopPoint("datei_journal.angelegt");
  return 0;
}

// Adds the ranges to what the journal holds, in order and joined.
void Merken(Eintrag& e, const std::vector<Bereich>& neu) {
  for (const Bereich& b : neu) e.gesichert.push_back(b);
  std::sort(e.gesichert.begin(), e.gesichert.end(),
            [](const Bereich& a, const Bereich& b) { return a.ab < b.ab; });
  std::vector<Bereich> zusammen;
  for (const Bereich& b : e.gesichert)
    if (!zusammen.empty() && zusammen.back().bis >= b.ab)
      zusammen.back().bis = std::max(zusammen.back().bis, b.bis);
    else
      zusammen.push_back(b);
  e.gesichert = std::move(zusammen);
}

// The parts of the ranges (each inside the old length) whose old bytes are not in the journal
// yet.
std::vector<Bereich> Fehlend(const Eintrag& e, std::vector<Bereich> bereiche) {
  std::vector<Bereich> fehlend;
  for (Bereich r : bereiche) {
    r.bis = std::min(r.bis, e.kopf.laenge);
    uint64_t ab = r.ab;
    for (const Bereich& b : e.gesichert) {
      if (ab >= r.bis) break;
      if (b.bis <= ab) continue;
      if (b.ab > ab) fehlend.push_back({ab, std::min(r.bis, b.ab)});
      ab = std::max(ab, b.bis);
    }
    if (ab < r.bis) fehlend.push_back({ab, r.bis});
  }
  return fehlend;
}

// The held changes of a file as a committed call writes them (Nachtragen), where nothing of the
// call reached the file yet and they stay within the bound, with the room of the appended bytes
// taken on the disk, so that writing them later does not fail for want of it. False when they
// can not be given so. Without `altLesen` the pieces inside the old content keep the seed as
// the check sum of their old bytes, for whoever reads these bytes to fold them in (Sichern).
bool NachtragBilden(const Eintrag& e, Nachtrag& n, bool altLesen = true) {
  if (!e.kopf.bestand || e.gruppen != 0 || !Haelt(e) ||
      e.gehaltenBytes + e.anhang.size() > kGehaltenHoechstens)
    return false;
  struct stat info {};
  if (::lstat(e.ziel.c_str(), &info) != 0 || static_cast<uint64_t>(info.st_size) != e.kopf.laenge)
    return false;
  if (!e.anhang.empty()) {
    const int fd = ::open(e.ziel.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    const bool platz =
        fd >= 0 && (::fallocate(fd, FALLOC_FL_KEEP_SIZE, static_cast<off_t>(e.kopf.laenge),
                                static_cast<off_t>(e.anhang.size())) == 0 ||
                    errno == EOPNOTSUPP);
    if (fd >= 0) ::close(fd);
    if (!platz) return false;
  }
  n.laenge = e.kopf.laenge;
  n.stuecke.clear();
  if (!e.anhang.empty()) n.stuecke.push_back({e.kopf.laenge, e.anhang, 0});
  for (const auto& [ab, bytes] : e.gehalten) {
    std::string alt(altLesen ? bytes.size() : 0, '\0');
    if (altLesen && !GanzLesen(e.zielFd, alt, ab)) return false;
    // A piece for each block of the disk that the write touches: a power cut in the writing
    // leaves each block old or new, and each piece tells which by the check sum of its own old
    // bytes.
    for (uint64_t von = ab; von < ab + bytes.size();) {
      const uint64_t bis = std::min<uint64_t>(ab + bytes.size(), (von / kBlock + 1) * kBlock);
      const std::size_t i = static_cast<std::size_t>(von - ab);
      const std::size_t m = static_cast<std::size_t>(bis - von);
      n.stuecke.push_back(
          {von, bytes.substr(i, m),
           altLesen ? Pruefsumme(std::string_view(alt).substr(i, m), Saat(0)) : Saat(0)});
      von = bis;
    }
  }
  return true;
}

// Folds the old bytes `alt`, read from `stelle` on, into the check sums of the pieces of `n`
// inside the old content that they overlap; `bei` is the first such piece not yet folded whole,
// and `gefaltet` counts the bytes folded. The bytes come in the file's order.
void AltFalten(Nachtrag& n, uint64_t stelle, std::string_view alt, std::size_t& bei,
               uint64_t& gefaltet) {
  const uint64_t bis = stelle + alt.size();
  for (std::size_t i = bei; i < n.stuecke.size(); ++i) {
    Stueck& s = n.stuecke[i];
    if (s.ab == n.laenge) {
      if (i == bei) ++bei;  // the appended bytes overwrite nothing
      continue;
    }
    const uint64_t ende = s.ab + s.bytes.size();
    if (s.ab >= bis) break;
    const uint64_t von = std::max(s.ab, stelle), nach = std::min(ende, bis);
    if (von < nach) {
      s.altSumme = Pruefsumme(
          alt.substr(static_cast<std::size_t>(von - stelle), static_cast<std::size_t>(nach - von)),
          s.altSumme);
      gefaltet += nach - von;
    }
    if (ende <= bis && i == bei) ++bei;
  }
}

// The old bytes of the ranges that are not in the journal yet, into it as one batch, and the
// journal on disk (one sync). With `zusage` (the held changes of the call, the check sums of
// their old bytes still to fold in from the bytes read here) the call's commit follows the batch
// where all its old bytes were read (the entry then says `zugesagt`).
uint32_t Sichern(Eintrag& e, const std::vector<Bereich>& bereiche, Nachtrag* zusage = nullptr) {
  // A file that the call made as a temporary one is removed by whoever made it should its journal
  // be lost with a power cut: its journal need not be on disk.
  if (!e.kopf.bestand) return e.temporaer ? 0 : Dauerhaft(e);
  std::vector<Bereich> fehlend = Fehlend(e, bereiche);
  // Before the first change of the file on disk the journal holds a batch, empty where nothing is
  // overwritten (an append): a journal without one says that nothing of its call reached the file.
  if (fehlend.empty() && e.gruppen > 0) return Dauerhaft(e);
  Arbeit arbeit;
  const uint64_t vorher = e.journalLaenge;
  auto aufgeben = [&](uint32_t fehler) {
    // No batch cut off stays in the journal: the next one comes where this one began.
    if (::ftruncate(e.journalFd, static_cast<off_t>(vorher)) == 0) e.journalLaenge = vorher;
    return fehler;
  };
  const uint32_t nummer = e.gruppen + 1;
  std::string saetze;
  uint32_t anzahl = 0;
  std::string bytes;
  std::size_t bei = 0;
  uint64_t gefaltet = 0;
  for (const Bereich& b : fehlend)
    for (uint64_t stelle = b.ab; stelle < b.bis; stelle += kStueck) {
      bytes.assign(static_cast<std::size_t>(std::min(kStueck, b.bis - stelle)), '\0');
      if (!GanzLesen(e.zielFd, bytes, stelle)) return aufgeben(kLesefehler);
      if (uint32_t fehler = FileFault(FileCall::Journal)) return aufgeben(fehler);
      saetze += BereichBytes(e.kopf.nonce, nummer, stelle, bytes);
      if (zusage) AltFalten(*zusage, stelle, bytes, bei, gefaltet);
      ++anzahl;
    }
  const uint64_t ende = vorher + kGruppenKopf + saetze.size();
  // The commit only where every old byte it overwrites was read and folded in.
  bool mitZusage = false;
  if (zusage) {
    uint64_t innen = 0;
    for (const Stueck& st : zusage->stuecke)
      if (st.ab != zusage->laenge) innen += st.bytes.size();
    mitZusage = innen == gefaltet;
    if (mitZusage) saetze += NachtragBytes(e.kopf.nonce, *zusage, kZusageKennzeichen);
  }
  if (!SchreibenAb(e.journalFd, GruppenKopfBytes(e.kopf.nonce, nummer, anzahl, ende) + saetze,
                   vorher) ||
      ::fdatasync(e.journalFd) != 0)
    return aufgeben(kSchreibfehler);
  e.journalLaenge = vorher + kGruppenKopf + saetze.size();
  // On disk now: should anything after fail, the commit must be taken back.
  if (mitZusage) {
    e.zugesagt = true;
    e.zusageAb = ende;
  }
  e.gruppen = nummer;
  if (!e.dauerhaft) {
    if (!OrdnerSichern(e.journal.parent_path())) return kSchreibfehler;
    e.dauerhaft = true;
  }
  Merken(e, fehlend);
  StopPoint("datei_journal.gesichert");
  return 0;
}

// The held writes of a file go out: the old bytes of the in-place ones into the journal (one
// batch, one sync), then the bytes into the file, the appended ones behind its old length. With
// `zusagen` (a call without database work keeping the one file it changed) the batch carries the
// call's commit where all its changes were held: the journal then decides for the file.
uint32_t Ausschreiben(Eintrag& e, bool zusagen = false) {
  if (!Haelt(e)) return 0;
  // Their ranges, those that border on each other joined: the journal takes them as few ranges.
  std::vector<Bereich> bereiche;
  for (const auto& [ab, bytes] : e.gehalten)
    if (!bereiche.empty() && bereiche.back().bis == ab)
      bereiche.back().bis += bytes.size();
    else
      bereiche.push_back({ab, ab + bytes.size()});
  Nachtrag zusage;
  const bool mitZusage = zusagen && e.gehaltenBytes + e.anhang.size() <= kZusageHoechstens &&
                         NachtragBilden(e, zusage, false);
  if (uint32_t fehler = Sichern(e, bereiche, mitZusage ? &zusage : nullptr)) return fehler;
  if (e.zugesagt) StopPoint("datei_journal.zusage");
  Arbeit arbeit;
  const int fd = ::open(e.ziel.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return kSchreibfehler;
  // The file keeps the time of last writing that the writes gave it when they were held.
  struct stat info {};
  bool gut = ::fstat(fd, &info) == 0 && !FileFault(FileCall::Held);
  for (const auto& [ab, bytes] : e.gehalten) gut = gut && SchreibenAb(fd, bytes, ab);
  gut = gut && SchreibenAb(fd, e.anhang, e.kopf.laenge);
  const timespec zeiten[2] = {{0, UTIME_OMIT}, info.st_mtim};
  gut = gut && ::futimens(fd, zeiten) == 0;
  ::close(fd);
  if (!gut) return kSchreibfehler;
  GehaltenesLoslassen(e);
  return 0;
}

// The held changes of a file whose call records its mark in its own unit (Prepare), where
// nothing of the call reached the file yet and they stay within the bound: read from memory, they
// go into the call's mark and, without a sync, behind the journal's head, and into the file after
// the commit (Finish). Their journal then never needs to be on disk: killed before the commit,
// the file is as it was; after it, the mark (or the journal) has the changes written. False when
// they go out before the commit as any other change.
bool NachCommitVormerken(Eintrag& e) {
  Nachtrag n;
  if (!NachtragBilden(e, n)) return false;
  std::string bytes = NachtragBytes(e.kopf.nonce, n);
  if (!SchreibenAb(e.journalFd, bytes, e.journalLaenge)) {
    // Nothing cut off stays behind the head.
    const bool gekuerzt = ::ftruncate(e.journalFd, static_cast<off_t>(e.journalLaenge)) == 0;
    (void)gekuerzt;
    return false;
  }
  e.nachCommit = true;
  e.nachtrag = std::move(n);
  e.nachtragBytes = std::move(bytes);
  return true;
}

// The call's commit in the journal taken back, where the call does not keep its file after all
// (its end failed after the commit was written): the journal ends with its batch again, on disk,
// so that no opener finishes the file from it. Where it can not be cut off, its mark is
// overwritten: the journal is then damaged, kept and named, never finished.
void ZusageZuruecknehmen(Group gruppe) {
  for (auto& e : Z().eintraege) {
    if (e->gruppe != gruppe || !e->zugesagt) continue;
    const bool gekuerzt = ::ftruncate(e->journalFd, static_cast<off_t>(e->zusageAb)) == 0;
    if (!gekuerzt)
      SchreibenAb(e->journalFd, std::string(kZusageKennzeichen.size(), '\0'), e->zusageAb);
    ::fdatasync(e->journalFd);
    if (gekuerzt) e->journalLaenge = e->zusageAb;
    e->zugesagt = false;
  }
}

// Before the call's files are committed: every held write out, and every file of the group that
// stands on disk, with its folder where a file was made, moved or removed in it. `zusagen`: the
// call has no database work and keeps its files; where it changed one file only, its journal
// carries its commit (Ausschreiben).
uint32_t Festschreiben(Group gruppe, bool zusagen) {
  Zustand& z = Z();
  const bool einzeln =
      zusagen && std::count_if(z.eintraege.begin(), z.eintraege.end(),
                               [&](const auto& e) { return e->gruppe == gruppe; }) == 1;
  std::set<fs::path> ordner;
  for (auto& e : z.eintraege) {
    if (e->gruppe != gruppe || e->nachCommit) continue;
    if (uint32_t fehler = Ausschreiben(*e, einzeln)) return fehler;
    struct stat jetzt {};
    struct stat alt {};
    const bool da = ::lstat(e->ziel.c_str(), &jetzt) == 0 && S_ISREG(jetzt.st_mode);
    const bool gleich = da && e->zielFd >= 0 && ::fstat(e->zielFd, &alt) == 0 &&
                        alt.st_ino == jetzt.st_ino && alt.st_dev == jetzt.st_dev;
    if (da != e->kopf.bestand || (da && !gleich)) ordner.insert(e->ziel.parent_path());
    if (!da) continue;
    const int fd = ::open(e->ziel.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    const bool gut = fd >= 0 && ::fdatasync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!gut) return kSchreibfehler;
  }
  for (const fs::path& o : ordner)
    if (!OrdnerSichern(o)) return kSchreibfehler;
  z.festgeschrieben = gruppe;
  StopPoint("datei_journal.festgeschrieben");
  return 0;
}

// Whether `pfad`, named by a register entry or a mark, is a journal's path below `wurzel`: in
// its plain form, of a journal's name, in a folder that leads nowhere else.
bool JournalPfadGut(const fs::path& pfad, const fs::path& wurzel) {
  if (wurzel.empty() || !pfad.is_absolute() || pfad != pfad.lexically_normal() ||
      ZielName(pfad.filename().native()).empty())
    return false;
  std::error_code fehler;
  const fs::path echteWurzel = fs::weakly_canonical(wurzel, fehler);
  if (fehler) return false;
  const fs::path echterOrdner = fs::weakly_canonical(pfad.parent_path(), fehler);
  if (fehler) return false;
  const fs::path relativ = echterOrdner.lexically_relative(echteWurzel);
  return !relativ.empty() && *relativ.begin() != "..";
}

// The opening of an office: every journal of its register that no running call holds is finished
// or undone. The marks of the register entries that stay (their calls still run, or their
// journals can not be decided yet, or are damaged); nothing when the register can not be read.
std::optional<std::set<std::string>> OffeneAufloesen(const Buero& buero,
                                                     std::vector<Schaden>& schaeden) {
  std::set<std::string> offen;
  const std::string vorsatz = buero.register_;
  RegisterRows* zeilen = buero.marken->Rows();
  // The entries by their names; a row's text is read with it, a file's once its name is in form.
  std::vector<std::pair<std::string, std::optional<std::string>>> eintraege;
  if (zeilen) {
    std::vector<std::pair<std::string, std::string>> gelesen;
    if (zeilen->ReadJournals(gelesen) != 0) return std::nullopt;
    for (auto& [name, text] : gelesen)
      eintraege.emplace_back(std::move(name), text.size() <= kRegisterHoechstens
                                                  ? std::optional<std::string>(std::move(text))
                                                  : std::nullopt);
  } else {
    const fs::path pfad(vorsatz);
    const std::string anfang = pfad.filename().string();
    std::error_code fehler;
    for (const auto& eintrag : fs::directory_iterator(pfad.parent_path(), fehler))
      if (const std::string name = eintrag.path().filename().string(); name.starts_with(anfang))
        eintraege.emplace_back(name.substr(anfang.size()), std::nullopt);
  }
  for (const auto& [name, zeile] : eintraege) {
    const fs::path pfad(vorsatz + name);
    // The entry's name: the mark, '-' and the journal's number in the call.
    const std::size_t strich = name.rfind('-');
    const std::string kennung = strich == std::string::npos ? name : name.substr(0, strich);
    if (strich == std::string::npos || !KennungInForm(kennung) ||
        !NurZiffern(std::string_view(name).substr(strich + 1)) || name.size() - strich > 10) {
      schaeden.push_back({Hinderung::Beschaedigt, pfad, {}});
      continue;
    }
    const bool eigen = std::any_of(Z().eintraege.begin(), Z().eintraege.end(),
                                   [&](const auto& e) { return e->register_ == pfad; });
    bool gehalten = false;
    const std::optional<std::string> inhalt =
        eigen || zeilen ? zeile : KleineDateiLesen(pfad, kRegisterHoechstens, &gehalten);
    if (eigen || gehalten) {
      offen.insert(kennung);  // its call still runs
      continue;
    }
    if (!inhalt) {
      // A row too long, or a file that is no small plain one: damage, kept.
      if (zeilen || Da(pfad)) {
        schaeden.push_back({Hinderung::Beschaedigt, pfad, {}});
        offen.insert(kennung);
      }
      continue;
    }
    const std::size_t zeilenende = inhalt->find('\n');
    const fs::path journal(inhalt->substr(0, zeilenende));
    if (zeilenende == std::string::npos || !JournalPfadGut(journal, buero.wurzel)) {
      // An entry that names anything else is damage: nothing it names is touched.
      schaeden.push_back({Hinderung::Beschaedigt, pfad, {}});
      offen.insert(kennung);
      continue;
    }
    const fs::path ziel =
        journal.parent_path() / std::string(ZielName(journal.filename().native()));
    if (AlleAufloesen(ziel, &schaeden) == Lage::Frei && !Da(journal))
      Austragen(zeilen, pfad, name);
    else
      offen.insert(kennung);
  }
  return offen;
}

}  // namespace

std::string HinderungsText(Hinderung was, const std::string& datei, const std::string& journal) {
  switch (was) {
    case Hinderung::Gehalten:
      return "Die Datei \"" + datei +
             "\" wird gerade von einem anderen Arbeitsplatz bearbeitet. Es wurde nichts geändert.";
    case Hinderung::Beschaedigt:
      if (datei.empty())
        return "Der Eintrag " + journal +
               " des Journalregisters ist beschädigt und wurde nicht angewandt; bitte die "
               "Datensicherung prüfen.";
      return "Das Journal " + journal + " der Datei " + datei +
             " ist beschädigt. Die Datei wurde nicht verändert; bitte die Datensicherung prüfen.";
    case Hinderung::AlteForm:
      return "Das Journal " + journal + " der Datei " + datei +
             " stammt aus einer früheren Fassung und wird nicht angewandt. Die Datei wurde nicht "
             "verändert; bitte die Datensicherung prüfen.";
    case Hinderung::JournalName:
      break;
  }
  return "Der Name \"" + datei +
         "\" ist den Journalen der Dateien vorbehalten. Es wurde nichts geändert.";
}

int MarkStore::Record(const std::string& mark, const std::string& journals) {
  const int status = Insert(mark, journals, forgotten_);
  if (status == 0) forgotten_.clear();
  return status;
}

void MarkStore::Forget(const std::string& mark) {
  forgotten_.push_back(mark);
}

std::vector<Schaden> OpenOffice(const void* who, const fs::path& root, const fs::path& folder,
                                const fs::path& database, MarkStore& marks) {
  Zustand& z = Z();
  z.bueros.push_back(std::make_unique<Buero>(
      Buero{who, folder.string(), database.string() + std::string(kRegisterMarke), root, &marks}));
  const Buero& buero = *z.bueros.back();
  std::vector<Schaden> schaeden;
  // The marks are read before the journals are looked at: a mark that another workstation's call
  // records meanwhile is not among them, and stays.
  std::vector<std::pair<std::string, std::string>> gelesen;
  const int status = marks.ReadAll(gelesen);
  const std::optional<std::set<std::string>> offen = OffeneAufloesen(buero, schaeden);
  if (status != 0 || !offen) return schaeden;
  // A mark goes when no journal of its call can be left: every journal it names is finished now
  // and gone. A mark of the earlier form, which names none, goes when no register entry names it.
  std::vector<std::string> alt;
  for (auto& [kennung, journale] : gelesen) {
    bool bleibt = journale.empty() && offen->count(kennung);
    std::vector<std::string> zeilen;
    for (std::size_t ab = 0; ab < journale.size();) {
      const std::size_t ende = std::min(journale.find('\n', ab), journale.size());
      zeilen.push_back(journale.substr(ab, ende - ab));
      ab = ende + 1;
    }
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
      const fs::path journal(zeilen[i]);
      // The held changes of the journal's file that its committed call wrote after the commit.
      const bool mitNachtrag = i + 1 < zeilen.size() && zeilen[i + 1].starts_with(kNachtragZeichen);
      const std::string_view nachtrag =
          mitNachtrag ? std::string_view(zeilen[i + 1]).substr(1) : std::string_view();
      if (mitNachtrag) ++i;
      if (!JournalPfadGut(journal, root)) {
        schaeden.push_back({Hinderung::Beschaedigt, journal, {}});
        bleibt = true;
        continue;
      }
      const fs::path ziel =
          journal.parent_path() / std::string(ZielName(journal.filename().native()));
      AlleAufloesen(ziel, &schaeden);
      if (Da(journal)) {
        bleibt = true;
        continue;
      }
      // Its journal is gone, finished: the changes are written where a power cut took them (or
      // the journal) before they reached the disk; a file that shows them, or a later change,
      // is left as it is.
      if (!mitNachtrag) continue;
      std::string bytes;
      Nachtrag n;
      if (!AusHex(nachtrag, bytes) || !NachtragLesen(bytes, 0, n)) {
        schaeden.push_back({Hinderung::Beschaedigt, journal, ziel});
        bleibt = true;
      } else if (!Nachtragen(ziel, n)) {
        bleibt = true;  // held, or a step failed: the next opening writes them
      }
    }
    if (!bleibt) alt.push_back(std::move(kennung));
  }
  marks.forgotten_.clear();
  if (!alt.empty()) marks.Remove(alt);
  return schaeden;
}

void CloseOffice(const void* who) {
  auto& alle = Z().bueros;
  // The register's rows of a running call's journals stay when their store goes with the office:
  // the next opening removes them once their journals are gone.
  for (const auto& b : alle)
    if (b->wer == who)
      for (auto& e : Z().eintraege)
        if (e->zeilen && e->zeilen == b->marken->Rows()) {
          e->zeilen = nullptr;
          e->register_.clear();
        }
  alle.erase(std::remove_if(alle.begin(), alle.end(), [&](const auto& b) { return b->wer == who; }),
             alle.end());
}

void Begin(const std::string& office, Melder told) {
  Zustand& z = Z();
  if (!Laufend().Wacht()) Laufend().Beginnen();
  z.laufend = ++z.zuletzt;
  z.kennung.clear();  // made when the call first needs it: most calls change no file
  z.nonce = 0;
  z.buero = office;
  z.laufendesBuero = office.empty() ? nullptr : BueroVon(office);
  z.melder = std::move(told);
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

int Prepare(MarkStore* marks, bool ownUnit) {
  const Zustand& z = Z();
  if (marks && ownUnit)
    for (const auto& e : z.eintraege)
      if (e->gruppe == z.laufend && !e->nachCommit) NachCommitVormerken(*e);
  if (const uint32_t fehler = Festschreiben(z.laufend, !marks)) {
    ZusageZuruecknehmen(z.laufend);
    return static_cast<int>(fehler);
  }
  if (!marks) return 0;
  std::string journale;
  for (const auto& e : z.eintraege) {
    if (e->gruppe != z.laufend) continue;
    journale += e->journal.string() + "\n";
    if (e->nachCommit) journale += kNachtragZeichen + Hex(e->nachtragBytes) + "\n";
  }
  return marks->Record(Mark(), journale);
}

Group Detach() {
  const bool geaendert = HasChanges();
  Zustand& z = Z();
  Laufend().Ruhen();
  z.melder = nullptr;
  return geaendert ? z.laufend : 0;
}

std::vector<fs::path> Finish(Group gruppe, End end, MarkStore* recordedIn) {
  std::vector<fs::path> nichtZurueck;
  if (gruppe == 0) return nichtZurueck;
  Arbeit arbeit;
  Zustand& z = Z();
  std::vector<Eintrag*> glieder;
  for (auto& e : z.eintraege)
    if (e->gruppe == gruppe) glieder.push_back(e.get());
  if (glieder.empty()) return nichtZurueck;
  const std::string kennung = glieder.front()->kopf.kennung;
  bool behalten = end == End::Keep;
  // The folders whose journals' removal must be on disk before the files are let go: not those
  // of journals without a batch, which put nothing back should they come back after a power cut,
  // nor, where the files are kept, those that hold their call's commit, which finish the file
  // again without writing over a later change.
  auto ordnerVon = [&glieder](bool behaltenJetzt) {
    std::set<fs::path> ordner;
    for (const Eintrag* e : glieder)
      if (!e->kopf.bestand || (e->gruppen > 0 && !(behaltenJetzt && e->zugesagt)))
        ordner.insert(e->journal.parent_path());
    return ordner;
  };
  // Kept without a recorded mark, the removal of the journals is the commit: the files are on
  // disk first; a call that changed several files notes beside each journal that it committed, so
  // that a kill among the removals keeps them all.
  bool notiert = false;
  if (behalten && !recordedIn) {
    if (z.festgeschrieben != gruppe && Festschreiben(gruppe, true) != 0) {
      behalten = false;  // the files can not be made durable: they go back
    } else if (glieder.size() > 1) {
      notiert = true;
      for (const Eintrag* e : glieder) {
        const int fd = ::open(NotizPfad(e->journal).c_str(),
                              O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
        notiert =
            notiert && fd >= 0 && SchreibenAb(fd, NotizBytes(e->kopf), 0) && ::fdatasync(fd) == 0;
        if (fd >= 0) ::close(fd);
      }
      notiert = notiert && (OrdnerSichern(ordnerVon(false)), true);
      if (!notiert) {
        for (const Eintrag* e : glieder) ::unlink(NotizPfad(e->journal).c_str());
        behalten = false;
      }
      StopPoint("datei_journal.zugesagt");
    }
  }
  if (!behalten) ZusageZuruecknehmen(gruppe);
  // Newest first: a file changed again by a later call goes back to what the earlier one left.
  bool journaleWeg = true;
  std::vector<Eintrag*> fertig;
  for (auto it = glieder.rbegin(); it != glieder.rend(); ++it) {
    Eintrag* e = *it;
    bool zurueck = behalten;
    // Kept with its held changes recorded in the committed mark: they go into the file now (one
    // sync); should that fail, the journal stays and the next opener writes them.
    if (behalten && e->nachCommit) zurueck = Nachtragen(e->ziel, e->nachtrag);
    // Held writes that never reached the file go with the call.
    if (!behalten || e->nachCommit) GehaltenesLoslassen(*e);
    if (!behalten) {
      const Gelesen g = Pruefen(e->journalFd, e->journal, e->ziel);
      zurueck = g.befund == Befund::Ganz && ZuruecklegenAus(e->journalFd, g, e->ziel);
    }
    if (zurueck && (::unlink(e->journal.c_str()) == 0 || errno == ENOENT)) {
      StopPoint("datei_journal.entfernt");
    } else {
      // A journal that stays is decided again by the next opener: by the call's mark, which
      // must stay as well, and through the register.
      journaleWeg = false;
      if (!zurueck && !behalten) nichtZurueck.push_back(e->ziel);
    }
    fertig.push_back(e);
  }
  // The journals' removal is on disk before their files are let go, and before the notes go.
  OrdnerSichern(ordnerVon(behalten));
  for (Eintrag* e : fertig) {
    if (!Da(e->journal)) {
      Austragen(*e);
      if (notiert) ::unlink(NotizPfad(e->journal).c_str());
    }
    e->Loslassen();
    Entfernen(e);
  }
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

uint32_t VorAenderung(const fs::path& ziel, uint64_t ab, uint64_t bis, bool temporaer) {
  if (!Wacht()) return 0;
  MarkWrite(WriteChannel::File);
  Eintrag* e = Finden(ziel, Z().laufend);
  if (!e) {
    if (uint32_t fehler = Anlegen(ziel, e)) return fehler;
    if (!e) return 0;
    e->temporaer = temporaer && !e->kopf.bestand;
  }
  if (ab == bis) {
    // Held without a change yet; a file that the call is about to make has its journal on disk
    // first, unless it is made as a temporary one, which whoever made it removes should its
    // journal be lost with a power cut.
    return e->kopf.bestand || e->temporaer ? 0 : Dauerhaft(*e);
  }
  // What the call holds goes out before a change that is not held: of the old content, or any
  // change while appended bytes are held (which must reach the file in their order).
  if (ab < e->kopf.laenge || !e->anhang.empty())
    if (uint32_t fehler = Ausschreiben(*e)) return fehler;
  return Sichern(*e, {{ab, bis}});
}

uint32_t Zurueckhalten(const fs::path& ziel, uint64_t ab, std::string_view bytes,
                       std::size_t& genommen) {
  genommen = 0;
  if (!Wacht() || bytes.empty()) return 0;
  Zustand& z = Z();
  Eintrag* e = Finden(ziel, z.laufend);
  if (!e) {
    MarkWrite(WriteChannel::File);
    if (uint32_t fehler = Anlegen(ziel, e)) return fehler;
    if (!e) return 0;
  }
  // Only writes of a file that was there are held, and only while it is as long as it was.
  const uint64_t laenge = e->kopf.laenge;
  if (!e->kopf.bestand) return 0;
  struct stat info {};
  if (::lstat(ziel.c_str(), &info) != 0 || static_cast<uint64_t>(info.st_size) < laenge) return 0;
  MarkWrite(WriteChannel::File);
  const bool hielt = Haelt(*e);
  std::size_t innen = 0;  // the bytes that go into the old content
  if (ab < laenge) {
    const uint64_t bis = std::min<uint64_t>(ab + bytes.size(), laenge);
    // Bytes whose old bytes are in the journal already go straight to the file, unless writes of
    // the call are held (which must reach the file in their order).
    if (!hielt && Fehlend(*e, {{ab, bis}}).empty()) return 0;
    innen = static_cast<std::size_t>(bis - ab);
    // Into the held writes, joined with those it overlaps (newer bytes over older); one that only
    // borders on another stays apart, so that a run of records costs no copy of what came before.
    uint64_t neuAb = ab, neuBis = bis;
    auto it = e->gehalten.upper_bound(ab);
    if (it != e->gehalten.begin() && std::prev(it)->first + std::prev(it)->second.size() > ab) --it;
    std::vector<std::pair<uint64_t, std::string>> beruehrt;
    while (it != e->gehalten.end() && it->first < bis) {
      neuAb = std::min(neuAb, it->first);
      neuBis = std::max<uint64_t>(neuBis, it->first + it->second.size());
      e->gehaltenBytes -= it->second.size();
      beruehrt.emplace_back(it->first, std::move(it->second));
      it = e->gehalten.erase(it);
    }
    std::string neu(static_cast<std::size_t>(neuBis - neuAb), '\0');
    for (const auto& [stelle, alt] : beruehrt)
      std::memcpy(neu.data() + (stelle - neuAb), alt.data(), alt.size());
    std::memcpy(neu.data() + (ab - neuAb), bytes.data(), innen);
    e->gehaltenBytes += neu.size();
    e->gehalten.emplace(neuAb, std::move(neu));
  }
  genommen = innen;
  // Bytes behind the old length are held as appended bytes while the file on disk has not grown
  // and they follow on (or overwrite) those held already; else what is held goes out first.
  const uint64_t hinten = ab + innen;
  if (innen < bytes.size() && static_cast<uint64_t>(info.st_size) == laenge &&
      hinten <= laenge + e->anhang.size()) {
    const std::string_view rest = bytes.substr(innen);
    // A file that the process may not make so long fails now, as the write on disk would.
    struct rlimit grenze {};
    if (::getrlimit(RLIMIT_FSIZE, &grenze) == 0 && grenze.rlim_cur != RLIM_INFINITY &&
        hinten + rest.size() > grenze.rlim_cur) {
      if (!hielt && Haelt(*e)) ++z.mitGehaltenen;
      return kSchreibfehler;
    }
    const std::size_t stelle = static_cast<std::size_t>(hinten - laenge);
    if (e->anhang.size() < stelle + rest.size()) e->anhang.resize(stelle + rest.size());
    std::memcpy(e->anhang.data() + stelle, rest.data(), rest.size());
    genommen = bytes.size();
  }
  if (!hielt && Haelt(*e)) ++z.mitGehaltenen;
  if (e->gehaltenBytes + e->anhang.size() > kGehaltenHoechstens ||
      (genommen < bytes.size() && !e->anhang.empty()))
    return Ausschreiben(*e);
  return 0;
}

bool HaeltSchreibungen() {
  return Z().mitGehaltenen > 0;
}

std::size_t Ueberlagern(const fs::path& ziel, uint64_t ab, char* daten, std::size_t anzahl,
                        std::size_t gelesen) {
  Zustand& z = Z();
  if (z.mitGehaltenen == 0 || anzahl == 0) return gelesen;
  for (const auto& e : z.eintraege) {
    if (!Haelt(*e) || e->ziel.native() != ziel.native()) continue;
    const uint64_t bis = ab + anzahl;
    for (const auto& [stelle, bytes] : e->gehalten) {
      const uint64_t von = std::max(ab, stelle);
      const uint64_t nach = std::min<uint64_t>(bis, stelle + bytes.size());
      if (von < nach) std::memcpy(daten + (von - ab), bytes.data() + (von - stelle), nach - von);
    }
    // The held appended bytes follow the old content, as far as the read reaches.
    const uint64_t stelle = e->kopf.laenge;
    const uint64_t von = std::max(ab, stelle);
    const uint64_t nach = std::min<uint64_t>(bis, stelle + e->anhang.size());
    if (von < nach && ab + gelesen >= von) {
      std::memcpy(daten + (von - ab), e->anhang.data() + (von - stelle), nach - von);
      gelesen = std::max<std::size_t>(gelesen, static_cast<std::size_t>(nach - ab));
    }
  }
  return gelesen;
}

uint64_t Laenge(const fs::path& ziel, uint64_t aufPlatte) {
  const Zustand& z = Z();
  if (z.mitGehaltenen == 0) return aufPlatte;
  for (const auto& e : z.eintraege)
    if (!e->anhang.empty() && e->ziel.native() == ziel.native())
      return std::max(aufPlatte, e->kopf.laenge + e->anhang.size());
  return aufPlatte;
}

uint32_t Ausschreiben(const fs::path& ziel) {
  Zustand& z = Z();
  if (z.mitGehaltenen == 0) return 0;
  for (auto& e : z.eintraege)
    if (Haelt(*e) && e->ziel.native() == ziel.native())
      if (uint32_t fehler = Ausschreiben(*e)) return fehler;
  return 0;
}

void NachErstellung(const fs::path& ziel) {
  if (!Wacht()) return;
  Eintrag* e = Finden(ziel, Z().laufend);
  if (!e || e->zielFd >= 0) return;
  e->zielFd = ::open(ziel.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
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
  // A journal saying that the file was not there must not come back: by then another may have
  // made a file of the name.
  if (e->dauerhaft) OrdnerSichern(e->journal.parent_path());
  Austragen(*e);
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
  Melden(Hinderung::Gehalten, ziel, {});
}

bool Vorbehalten(const fs::path& pfad) {
  if (!IstJournal(pfad.filename().native())) return false;
  Melden(Hinderung::JournalName, pfad, {});
  return true;
}

bool JournalDaneben(const fs::path& ziel) {
  return Da(JournalPfad(ziel, 1));
}

bool IstJournal(std::string_view name) {
  if (name.ends_with(kNotizEndung)) name.remove_suffix(kNotizEndung.size());
  return !ZielName(name).empty();
}

}  // namespace kvi::dateijournal
