#include "common/peer_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "calljournal/file_journal.h"
#include "calljournal/holds.h"
#include "calljournal/stop_points.h"
#include "common/gate.h"
#include "common/mask_function.h"
#include "isamdb/engine.h"
#include "officecore3/database.h"
#include "winapi/guarded_call.h"
#include "winapi/paths.h"

namespace kvi {

// What the placing of a file needs, also when the PeerFile has gone by then.
struct PeerFile::Zustand {
  CKVI_Window* mask = nullptr;
  std::string target;
  Art art = Art::Ersetzen;
  std::string written;                  // the file beside the target
  HANDLE datei = INVALID_HANDLE_VALUE;  // ... held from its creation until it has its place
  HANDLE ziel = INVALID_HANDLE_VALUE;   // appending: the target, held as long
  bool zielNeu = false;                 // appending: the target was made by this run
  uint64_t laenge = 0;                  // appending: the target's length when the run read it
  uint32_t kopf = 0;                    // appending: the bytes that go over the target's start
  std::string inhalt;                   // appending: the bytes written
  bool geschrieben = false;
  bool installed = false;
  bool kept = false;

  ~Zustand() { Loslassen(); }
  void Loslassen() {
    if (datei != INVALID_HANDLE_VALUE) CloseHandle(datei);
    if (ziel != INVALID_HANDLE_VALUE) CloseHandle(ziel);
    datei = ziel = INVALID_HANDLE_VALUE;
  }
};

namespace {

// How many names beside the target a new file tries: a leftover takes one name, never all.
constexpr int kNamen = 10000;
// Earlier files are kept under .001 to .999.
constexpr int kNummern = dateijournal::kBehalteneNummern;
// How often a placing keeps what another run placed at the same moment before it gives up.
constexpr int kVersuche = 20;

// What the files of a target begin with beside it: "FFI00123.DAT.~neu1", and "FFI00123.DAT.~alt1"
// of the earlier form of this step.
std::string Beiname(const std::string& target) {
  return target + ".~";
}

// Whether a name beside the target is one that a run of this step makes: "neu" or "alt" and a
// number behind the target's name and ".~".
bool EigenerBeiname(std::string_view rest) {
  if (!rest.starts_with("neu") && !rest.starts_with("alt")) return false;
  rest.remove_prefix(3);
  return !rest.empty() &&
         std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool Vorhanden(const std::string& name) {
  const DWORD art = GetFileAttributesA(name.c_str());
  return art != INVALID_FILE_ATTRIBUTES && !(art & FILE_ATTRIBUTE_DIRECTORY);
}

// The folder of a Windows name, with its separator.
std::string OrdnerVon(const std::string& name) {
  const std::size_t trenner = name.find_last_of("\\/:");
  return trenner == std::string::npos ? std::string() : name.substr(0, trenner + 1);
}

void Anfuegen(std::string& namen, const std::string& name) {
  if (name.empty()) return;
  if (!namen.empty()) namen += ", ";
  namen += name;
}

// ---- Bytes of a held file ----------------------------------------------------------------------

bool Position(HANDLE handle, uint64_t ab) {
  LONG hoch = static_cast<LONG>(ab >> 32);
  SetLastError(0);
  const DWORD tief = SetFilePointer(handle, static_cast<LONG>(ab & 0xFFFFFFFFu), &hoch, FILE_BEGIN);
  return !(tief == INVALID_SET_FILE_POINTER && GetLastError() != 0);
}

std::optional<uint64_t> Groesse(HANDLE handle) {
  DWORD hoch = 0;
  SetLastError(0);
  const DWORD tief = GetFileSize(handle, &hoch);
  if (tief == INVALID_FILE_SIZE && GetLastError() != 0) return std::nullopt;
  return (static_cast<uint64_t>(hoch) << 32) | tief;
}

std::optional<std::string> LesenAb(HANDLE handle, uint64_t ab, std::size_t anzahl) {
  std::string bytes(anzahl, '\0');
  DWORD gelesen = 0;
  if (!Position(handle, ab) ||
      !ReadFile(handle, bytes.data(), static_cast<DWORD>(anzahl), &gelesen, nullptr))
    return std::nullopt;
  bytes.resize(gelesen);
  return bytes;
}

bool SchreibenAb(HANDLE handle, uint64_t ab, std::string_view bytes) {
  DWORD geschrieben = 0;
  return Position(handle, ab) &&
         WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &geschrieben, nullptr) &&
         geschrieben == bytes.size();
}

bool KuerzenAuf(HANDLE handle, uint64_t auf) {
  return Position(handle, auf) && SetEndOfFile(handle);
}

// The bytes of an append put into the target, which held `alt` bytes when the run read it: the
// bytes behind its header go to that place, whatever stands there, and the file ends behind
// them; the header (the first `kopf` bytes) goes over the target's start. A target shorter than
// the header starts anew with all of them.
bool AnhaengenAn(HANDLE ziel, std::string_view inhalt, uint64_t alt, uint32_t kopf) {
  const std::string_view kopfBytes = inhalt.substr(0, std::min<std::size_t>(kopf, inhalt.size()));
  const std::string_view daten = inhalt.substr(kopfBytes.size());
  const bool neu = !kopfBytes.empty() && alt < kopfBytes.size();
  const uint64_t ab = neu ? 0 : alt;
  const std::string_view hinein = neu ? inhalt : daten;
  const std::optional<uint64_t> laenge = Groesse(ziel);
  if (!laenge || !SchreibenAb(ziel, ab, hinein) ||
      (*laenge > ab + hinein.size() && !KuerzenAuf(ziel, ab + hinein.size())))
    return false;
  StopPoint("peer_file.appended");
  return neu || kopfBytes.empty() || SchreibenAb(ziel, 0, kopfBytes);
}

// The highest number under which an earlier file of `ziel` is kept (0: none).
int HoechsteNummer(const std::string& ziel) {
  const std::string erste = BehaltenerName(ziel, 1);
  const std::string muster = erste.substr(0, erste.size() - 3) + "???";
  const std::string stamm = erste.substr(OrdnerVon(erste).size());
  WIN32_FIND_DATAA gefunden{};
  HANDLE suche = FindFirstFileA(muster.c_str(), &gefunden);
  if (suche == INVALID_HANDLE_VALUE) return 0;
  int hoechste = 0;
  do {
    const std::string name = gefunden.cFileName;
    if (name.size() != stamm.size()) continue;
    // The three digits of the number; a name with anything else there is none of the files.
    if (const Geprueft<long> nummer =
            ZiffernLesen(std::string_view(name).substr(name.size() - 3), 3, "Die Nummer"))
      hoechste = std::max(hoechste, static_cast<int>(*nummer));
  } while (FindNextFileA(suche, &gefunden));
  FindClose(suche);
  return hoechste;
}

// The size of a file (nothing when it is missing or can not be read).
std::optional<uint64_t> DateiGroesse(const std::string& name) {
  WIN32_FIND_DATAA gefunden{};
  HANDLE suche = FindFirstFileA(name.c_str(), &gefunden);
  if (suche == INVALID_HANDLE_VALUE) return std::nullopt;
  FindClose(suche);
  return (static_cast<uint64_t>(gefunden.nFileSizeHigh) << 32) | gefunden.nFileSizeLow;
}

// Places one file of a hand-over; false when it can not (GetLastError says why). Inside a guarded
// call through the file stand-in, whose journal holds the changes in the call's unit: an
// office's files take their new content from the unit's records after the commit
// (calljournal/file_journal.h). Outside a guarded call a move is made durable, and an append's
// bytes are on the disk before the file beside the target goes.
bool Platzieren(PeerFile::Zustand& z, Platz& platz) {
  const bool imAufruf = ImGeschuetztenAufruf();
  const DWORD durch = imAufruf ? 0 : MOVEFILE_WRITE_THROUGH;
  switch (z.art) {
    case PeerFile::Art::Ersetzen:
      return MoveFileExA(z.written.c_str(), z.target.c_str(), MOVEFILE_REPLACE_EXISTING | durch);
    case PeerFile::Art::Behalten: {
      const Platz p = PlatzEinnehmen(
          z.target, [&] { return MoveFileExA(z.written.c_str(), z.target.c_str(), durch) != 0; });
      Anfuegen(platz.behalten, p.behalten);
      platz.hindernis = p.hindernis;
      return p.gut;
    }
    case PeerFile::Art::Anhaengen:
      if (!AnhaengenAn(z.ziel, z.inhalt, z.laenge, z.kopf) ||
          (!imAufruf && !FlushFileBuffers(z.ziel)))
        return false;
      // The bytes are in the target: the file beside it goes.
      DeleteFileA(z.written.c_str());
      return true;
  }
  return false;
}

// A hand-over that does not take place: its file beside the target goes, and the target too when
// this run made it and it is still empty.
void Verwerfen(const PeerFile::Zustand& z) {
  if (!z.written.empty()) DeleteFileA(z.written.c_str());
  const std::optional<uint64_t> laenge =
      z.ziel != INVALID_HANDLE_VALUE ? Groesse(z.ziel) : std::nullopt;
  if (z.zielNeu && laenge && *laenge == 0) DeleteFileA(z.target.c_str());
}

// Whether a running call of another process holds the file `pfad` (a file beside a target that
// its run writes).
bool VonAufrufGehalten(const std::filesystem::path& pfad) {
  const int fd = ::open(pfad.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  const bool gehalten = kvi::VonAufrufGehalten(fd);
  ::close(fd);
  return gehalten;
}

// Whether the running call's meeting of `name` wrote a record that a killed run left standing:
// the name is met first (opened for reading, which writes its standing record).
bool Nachgeholt(const std::string& name) {
  HANDLE datei = CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
  if (datei != INVALID_HANDLE_VALUE) CloseHandle(datei);
  return dateijournal::Nachgeholt(MapBelowRoot(name));
}

// The numbered names under which a run that was killed after its commit kept the earlier files
// of `ziel` (its records of them are written now): the next free ones when that run placed its
// file, so the highest that stands now (written already before the kill) or the ones above it
// (waiting for their records); joined by ", " in their order.
std::string NachgeholtBehalten(const std::string& ziel) {
  const int hoechste = HoechsteNummer(ziel);
  int von = hoechste + 1;
  while (von > 1 && Nachgeholt(BehaltenerName(ziel, von - 1))) --von;
  int bis = hoechste;
  while (bis < kNummern && Nachgeholt(BehaltenerName(ziel, bis + 1))) ++bis;
  std::string namen;
  for (int nummer = von; nummer <= bis; ++nummer) Anfuegen(namen, BehaltenerName(ziel, nummer));
  return namen;
}

// Whether an earlier file that stands under `ziel` could be kept now: it is empty or missing, or
// a numbered name is free.
bool NummerFrei(const std::string& ziel) {
  const std::optional<uint64_t> groesse = DateiGroesse(ziel);
  return !groesse || *groesse == 0 || HoechsteNummer(ziel) < kNummern;
}

// The call's unit is given up: it commits nothing, whatever its declaration keeps of a refused
// call, so that no marks of a hand-over stand without their files.
void EinheitAufgeben(CKVI_Window* mask) {
  CKVI_IsamKavi* db = mask ? mask->KVI_ReturnDatabasePointer() : nullptr;
  if (db && db->IsOpen()) db->Engine().DropUnit();
}

}  // namespace

std::string BehaltenerName(const std::string& ziel, int nummer) {
  const std::size_t name = OrdnerVon(ziel).size();
  const std::size_t punkt = ziel.rfind('.');
  const std::string stamm =
      punkt != std::string::npos && punkt >= name ? ziel.substr(0, punkt) : ziel;
  return dateijournal::BehaltenerNameDesStamms(stamm, nummer);
}

std::string KeineNummerFrei(const std::string& ziel) {
  return "Unter " + ziel +
         " steht noch eine frühere Datei, und alle Namen, unter denen sie "
         "aufbewahrt werden könnte, sind schon vergeben (" +
         BehaltenerName(ziel, 1) + " bis " +
         BehaltenerName(ziel, kNummern).substr(OrdnerVon(ziel).size()) +
         "). Bitte räumen Sie diese früheren Dateien weg (verschieben oder löschen Sie sie); "
         "danach wird die Datei beim nächsten Lauf übergeben.";
}

std::string OhneOrdner(const std::string& namen) {
  std::string ohne;
  for (std::size_t ab = 0; ab <= namen.size();) {
    const std::size_t ende = std::min(namen.find(", ", ab), namen.size());
    const std::string name = namen.substr(ab, ende - ab);
    if (!ohne.empty()) ohne += ", ";
    ohne += name.substr(OrdnerVon(name).size());
    ab = ende + 2;
  }
  return ohne;
}

Platz PlatzEinnehmen(const std::string& ziel, const std::function<bool()>& hinein) {
  Platz platz;
  std::string zuletzt;  // the name the last earlier file was kept under by this call
  for (int versuch = 0; versuch < kVersuche; ++versuch) {
    if (hinein()) {
      platz.gut = true;
      return platz;
    }
    DWORD fehler = GetLastError();
    if (fehler == static_cast<DWORD>(ERROR_FILE_EXISTS) ||
        fehler == static_cast<DWORD>(ERROR_ALREADY_EXISTS)) {
      // An earlier file stands there: an empty one goes, one with content is kept.
      const std::optional<uint64_t> groesse = DateiGroesse(ziel);
      if (groesse && *groesse == 0) {
        if (DeleteFileA(ziel.c_str()) || GetLastError() == static_cast<DWORD>(ERROR_FILE_NOT_FOUND))
          continue;
        fehler = GetLastError();
      } else {
        const int nummer = HoechsteNummer(ziel) + 1;
        if (nummer > kNummern) {
          fehler = ERROR_FILE_EXISTS;
          platz.hindernis = KeineNummerFrei(ziel);
        } else {
          const std::string frei = BehaltenerName(ziel, nummer);
          if (MoveFileExA(ziel.c_str(), frei.c_str(), 0)) {
            zuletzt = frei;
            Anfuegen(platz.behalten, frei);
            StopPoint("peer_file.aside");
            continue;
          }
          fehler = GetLastError();
          // The name was taken, or the earlier file went, meanwhile: once more.
          if (fehler == static_cast<DWORD>(ERROR_ALREADY_EXISTS) ||
              fehler == static_cast<DWORD>(ERROR_FILE_NOT_FOUND))
            continue;
        }
      }
    }
    // The earlier file kept by this call stands under the target again.
    if (!zuletzt.empty()) MoveFileExA(zuletzt.c_str(), ziel.c_str(), 0);
    SetLastError(fehler);
    Platz gescheitert;
    gescheitert.hindernis = platz.hindernis;
    return gescheitert;
  }
  if (!zuletzt.empty()) MoveFileExA(zuletzt.c_str(), ziel.c_str(), 0);
  SetLastError(ERROR_FILE_EXISTS);
  return Platz{};
}

void ResteEntfernen(const std::string& muster,
                    const std::function<bool(std::string_view name)>& gemacht) {
  const std::string ordner = OrdnerVon(muster);
  std::vector<std::string> namen;
  WIN32_FIND_DATAA gefunden{};
  HANDLE suche = FindFirstFileA(muster.c_str(), &gefunden);
  if (suche == INVALID_HANDLE_VALUE) return;
  do {
    if (!(gefunden.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) &&
        gemacht(gefunden.cFileName))
      namen.push_back(ordner + gefunden.cFileName);
  } while (FindNextFileA(suche, &gefunden));
  FindClose(suche);
  for (const std::string& name : namen) {
    // The file of another workstation's running call stays: passed over at once, not waited for.
    if (VonAufrufGehalten(MapBelowRoot(name))) continue;
    HANDLE rest = CreateFileA(name.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (rest != INVALID_HANDLE_VALUE) CloseHandle(rest);
  }
}

PeerFile::PeerFile(std::string target, CKVI_Window* mask, Art art)
    : z_(std::make_shared<Zustand>()) {
  z_->target = std::move(target);
  z_->mask = mask;
  z_->art = art;
}

PeerFile::~PeerFile() {
  Zustand& z = *z_;
  if (!z.kept) Verwerfen(z);
  z.Loslassen();
}

const std::string& PeerFile::Target() const {
  return z_->target;
}

PeerFile::Earlier PeerFile::Finished() const {
  return finished_;
}

const std::string& PeerFile::Behalten() const {
  return behalten_;
}

const std::string& PeerFile::Hindernis() const {
  return hindernis_;
}

// The files that killed runs left beside the target. Each goes only while this run holds it: a
// file that a running call holds (on another workstation, before its commit) stays.
void PeerFile::RemoveLeftovers() {
  const std::string ordner = OrdnerVon(z_->target);
  const std::string vorne = Beiname(z_->target).substr(ordner.size());
  ResteEntfernen(Beiname(z_->target) + "*", [&](std::string_view name) {
    return name.size() > vorne.size() && SameTextNoCase(name.substr(0, vorne.size()), vorne) &&
           EigenerBeiname(name.substr(vorne.size()));
  });
}

bool PeerFile::Open() {
  Zustand& z = *z_;
  if (!z.written.empty()) return false;
  if (z.mask) {
    // The target is met first: a hand-over of an earlier run that its record still holds (the
    // run was killed after its commit) is written now, before this run reads or replaces it.
    HANDLE ziel = CreateFileA(z.target.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (ziel != INVALID_HANDLE_VALUE)
      CloseHandle(ziel);
    else if (const DWORD fehler = GetLastError();
             fehler != static_cast<DWORD>(ERROR_FILE_NOT_FOUND) &&
             fehler != static_cast<DWORD>(ERROR_PATH_NOT_FOUND) &&
             fehler != static_cast<DWORD>(ERROR_ACCESS_DENIED))
      return false;
    if (dateijournal::Nachgeholt(MapBelowRoot(z.target))) {
      finished_ = Earlier::MovedNow;
      if (z.art == Art::Behalten) behalten_ = NachgeholtBehalten(z.target);
    }
    // An earlier file that could not be kept stops the run before it writes anything.
    if (z.art == Art::Behalten && !NummerFrei(z.target)) {
      hindernis_ = KeineNummerFrei(z.target);
      return false;
    }
  }
  RemoveLeftovers();
  if (z.art == Art::Anhaengen) {
    z.zielNeu = !Vorhanden(z.target);
    z.ziel = CreateFileA(z.target.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    const std::optional<uint64_t> laenge =
        z.ziel != INVALID_HANDLE_VALUE ? Groesse(z.ziel) : std::nullopt;
    if (!laenge) {
      z.Loslassen();
      return false;
    }
    z.laenge = *laenge;
  }
  for (int n = 1; n <= kNamen; ++n) {
    const std::string name = Beiname(z.target) + "neu" + std::to_string(n);
    // A temporary file: one that a kill or a power cut leaves behind is removed by the next run
    // (RemoveLeftovers).
    z.datei = CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                          FILE_ATTRIBUTE_TEMPORARY, nullptr);
    if (z.datei != INVALID_HANDLE_VALUE) {
      // Refused after all: the file stand-in's journal of the call removes the file beside the
      // target, and a target that this run made (calljournal/file_journal.h).
      z.written = name;
      return true;
    }
    if (GetLastError() != static_cast<DWORD>(ERROR_FILE_EXISTS)) break;
  }
  if (z.zielNeu) DeleteFileA(z.target.c_str());
  z.Loslassen();
  return false;
}

uint64_t PeerFile::ZielLaenge() const {
  return z_->laenge;
}

std::optional<std::string> PeerFile::ZielLesen(uint64_t ab, std::size_t anzahl) {
  if (z_->ziel == INVALID_HANDLE_VALUE) return std::nullopt;
  return LesenAb(z_->ziel, ab, anzahl);
}

bool PeerFile::Kopf(std::string_view bytes) {
  Zustand& z = *z_;
  if (z.art != Art::Anhaengen || z.kopf != 0 || !z.inhalt.empty() || !Write(bytes)) return false;
  z.kopf = static_cast<uint32_t>(bytes.size());
  return true;
}

bool PeerFile::Write(std::string_view bytes) {
  Zustand& z = *z_;
  if (z.datei == INVALID_HANDLE_VALUE || z.geschrieben) return false;
  DWORD written = 0;
  if (!WriteFile(z.datei, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
      written != bytes.size())
    return false;
  if (z.art == Art::Anhaengen) z.inhalt += bytes;
  return true;
}

bool PeerFile::Close() {
  Zustand& z = *z_;
  if (z.datei == INVALID_HANDLE_VALUE || z.geschrieben) return false;
  z.geschrieben = true;
  return true;
}

bool PeerFile::Install(const PeerFile* gruppe) {
  Zustand& z = *z_;
  if (z.written.empty() || !z.geschrieben || z.installed) return false;
  StopPoint("peer_file.written");
  if (!z.mask) {
    Platz platz;
    if (!Platzieren(z, platz)) return false;
    behalten_ = platz.behalten;
    z.installed = z.kept = true;
    z.Loslassen();
    return true;
  }
  // The placing with the marks must not fail on the target's place.
  const DWORD art = GetFileAttributesA(z.target.c_str());
  if (art != INVALID_FILE_ATTRIBUTES && (art & FILE_ATTRIBUTE_DIRECTORY)) return false;
  if (gruppe && (!gruppe->z_->installed || gruppe->z_->mask != z.mask)) return false;
  z.installed = true;
  return true;
}

bool PeerFile::Keep(std::function<void(const Platz&)> danach) {
  return KeepAll({this}, std::move(danach));
}

bool PeerFile::KeepAll(const std::vector<PeerFile*>& dateien,
                       std::function<void(const Platz&)> danach) {
  std::vector<std::shared_ptr<Zustand>> zs;
  for (PeerFile* datei : dateien) {
    if (!datei->z_->installed) return false;
    zs.push_back(datei->z_);
  }
  if (zs.empty()) return false;
  if (!zs.front()->mask) {  // placed at Install
    Platz platz;
    platz.gut = true;
    for (PeerFile* datei : dateien) Anfuegen(platz.behalten, datei->behalten_);
    if (danach) danach(platz);
    return true;
  }
  // The files take their places now: inside a guarded call as changes of the call, which commit
  // with its marks in its one unit and are written from its records after the commit.
  Platz platz;
  platz.gut = true;
  for (const auto& z : zs) {
    z->kept = true;
    if (platz.gut && !Platzieren(*z, platz)) platz.gut = false;
  }
  for (const auto& z : zs) z->Loslassen();
  if (!platz.gut) {
    // A file that can not take its place: the marks set with it go back as well, whatever the
    // call's declaration keeps of a refused call.
    if (ImGeschuetztenAufruf()) {
      EinheitAufgeben(zs.front()->mask);
      AblehnungVermerken();
    }
    if (danach) danach(platz);
    return false;
  }
  NachAbschluss([zs, danach, platz]() mutable {
    StopPoint("peer_file.committed");
    CKVI_IsamKavi* db = zs.front()->mask->KVI_ReturnDatabasePointer();
    // Inside the host's transaction the call's records commit with it: the files are written
    // when the host commits (and stay as they were when it rolls back). `danach` hears now that
    // they wait, and again once the host has committed.
    if (db && db->IsOpen() && db->Engine().AfterHostTransaction([danach, platz](bool gespeichert) {
          if (!gespeichert || !danach) return;
          Platz spaet = platz;
          spaet.spaet = true;
          danach(spaet);
        })) {
      Platz wartet = platz;
      wartet.wartet = true;
      if (danach) danach(wartet);
      return;
    }
    if (danach) danach(platz);
  });
  return true;
}

}  // namespace kvi
